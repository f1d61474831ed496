// The block escape hall: the grid of 200 levels, the current-level marker and the introduction panel.
#pragma once

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace blockgo {

class BlockgoHallScene : public ph::Layer {
  public:
    static constexpr int kLevels = 200;
    static constexpr int kColumns = 5;

    static ph::RefPtr<BlockgoHallScene> create() { return ph::createNode<BlockgoHallScene>(); }
    // Null when the hall's layout cannot be loaded.
    static ph::RefPtr<ph::Scene> createScene();
    const char* typeName() const override { return "BlockgoHallScene"; }
    BlockgoHallScene() = default;
    bool init() override;

    void initItem(ph::Node* panel);
    void menuCallback(ph::Ref* sender);

    // Reads the level and roles files from the asset folder, each failure logged in one line.
    static void loadLevelData();

  private:
    // The centre of a level's cell in the grid panel.
    static ph::Vec2 cellPlace(int level);
    static void showLevel(ph::ScrollView* scroll, ph::Node* grid, int level);

    ph::RefPtr<ph::Node> root_;
    ph::Node* intro_ = nullptr;
    int maxLevel_ = 1;
    int parentLevel_ = 1;
};

}  // namespace blockgo
