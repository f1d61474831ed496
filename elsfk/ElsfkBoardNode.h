// The well on screen: draws the board model's rows, the falling piece and its landing marker, runs the
// model's timed steps on the frame clock, and plays the board's sounds.
#pragma once

#include <array>
#include <functional>

#include "elsfk/ElsfkBackgroundBoard.h"
#include "elsfk/ElsfkPieceNode.h"
#include "engine/Node.h"

class ElsfkBoardNode : public ph::Node, public ElsfkBoardListener {
  public:
    static constexpr const char* kSpecialPicture = "gameScene/334.png";
    static constexpr int kSpecialTag = 2;

    // The reports the play screen receives (rows cleared, next pieces, game over, the "backStepL" event).
    struct Reports {
        std::function<void(int)> onAddScore;
        std::function<void(const std::array<int, 3>&)> onNextBlock;
        std::function<void()> onGameOver;
    };

    static ph::RefPtr<ElsfkBoardNode> create(int cellSize, uint64_t seed);
    const char* typeName() const override { return "ElsfkBoardNode"; }
    bool init(int cellSize, uint64_t seed);

    ElsfkBackgroundBoard& model() { return board_; }
    void setReports(Reports r) { reports_ = std::move(r); }
    int cellSize() const { return cell_; }

    // Brings the pictures in line with the model (after any operation from outside).
    void sync();
    void update(float dt) override;

    // ElsfkBoardListener
    void onAddScore(int rows) override;
    void onNextBlock(const std::array<int, 3>& types) override;
    void onGameOver() override;
    void onSound(ElsfkSound s) override;
    void onBackStepEvent() override;
    void onCleared(int firstRow, int count) override;
    void onLog(const std::string& line) override;

    ElsfkBoardNode() = default;

  private:
    void buildRow(int r);

    ElsfkBackgroundBoard board_;
    Reports reports_;
    int cell_ = 20;
    std::array<ph::Node*, ElsfkTetromino::kRows> rowNodes_{};
    ElsfkCells shown_{};
    ElsfkPieceNode* pieceNode_ = nullptr;
    ElsfkPieceNode* markerNode_ = nullptr;
};
