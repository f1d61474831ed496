// The Sudoku puzzle holder: the cells in play, the level's answer, and the type's level tables.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sudu/SuduCell.h"
#include "sudu/SuduPuzzleTable.h"
#include "sudu/SuduShape.h"

class GlobalFather {
  public:
    virtual ~GlobalFather() = default;
    GlobalFather(const GlobalFather&) = default;
    GlobalFather& operator=(const GlobalFather&) = default;

    // Each type's holder fills these in; here they do nothing. The create operations take the level
    // the caller read from "sudu_present_level" and are false when the tables hold no such level.
    virtual void ans_mapInster() {}
    virtual void que_mapInster() {}
    virtual bool createAnswer(int /*level*/) { return false; }
    virtual bool createQuestion(int /*level*/) { return false; }
    virtual bool createSudoku(int /*level*/) { return false; }

    int type() const { return type_; }
    const SuduShape& shape() const { return shape_; }
    int size() const { return shape_.n; }

    SuduCell& cell(int c, int r) { return cells_[shape_.index(c, r)]; }
    const SuduCell& cell(int c, int r) const { return cells_[shape_.index(c, r)]; }
    SuduCell& cellAt(int k) { return cells_[k]; }
    const SuduCell& cellAt(int k) const { return cells_[k]; }
    int answer(int c, int r) const { return answer_[shape_.index(c, r)]; }
    int answerAt(int k) const { return answer_[k]; }
    int level() const { return level_; }  // the level last loaded, 0 before any

    // Conflict test of cell [c][r]: its digit also stands in its column, row, box or ("X") diagonal.
    bool isIllegal(int c, int r) const;
    // Completion test: every cell equals the answer (a different rule-keeping filling is not complete).
    bool isFinish() const;
    void clearSigns();

    // Takes the text of the type's table file (tableFile()); returns one message per bad line, whose
    // level is then missing. Levels already in the maps keep their tables.
    std::vector<std::string> loadTables(std::string_view text);
    bool hasTables() const { return !staged_.empty() || !questionMap_.empty(); }
    std::string tableFile() const { return suduTableFile(type_); }

  protected:
    GlobalFather(int type, SuduShape shape);

    // The shared work of the holders' operations.
    void insertAnswers();
    void insertQuestions();
    bool copyAnswer(int level);
    bool copyQuestion(int level);

  private:
    int type_;
    SuduShape shape_;
    std::array<SuduCell, kSuduMaxCells> cells_{};
    std::array<int, kSuduMaxCells> answer_{};
    int level_ = 0;
    std::vector<SuduPuzzle> staged_;
    std::map<int, std::vector<int>> questionMap_;
    std::map<int, std::vector<int>> answerMap_;
};
