// The puzzle holder of the 9 × 9 Sudoku.
#pragma once

#include "sudu/GlobalFather.h"

class NineGlobal final : public GlobalFather {
  public:
    NineGlobal();

    // The process-wide holder, made on first use and never destroyed.
    static NineGlobal* shareGlobal();

    void ans_mapInster() override;
    void que_mapInster() override;
    bool createAnswer(int level) override;
    bool createQuestion(int level) override;
    bool createSudoku(int level) override;
};
