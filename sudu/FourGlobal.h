// The puzzle holder of the 4 × 4 Sudoku.
#pragma once

#include "sudu/GlobalFather.h"

class FourGlobal final : public GlobalFather {
  public:
    FourGlobal();

    // The process-wide holder, made on first use and never destroyed.
    static FourGlobal* shareGlobal();

    void ans_mapInster() override;
    void que_mapInster() override;
    bool createAnswer(int level) override;
    bool createQuestion(int level) override;
    bool createSudoku(int level) override;
};
