// The Sudoku play screen of all four board types: board, digits, clock, saving, hints and sign mode.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "hall/PlayScreen.h"
#include "sudu/GlobalFather.h"
#include "sudu/SuduPlay.h"

class SuduGameScene : public ph::PlayLayer {
  public:
    static constexpr int kCellTag = 5001;
    static constexpr int kLabelTag = 5101;
    static constexpr int kDigitTag = 5200;
    static constexpr int kSignLogoTag = 555;

    // A new scene holding a new play screen for "su_WhichGame" and "sudu_present_level"; when that
    // level cannot be loaded, one log line and the level choice instead.
    static ph::RefPtr<ph::Scene> createScene();
    static ph::RefPtr<SuduGameScene> create();
    const char* typeName() const override { return "SuduGameScene"; }
    bool init() override;

    // The puzzle holder of a type code.
    static GlobalFather* whGame(int type);

    void checkGrid();
    void fillGrid(int d);
    int get_tag(ph::Touch* touch) const;
    void clickNum(int d);
    void readGridArray();
    // Cells, clock and the continue flag of the game being played.
    void saveGame();
    void udPastTime();
    void isContinueData();
    void udTime();
    void updateGame(float dt);
    void ruleLayer();
    void gameEnd(int won);

    // Hints and sign mode.
    void useHint();
    void huntUnEnough();
    void addSign();
    void touchGrid();
    void setSignBool();
    void removeSignNum();
    void removeFalg();
    void updataTouchLong(float dt);
    void function();

    const SuduPlay& play() const { return *play_; }

  private:
    void buildBoard();
    void buildClock();
    void buildHint();
    void showClock();
    void showHints();
    void startClock();
    void confirmSign();
    void cancelSign();
    void showSignButtons(bool signMode);
    // The shown digit and the little bounce of a cell after an entry; the redraw; the win; the save.
    void afterEntry(int k, bool won);
    void floatText(ph::Node* text);
    void onBack();
    void onBackKey() override { onBack(); }
    void onStoreState() override;

    int type_ = 0;
    int n_ = 0;
    int level_ = 0;
    int continued_ = 0;
    bool saving_ = false;  // the game is begun (an entry made, or continued): its clock is stored as it runs
    GlobalFather* board_ = nullptr;
    std::unique_ptr<SuduPlay> play_;
    std::array<ph::Sprite*, kSuduMaxCells> cellBg_{};
    std::array<ph::LabelAtlas*, kSuduMaxCells> cellLabel_{};
    std::array<std::string, kSuduMaxCells> cellKeys_;  // each cell's save key, by column * n_ + row
    ph::LabelAtlas* minutesLabel_ = nullptr;
    ph::LabelAtlas* secondsLabel_ = nullptr;
    ph::Label* hintLabel_ = nullptr;
    ph::Button* signButton_ = nullptr;
    ph::Button* yesButton_ = nullptr;
    ph::Button* escButton_ = nullptr;
    ph::Node* tips_ = nullptr;
    int touchedCell_ = -1;
    int longTicks_ = 0;
    bool leaving_ = false;
};
