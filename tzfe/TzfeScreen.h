// What the two 2048 play screens share: background, score and best labels, the cells, the three props with
// their badges and the free-prop offer, the saving of score and bombs, the exit dialog and the game-over
// layer.
#pragma once

#include <array>
#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/SettingsStore.h"
#include "hall/PlayScreen.h"
#include "tzfe/GridItem.h"
#include "tzfe/Rand48.h"
#include "tzfe/SlideBoard.h"

namespace tzfe {

// Base is the node type the screen is (the classic screen is a Layer, the tap-merge screen a Scene), Board
// its rules.
template <class Base, class Board>
class TzfeScreen : public ph::PlayScreen<Base> {
  public:
    void writeGrid();
    void updateScore(int gain);
    void saveGameScoreData();
    void writeBombs();
    void updatePropNumber();

    void showGameOverLayer();
    void showAdLayer();
    void exitGameLayer();

    void boomClick(ph::Ref* sender);
    void reorderClick(ph::Ref* sender);
    virtual void backClick(ph::Ref* sender) = 0;
    void exitGameLayerCallBack(ph::Ref* sender);
    void gameOverBtnCallBack(const std::string& name);

    const Board& board() const { return board_; }
    bool isGameOver() const { return gameOver_; }

  protected:
    static ph::SettingsStore& store() { return ph::SettingsStore::getInstance(); }
    static float W() { return ph::SceneDirector::getInstance().getVisibleSize().width; }
    static float H() { return ph::SceneDirector::getInstance().getVisibleSize().height; }

    // The text of the free-prop offer.
    virtual const char* offerText() const = 0;
    // A new scene of this screen, for "again".
    virtual ph::RefPtr<ph::Scene> newGame() const = 0;
    // The save key of cell [x][y].
    virtual std::string cellKeyOf(int x, int y) const = 0;
    // The scale of a score or best label showing this value.
    virtual float labelScale(int value) const = 0;
    // The save index whose best score the score is measured against.
    virtual int shownBestIndex() const { return index_; }
    // False while the board must not be dealt again (between a merge and its refill).
    virtual bool boardSettled() const { return true; }

    // The first steps of init: the name, the generator, no free props taken yet, the background.
    void startScreen(const char* name);
    // The score label and, at bestAt, the best label of the save index.
    void addScoreLabels(ph::Vec2 bestAt);
    void showScore();
    // The stored cells into the board; the number of cells that held no tile value.
    int readSavedGrid();
    // Makes the cells on first use and shows the board in them.
    void showGrid();
    void showCells();
    void makePropButtons();
    // Out of a prop (1 bomb, 2 reorder, 3 undo): the free-prop offer for it, unless all are taken.
    void requestFreeProp(int prop);
    // A used prop's new count (under its key) and the board it left, in one transaction.
    void storePropUse(const char* key, int count);

    int index_ = 1;  // the save index of the mode
    float cell_ = 0;
    Board board_;
    Rand48 rng_;
    int bombs_ = 0, reorders_ = 0, undos_ = 0;
    int requestedProp_ = 0;
    bool gameOver_ = false;
    ph::LabelAtlas* scoreLabel_ = nullptr;
    ph::LabelAtlas* bestLabel_ = nullptr;
    std::array<ph::Label*, 3> badges_{};
    std::array<std::array<GridItem*, kMaxSlideSize>, kMaxSlideSize> items_{};

  private:
    void makeCells();
    // Save keys of the cells, built for the board size they were made for.
    const std::string& savedCellKey(int x, int y);
    int keysSize_ = 0;
    std::array<std::string, kMaxSlideSize * kMaxSlideSize> cellKeys_;
};

}  // namespace tzfe
