// The board on screen: the rules' board with one star picture per cell, and the effects of its changes.
#pragma once

#include <array>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "star/StarBoard.h"
#include "star/StarSprite.h"

namespace star {

class StarBoardView : public ph::Node {
  public:
    static ph::RefPtr<StarBoardView> create(bool soundOff);
    StarBoardView() = default;
    bool init(bool soundOff);
    void update(float dt) override;
    const char* typeName() const override { return "Node"; }

    const StarBoard& board() const { return board_; }

    void createStar(int level, const StarDraw& draw);
    void fillFromLayout(const StarLayout& layout);
    // Restores the saved board; a damaged save gives one log line and a playable board.
    void readStarArray(ph::KeyValue& store);
    void writeStarArray(ph::KeyValue& store) const { board_.writeStarArray(store); }

    // The cell of the star drawn under a point of the layer (stars still moving are hit where they are).
    std::optional<CellRef> pointToStar(ph::Vec2 p) const;
    StarSprite* spriteAt(int column, int row) const { return sprites_[column][row]; }

    // A touch on a star: removal with its labels, bursts, sounds and praise when the group is big enough.
    MoveResult touchStar(CellRef cell, StarMode mode);
    // One step of clearing a finished board.
    PopResult popFinishStar(int step);
    // The props.
    void runBoom(ph::Vec2 p);
    bool setStarColor(CellRef cell, int colour);
    void runStick(const StarDraw& draw);

    int totalStarNum() const { return board_.totalStarNum(); }
    bool isFinish(StarMode mode) const { return board_.isFinish(mode); }

    // The burst of a removed star.
    void starSpecialEffect(int colour, ph::Vec2 point, int count);

  private:
    void rebuild();
    void showChange(const BoardChange& change);
    void applyMoves(const std::vector<StarMove>& moves);
    void removalSounds(int groupSize);
    void praise(int groupSize);
    // Landing marks, score labels and bursts are kept when they leave the board and shown again by later
    // removals, so that a removal of many stars makes none: one not on the board, or a new one.
    ph::Sprite* spareLand();
    ph::LabelAtlas* spareLabel();
    ph::ParticleSystem* spareBurst(int count);

    StarBoard board_;
    // Removed stars are let go a frame later, not in the frame of their removal.
    void letGo(StarSprite* sprite);
    std::vector<ph::RefPtr<StarSprite>> leaving_;
    unsigned long leftAt_ = 0;
    std::vector<ph::RefPtr<ph::Sprite>> lands_;
    std::vector<ph::RefPtr<ph::LabelAtlas>> labels_;
    std::vector<ph::RefPtr<ph::ParticleSystem>> bursts_;
    size_t nextLand_ = 0, nextLabel_ = 0, nextBurst_ = 0;
    std::array<std::array<StarSprite*, kRows>, kColumns> sprites_{};
    bool soundOff_ = false;
    int soundTicks_ = 0;
    int soundGroup_ = 0;
};

}  // namespace star
