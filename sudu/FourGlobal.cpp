// The puzzle holder of the 4 × 4 Sudoku.
#include "sudu/FourGlobal.h"

// Binds the common puzzle holder to the 4 × 4 type and shape; each create call first fills the map
// from the loaded tables, then copies the level out.
FourGlobal::FourGlobal() : GlobalFather(kSuduFour, kFourShape) {}

FourGlobal* FourGlobal::shareGlobal() {
    static auto* holder = new FourGlobal();
    return holder;
}

void FourGlobal::ans_mapInster() {
    insertAnswers();
}

void FourGlobal::que_mapInster() {
    insertQuestions();
}

bool FourGlobal::createAnswer(int level) {
    ans_mapInster();
    return copyAnswer(level);
}

bool FourGlobal::createQuestion(int level) {
    que_mapInster();
    return copyQuestion(level);
}

bool FourGlobal::createSudoku(int level) {
    const bool answer = createAnswer(level);
    // Runs even when the answer failed, so the previous level's cells are always replaced.
    const bool question = createQuestion(level);
    return answer && question;
}
