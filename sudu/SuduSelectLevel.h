// The Sudoku level choice: a scrolling grid of level buttons and the continue prompt.
#pragma once

#include <array>

#include "engine/Node.h"
#include "engine/Widgets.h"

class SuduSelectLevel : public ph::Layer {
  public:
    static constexpr int kPromptTag = 1298;

    // A new scene holding a new level choice; the collection hall when its layout cannot be loaded.
    static ph::RefPtr<ph::Scene> createScene();
    static ph::RefPtr<SuduSelectLevel> create();
    const char* typeName() const override { return "SuduSelectLevel"; }
    bool init() override;

    // "su_WhichGame", or 200 (with one log line) when it holds no board type.
    static int storedType();

    void initItem();
    void menuCallback(int level);
    // Start afresh, continue, and the continue prompt; the same for every type, with its keys.
    void enterGame(int level);
    void continueGame(int level);
    void ContinueLayer(int level);

    int boardType() const { return type_; }
    int maxLevel() const { return maxLevel_; }

  private:
    // Replaces the running scene once; a second choice in the same frame does nothing.
    void leaveTo(ph::RefPtr<ph::Scene> (*makeScene)());

    int type_ = 0;
    int maxLevel_ = 1;
    int rows_ = 0;
    int chosen_ = 0;
    std::array<int, 4> continues_{};
    bool promptOpen_ = false;
    bool leaving_ = false;
    ph::RefPtr<ph::Node> root_;
    ph::Node* panel_ = nullptr;
};
