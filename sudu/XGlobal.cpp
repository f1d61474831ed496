// The puzzle holder of the 9 × 9 "X" Sudoku.
#include "sudu/XGlobal.h"

// Ties the base holder's insert and copy steps together: each create method inserts first and
// copies for the level second, and createSudoku runs the question step even when the answer step
// has failed.
XGlobal::XGlobal() : GlobalFather(kSuduX, kXShape) {}

XGlobal* XGlobal::shareGlobal() {
    static auto* holder = new XGlobal();
    return holder;
}

void XGlobal::ans_mapInster() {
    insertAnswers();
}

void XGlobal::que_mapInster() {
    insertQuestions();
}

bool XGlobal::createAnswer(int level) {
    ans_mapInster();
    return copyAnswer(level);
}

bool XGlobal::createQuestion(int level) {
    que_mapInster();
    return copyQuestion(level);
}

bool XGlobal::createSudoku(int level) {
    const bool answer = createAnswer(level);
    const bool question = createQuestion(level);
    return answer && question;
}
