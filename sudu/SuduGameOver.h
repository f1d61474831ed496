// The Sudoku result dialog: the shared result dialog with this game's counted wins and buttons.
#pragma once

#include "hall/ResultDialog.h"

class SuduGameOver : public ph::ResultDialog {
  public:
    static ph::RefPtr<SuduGameOver> create() { return ph::createNode<SuduGameOver>(); }
    const char* typeName() const override { return "SuduGameOver"; }
    bool init() override;

    // Shows the completion time stored for the level in "usetime".
    void game_time();
    int boardType() const { return type_; }

  protected:
    // Each does the same for every board type, with that type's keys.
    void onBack() override;
    void onAgain() override;
    void onNext() override;

  private:
    int type_ = 0;
};
