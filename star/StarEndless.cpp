// The endless star mode's rules.
#include "star/StarEndless.h"

#include <algorithm>

#include "star/StarKeys.h"

namespace star {

namespace {

// Indexed by the Prop values Bomb, ColourChange, Recolour, so the order here must match that enum.
constexpr const char* kCountKeys[3] = {kBombPropKey, kColourChangePropKey, kRecolourPropKey};

void storeInt(ph::KeyValue& store, const char* key, int value) {
    store.setInt(key, value);
    store.flush();
}

void storeBool(ph::KeyValue& store, const char* key, bool value) {
    store.setBool(key, value);
    store.flush();
}

}  // namespace

// Without the archive flag the session values stay untouched and the board stays Fresh.
StarEndless::Restore StarEndless::restore(ph::KeyValue& store) {
    Restore r;
    if (!store.getBool(kArchiveKey)) return r;
    r.storedLevel = store.getInt(kLevelKey);
    r.storedGrade = store.getInt(kGradeKey);
    s_.level = std::clamp(r.storedLevel, 1, kMaxSavedLevel);
    s_.grade = std::clamp(r.storedGrade, 0, kMaxSavedGrade);
    r.levelFixed = s_.level != r.storedLevel;
    r.gradeFixed = s_.grade != r.storedGrade;
    // The flag works once: it is cleared here, so a later restore takes the saved board. The start
    // score is stored too, because again() goes back to it.
    if (store.getBool(kWinBackKey)) {
        r.board = Board::NextLevel;
        storeBool(store, kWinBackKey, false);
        storeInt(store, kLevelStartGradeKey, s_.grade);
    } else {
        r.board = Board::Saved;
    }
    return r;
}

StarEndless::PropCount StarEndless::readProp(ph::KeyValue& store, int prop) {
    const int p = clampProp(prop);
    PropCount c;
    c.stored = store.getInt(kCountKeys[p]);
    c.fixed = c.stored < 0;
    counts_[p] = std::max(0, c.stored);
    return c;
}

StarEndless::Move StarEndless::onMove(const MoveResult& move) {
    Move m;
    if (!move.removed) return m;
    s_.grade += move.score;
    m.grade = s_.grade;
    // The flag latches, so later moves above the target no longer report it.
    if (s_.grade >= target() && !targetShown_) {
        targetShown_ = true;
        m.targetReached = true;
    }
    return m;
}

FinishPlan StarEndless::finish(int starsLeft) {
    // Counts already dropped when the props were armed, so disarming without giving one back
    // spends them.
    armed_[Bomb] = armed_[ColourChange] = false;
    const FinishPlan plan = planFinish(starsLeft);
    s_.grade += plan.bonus;
    return plan;
}

// Call once per finished board, after finish() has added the bonus: the verdict uses the old
// level, and a pass then raises it.
EndlessVerdict StarEndless::judge() {
    const EndlessVerdict v = judgeEndless(s_.grade, s_.level, s_.revives);
    if (v == EndlessVerdict::NextLevelOverlay || v == EndlessVerdict::LevelPassedDialog) s_.level += 1;
    return v;
}

// Arming takes one from the count at once. With 2 bombs, press() leaves count 1 and owned 2;
// used() then makes owned 1, while cancel() would bring the count back to 2.
StarEndless::Press StarEndless::press(int prop) {
    const int p = clampProp(prop);
    if (counts_[p] < 1) return Press::Refill;
    if (armed_[p]) return Press::AlreadyArmed;
    counts_[p] -= 1;
    if (p == Recolour) return Press::UsedNow;
    armed_[p] = true;
    return Press::Armed;
}

void StarEndless::used(int prop) {
    armed_[clampProp(prop)] = false;
}

// Meant for an armed prop: the count goes up without checking that one was taken.
void StarEndless::cancel(int prop) {
    const int p = clampProp(prop);
    armed_[p] = false;
    counts_[p] += 1;
}

void StarEndless::refill(int prop) {
    counts_[clampProp(prop)] += 3;
}

int StarEndless::owned(int prop) const {
    const int p = clampProp(prop);
    return counts_[p] + (armed_[p] ? 1 : 0);
}

void StarEndless::save(ph::KeyValue& store, const StarBoard& board) const {
    const bool batch = store.beginBatch();
    store.setInt(kLevelKey, s_.level);
    store.setInt(kGradeKey, s_.grade);
    board.writeStarArray(store);
    store.setBool(kArchiveKey, true);
    // Stores owned(), not the bare count, so a prop armed during the save is not lost on restore.
    for (int p = 0; p < 3; ++p) store.setInt(kCountKeys[p], owned(p));
    if (batch) store.commitBatch();
    store.flush();
}

void StarEndless::nextBoard(ph::KeyValue& store) const {
    storeInt(store, kLevelStartGradeKey, s_.grade);
}

// The level stays as it is. The number of continues is not checked here, so the caller must make
// sure one is left.
StarEndless::Again StarEndless::again(ph::KeyValue& store) {
    Again a;
    s_.revives -= 1;
    a.storedGrade = store.getInt(kLevelStartGradeKey);
    s_.grade = std::clamp(a.storedGrade, 0, kMaxSavedGrade);
    a.gradeFixed = s_.grade != a.storedGrade;
    return a;
}

void StarEndless::restart(ph::KeyValue& store) {
    s_.grade = 0;
    s_.level = 1;
    s_.revives = kContinues;
    storeInt(store, kLevelStartGradeKey, 0);
}

// Stored level and score remain, but restore() ignores them once the archive flag is off.
void StarEndless::abandon(ph::KeyValue& store) {
    s_.grade = 0;
    s_.level = 1;
    dropSave(store);
}

void StarEndless::dropSave(ph::KeyValue& store) {
    storeBool(store, kArchiveKey, false);
}

// No board is written: the win-back flag makes restore() ask for a new one, at the level judge()
// has already raised.
void StarEndless::keepForLater(ph::KeyValue& store) const {
    storeInt(store, kLevelKey, s_.level);
    storeInt(store, kGradeKey, s_.grade);
    storeBool(store, kArchiveKey, true);
    storeBool(store, kWinBackKey, true);
}

}  // namespace star
