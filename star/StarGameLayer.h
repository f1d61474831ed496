// The endless mode: one random board after another, level targets, bonus, props and the dialogs between
// levels.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "hall/PlayScreen.h"
#include "star/StarBoardView.h"
#include "star/StarEndless.h"
#include "star/StarGlobals.h"

namespace star {

// Declares the layer that plays one endless board. Input arrives through onTouchBegan, the button
// callbacks and onBackKey; StarBoardView holds the stars, StarEndless applies the rules, and this
// class ties them to labels, dialogs and timers. The flags below decide which input is accepted at
// a given moment.
class StarPauseGame;

class StarGameLayer : public ph::PlayLayer {
  public:
    static ph::RefPtr<StarGameLayer> create() { return ph::createNode<StarGameLayer>(); }
    // A new scene holding a new layer.
    static ph::RefPtr<ph::Scene> createScene();
    StarGameLayer() = default;
    bool init() override;
    const char* typeName() const override { return "StarGameLayer"; }

    void backClick();
    void props_boom();
    void props_trans();
    void props_stick();
    void colorButton(int colour);
    void backClickCallBack();
    void propLayer();
    void selectUI();
    void nextLevel();
    void nextPopup();
    void losePopup();
    void gameOver();
    void nextGame();
    void againGame();
    void retentionData();
    void rewardMove();

    StarBoardView* boardView() const { return view_; }

  private:
    void onBackKey() override;
    bool onTouchBegan(ph::Vec2 p);
    void makeMove(CellRef cell);
    void finishBoard();
    void startClearing();
    void updateClearing(float dt);
    // Opens the colour bar over the star at p; false when p is on no star.
    bool runTrans(ph::Vec2 p);
    void pressProp(int which);
    void showCount(int which);
    void openPause();
    void closePause();
    ph::Node* modalLayer(const std::string& name);
    void showScore();

    // These pointers do not own their nodes; the scene tree does. Those for the bar, dialog and
    // pause are reset to null on removal.
    StarBoardView* view_ = nullptr;
    ph::LabelAtlas* levelLabel_ = nullptr;
    ph::LabelAtlas* targetLabel_ = nullptr;
    ph::LabelAtlas* scoreLabel_ = nullptr;
    ph::Label* message_ = nullptr;
    ph::Label* countLabels_[3] = {};
    ph::Node* colourBar_ = nullptr;
    ph::Node* dialog_ = nullptr;
    StarPauseGame* pause_ = nullptr;

    // Built on the process-wide level, grade and continues, which outlive each layer.
    StarEndless rules_{{level, grade, starReviveNum}};
    bool soundOff_ = false;
    bool boomArmed_ = false;
    // An armed prop waits for the next touch; barOpen_ then takes over while a colour is chosen.
    bool transArmed_ = false;
    bool barOpen_ = false;
    bool pauseOpen_ = false;
    bool clearing_ = false;
    bool finished_ = false;
    float clearClock_ = 0;
    int step_ = 0;
    int starsLeft_ = 0;
    // Starts at 1, so the third tick ends the bonus picture.
    int bonusTicks_ = 1;
    ph::Vec2 lastTouch_;
};

}  // namespace star
