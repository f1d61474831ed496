// The collection hall: the game buttons of its layout, the music switch and the back key.
#pragma once

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace ph {

class HallScene : public Layer {
  public:
    // A new scene holding one new hall layer.
    static RefPtr<Scene> createScene();
    static RefPtr<HallScene> create();
    const char* typeName() const override { return "HallScene"; }
    bool init() override;

    void initNode();
    void dealWithClick(Ref* sender);
    Node* getRootNode() const { return root_.get(); }

  private:
    void bindGameButtons(Node* node);

    RefPtr<Node> root_;
    Button* musicOn_ = nullptr;
    Button* musicOff_ = nullptr;
};

}  // namespace ph
