// The puzzle holder of the 6 × 6 Sudoku.
#pragma once

#include "sudu/GlobalFather.h"

class SixGlobal final : public GlobalFather {
  public:
    SixGlobal();

    // The process-wide holder, made on first use and never destroyed.
    static SixGlobal* shareGlobal();

    void ans_mapInster() override;
    void que_mapInster() override;
    bool createAnswer(int level) override;
    bool createQuestion(int level) override;
    bool createSudoku(int level) override;
};
