// The falling-block play screen in its four modes: controls, preview, score, speed, steps, goals and clocks,
// the end panels, the props, the pause and rules panels, and the saved endgame.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "elsfk/ElsfkBoardNode.h"
#include "elsfk/ElsfkModeRules.h"
#include "elsfk/ElsfkPieceNode.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "hall/PlayScreen.h"

class ElsfkGamesScence : public ph::PlayLayer {
  public:
    static ph::RefPtr<ph::Scene> createScene();
    static ph::RefPtr<ElsfkGamesScence> create();
    const char* typeName() const override { return "ElsfkGamesScence"; }
    bool init() override;
    void onExit() override;

    void startGame();
    // Reports of the board.
    void onAddScore(int rows);
    void onNextBlock(const std::array<int, 3>& types);
    void onGameOver();

    ElsfkModeRules::Rows addNum(int rows);

    // Ends, props and panels.
    void gameOverSucc();
    void gameOverFail();
    void isVictory();
    void gameOverNode(int panel);
    void extraTime();
    void reviveLayer();
    void backStepF();
    void addPlayerStep();
    void back();
    void ruleClickBack();

    // The controls, also reached from the keyboard.
    void rotatePressed();
    void downPressed();
    void downReleased();
    void sidePressed(int direction);  // 1 left, 2 right
    void sideReleased();

    ElsfkBoardNode* board() const { return board_; }
    int score() const { return rules().score(); }
    int shownScore() const { return rules().shownScore(); }

    ElsfkGamesScence() = default;

  private:
    void onBackKey() override;
    void build();
    void loadLayout();
    void wireControls();
    void showStars();
    void updateLevelProgress();
    bool controlsLive() const;
    void sideRepeat(float dt);
    const ElsfkModeRules& rules() const { return *rules_; }
    const ElsfkModeRules::Policy& policy() const { return rules_->policy(); }
    void showSpeed(const ElsfkRules::Speed& s, bool notice);
    void showTimeUp(const ElsfkModeRules::TimeUp& t);
    void clockTick();
    void mandaStartTick();
    void clearSharedFlags();
    void leaveTo(int where);  // 0 falling-block hall, 1 level map, 2 a new play screen
    void restartInPlace();
    void undoLanding();
    void resumeBoard();
    ph::Node* openPopup(const char* file, float scale, int z);
    void closePopup(ph::Node*& popup);
    void previewPlace(int type, float& x, float& y) const;
    ElsfkPieceNode* makePreview(int type);

    ph::Node* root_ = nullptr;
    ph::Node* bj1_ = nullptr;
    ElsfkBoardNode* board_ = nullptr;
    ph::Button* backButton_ = nullptr;
    ph::Node* popup_ = nullptr;    // the end panel or a dialog in front
    ph::Node* confirm_ = nullptr;  // the confirmation after a video
    ph::Node* rulesPanel_ = nullptr;
    ph::Node* previewBox_ = nullptr;

    std::optional<ElsfkModeRules> rules_;
    float dropInterval_ = 1.0f;
    float normalInterval_ = 1.0f;
    bool paused_ = false;
    bool ended_ = false;
    int startCountdown_ = 30;
    bool countdownSecondRound_ = false;
    int heldDirection_ = 0;
    float heldTime_ = 0;
    bool aimReached_ = false;
    ph::Vec2 aimHome_;  // where "com_aim1" starts its flight
    std::vector<ElsfkPieceNode*> preview_;
    std::array<int, 3> previewTypes_{};
};
