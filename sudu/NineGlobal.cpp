// The puzzle holder of the 9 × 9 Sudoku.
#include "sudu/NineGlobal.h"

// Sets up the common puzzle holder for the 9 × 9 type and shape; creating an answer or question
// inserts the loaded tables first, so freshly loaded levels are found.
NineGlobal::NineGlobal() : GlobalFather(kSuduNine, kNineShape) {}

NineGlobal* NineGlobal::shareGlobal() {
    static auto* holder = new NineGlobal();
    return holder;
}

void NineGlobal::ans_mapInster() {
    insertAnswers();
}

void NineGlobal::que_mapInster() {
    insertQuestions();
}

bool NineGlobal::createAnswer(int level) {
    ans_mapInster();
    return copyAnswer(level);
}

bool NineGlobal::createQuestion(int level) {
    que_mapInster();
    return copyQuestion(level);
}

bool NineGlobal::createSudoku(int level) {
    // Kept in a variable so that a failed answer does not skip loading the question.
    const bool answer = createAnswer(level);
    const bool question = createQuestion(level);
    return answer && question;
}
