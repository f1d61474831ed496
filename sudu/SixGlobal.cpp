// The puzzle holder of the 6 × 6 Sudoku.
#include "sudu/SixGlobal.h"

// Gives the common puzzle holder the 6 × 6 type and shape; the create methods insert the loaded
// tables before they copy the requested level into play.
SixGlobal::SixGlobal() : GlobalFather(kSuduSix, kSixShape) {}

SixGlobal* SixGlobal::shareGlobal() {
    static auto* holder = new SixGlobal();
    return holder;
}

void SixGlobal::ans_mapInster() {
    insertAnswers();
}

void SixGlobal::que_mapInster() {
    insertQuestions();
}

bool SixGlobal::createAnswer(int level) {
    ans_mapInster();
    return copyAnswer(level);
}

bool SixGlobal::createQuestion(int level) {
    que_mapInster();
    return copyQuestion(level);
}

bool SixGlobal::createSudoku(int level) {
    const bool answer = createAnswer(level);
    // Called before the results are joined, because && alone would skip it after a failed answer.
    const bool question = createQuestion(level);
    return answer && question;
}
