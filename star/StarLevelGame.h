// The level mode: one of the 75 fixed boards, groups of three or more, won when the board is empty.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"
#include "hall/PlayScreen.h"
#include "star/StarBoardView.h"
#include "star/StarGlobals.h"
#include "star/StarLevelMode.h"

namespace star {

// Declares the level mode's game screen, which joins a board view holding the stars to a rule
// object holding level and score. Touches go to the view, its results to the rules, and their
// verdict to a dialog.
class StarPauseGame;

class StarLevelGame : public ph::PlayLayer {
  public:
    static ph::RefPtr<StarLevelGame> create() { return ph::createNode<StarLevelGame>(); }
    static ph::RefPtr<ph::Scene> createScene();
    StarLevelGame() = default;
    bool init() override;
    const char* typeName() const override { return "StarLevelGame"; }

    bool createByTag();
    void backClick();
    void retentionData();
    void selectUI();
    void nextLevel();
    void gameOver();
    void openGame();
    void createTear();
    void nextGame();
    void againGame();
    void backGame();

    int currentLevel() const { return rules_.level(); }
    StarBoardView* boardView() const { return view_; }

  private:
    void onBackKey() override;
    ph::Node* modalLayer(const std::string& name);
    void openPause();
    void closePause();

    // These pointers only borrow nodes that the scene tree keeps alive.
    StarBoardView* view_ = nullptr;
    ph::LabelAtlas* scoreLabel_ = nullptr;
    ph::Label* message_ = nullptr;
    ph::Node* dialog_ = nullptr;
    StarPauseGame* pause_ = nullptr;
    // Bound by reference to the process-wide values, so the score outlives this scene until begin
    // or leave resets it.
    StarLevelMode rules_{{grade, max_level}};
    bool soundOff_ = false;
    bool pauseOpen_ = false;
    // Set once at the verdict and never cleared.
    bool judged_ = false;
    ph::Vec2 lastTouch_;
};

}  // namespace star
