// The Sudoku puzzle holder: loading a level, the conflict test and the completion test.
#include "sudu/GlobalFather.h"

#include <algorithm>

#include "sudu/SuduRules.h"

// Moves puzzles through three stages: loadTables parses text into staged_, the insert methods copy
// that into maps by level, and the copy methods bring one level into play. A level can be copied
// only after its table was loaded and inserted. During play isIllegal compares the cells with one
// another, while isFinish compares them with the answer.
GlobalFather::GlobalFather(int type, SuduShape shape) : type_(type), shape_(shape) {}

bool GlobalFather::isIllegal(int c, int r) const {
    if (c < 0 || r < 0 || c >= shape_.n || r >= shape_.n) return false;
    return suduClashes(
        shape_, [this](int cc, int rr) { return cell(cc, rr).value; }, c, r);
}

bool GlobalFather::isFinish() const {
    // An empty cell never counts, so a level whose answer failed to load cannot be won by doing nothing.
    for (int k = 0; k < shape_.cellCount(); ++k) {
        if (cells_[k].value == 0 || cells_[k].value != answer_[k]) return false;
    }
    return true;
}

void GlobalFather::clearSigns() {
    for (auto& cell : cells_) cell.sign = false;
}

std::vector<std::string> GlobalFather::loadTables(std::string_view text) {
    SuduPuzzleTable table = parseSuduPuzzles(text, shape_, tableFile());
    for (auto& p : table.puzzles) staged_.push_back(std::move(p));
    return std::move(table.problems);
}

void GlobalFather::insertAnswers() {
    // try_emplace keeps the first entry of a level, so repeating this before every load changes
    // nothing already there.
    for (const auto& p : staged_) answerMap_.try_emplace(p.level, p.answer);
}

void GlobalFather::insertQuestions() {
    for (const auto& p : staged_) questionMap_.try_emplace(p.level, p.question);
}

bool GlobalFather::copyAnswer(int level) {
    // Cleared first, so a missing level leaves zeros and not the previous answer.
    answer_.fill(0);
    const auto it = answerMap_.find(level);
    if (it == answerMap_.end()) return false;
    std::copy(it->second.begin(), it->second.end(), answer_.begin());
    return true;
}

bool GlobalFather::copyQuestion(int level) {
    // Set even when the lookup fails, so level() then names the level asked for, with an empty
    // board.
    level_ = level;
    cells_.fill(SuduCell{});
    const auto it = questionMap_.find(level);
    if (it == questionMap_.end()) return false;
    for (int k = 0; k < shape_.cellCount(); ++k) {
        cells_[k].value = it->second[k];
        cells_[k].given = it->second[k] != 0;
    }
    return true;
}
