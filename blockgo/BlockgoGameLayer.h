// The block escape play screen: the board, the pieces dragged by touch, steps, clock and the win.
#pragma once

#include <optional>
#include <vector>

#include "blockgo/BlockgoPlay.h"
#include "blockgo/Level.h"
#include "blockgo/RoleSprite.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "hall/PlayScreen.h"

namespace blockgo {

class BlockgoGameLayer : public ph::PlayLayer {
  public:
    static constexpr float kCell = 75;
    static constexpr float kLeft = 40;
    static constexpr float kBottom = 240;
    static constexpr float kPieceScale = 0.7f;
    static constexpr float kBackdropHalfWidth = 240;  // the backdrop picture at 0.78, to its frame's outside
    static constexpr float kSlideSeconds = 0.05f;
    static constexpr int kDialogZ = 10;

    // The level at the profile's index; null (and one log line) when that level cannot be played.
    static ph::RefPtr<BlockgoGameLayer> create() { return ph::createNode<BlockgoGameLayer>(); }
    static ph::RefPtr<ph::Scene> createScene();
    // Replaces the running scene with the play screen of the profile's level; false, with the running
    // scene left as it is, when the level is refused.
    static bool openLevel();
    // openLevel, or the block escape hall when the level is refused.
    static void openLevelOrHall();

    const char* typeName() const override { return "BlockgoGameLayer"; }
    BlockgoGameLayer() = default;
    bool init() override;

    bool isCanMove(bool horizontal, bool forward, int distance) const;
    void moveEndCallback();
    void updataTime(float dt);
    void dealStop();

    const BlockgoPlay& play() const { return *play_; }
    const std::vector<RoleSprite*>& pieces() const { return pieces_; }
    int getLevelNumber() const { return levelNumber_; }
    bool isPaused() const { return paused_; }

  private:
    void onBackKey() override;
    bool onTouchBegan(ph::Touch* touch);
    void onTouchMoved(ph::Touch* touch);
    void onTouchEnded();
    void win();
    ph::Label* addText(const std::string& text, float x, float y, const char* name, ph::Color3B color);

    LevelPtr level_;
    std::optional<BlockgoPlay> play_;
    std::vector<ph::RefPtr<RoleSprite>> owned_;
    std::vector<RoleSprite*> pieces_;
    ph::Vec2 touchStart_, touchCurrent_;
    int levelNumber_ = 1;
    bool paused_ = false;
    ph::Size win_;
    ph::Label* stepsLabel_ = nullptr;
    ph::Label* timeLabel_ = nullptr;
    ph::Button* backButton_ = nullptr;
    ph::Button* againButton_ = nullptr;
};

}  // namespace blockgo
