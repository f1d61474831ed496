// The end-of-level dialog four games share: level, time, back/again/next and the coin progress.
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Widgets.h"

namespace ph {

class ResultDialog : public Layer {
  public:
    static constexpr int kCoinsPerReward = 20;
    static constexpr int kWinsPerReward = 10;
    static constexpr int kProgressTag = 100;

    const char* typeName() const override { return "ResultDialog"; }
    // The building steps: the interstitial call, the layout, the widgets, the buttons, the coin progress.
    // counterKey is the game's counted-wins key.
    bool initDialog(const std::string& counterKey);
    // Shows time and level (the win sound plays); the lose look when not won.
    void getData(int seconds, bool won, int level);
    int getLevelNumber() const { return level_; }
    // "%02d:%02d", minutes not wrapping at 60.
    static std::string formatTime(int seconds);

    Node* getRoot() const { return root_.get(); }
    Panel* getPanel() const { return panel_; }

  protected:
    // Binds "over_back", "over_again" and "over_next" to onButtonClicked; a game may bind its own.
    virtual void bindButtons();
    // Compares the sender's name with the three button names in order.
    void onButtonClicked(Ref* sender);
    virtual void onBack() {}
    virtual void onAgain() {}
    virtual void onNext() {}
    void dealLoadingBar();

    RefPtr<Node> root_;
    Panel* panel_ = nullptr;
    Text* levelText_ = nullptr;
    Text* timeText_ = nullptr;
    Node* anchorImage_ = nullptr;
    Text* extraText_ = nullptr;
    std::string counterKey_;
    int level_ = 0;
};

}  // namespace ph
