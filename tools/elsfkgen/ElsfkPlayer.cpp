// A level-mode player that sees what the play screen shows (the well and the next piece) and plays one
// placement at a time on the real board, judged by the level verdict.
#include "tools/elsfkgen/ElsfkPlayer.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>

#include "elsfk/ElsfkSolver.h"

// ---- the game as the play screen runs it

ElsfkLevelGame::ElsfkLevelGame(const ElsfkPattern& pattern, const ElsfkLevelGoal& goal, uint64_t seed)
    : goal_(goal), board_(seed), steps_{goal.stepLimit, 0} {
    board_.setMode(1);
    board_.setListener(this);
    board_.start(pattern);
}

int ElsfkLevelGame::done() const {
    return goal_.rowsGoal ? rowsCleared_ : board_.flags.NowSpecicalBlocks;
}

void ElsfkLevelGame::onNextBlock(const std::array<int, 3>& /*types*/) {
    if (!over_ && steps_.countPiece()) over_ = true;  // out of steps: the offer is declined
    // The preview builds three pieces on the first report and one on each later one, each drawing its
    // colour from the board's generator, which also deals the piece types.
    if (!previewBuilt_) {
        board_.clearColours();
        for (int i = 0; i < 3; ++i) board_.pushColour(board_.drawColour());
        previewBuilt_ = true;
    } else {
        board_.pushColour(board_.drawColour());
    }
}

void ElsfkLevelGame::onAddScore(int rows) {
    if (rows < 1 || over_) return;
    rowsCleared_ += rows;
    score_ += ElsfkRules::pointsForRows(rows);
    if (done() >= goal_.goalCount) {
        goalReached_ = true;
        stepsAtGoal_ = steps_.steps;
        board_.flags.isWin = true;
        over_ = true;
    }
}

bool ElsfkLevelGame::play(const ElsfkPlacement& p) {
    if (over_ || !board_.piece()) return false;
    for (int k = 0; k < p.rotations; ++k)
        if (!board_.roration()) return false;
    while (board_.piece()->columnOffset() != p.column) {
        const bool toLeft = p.column > board_.piece()->columnOffset();
        if (!(toLeft ? board_.left() : board_.right())) return false;
    }
    while (board_.dowm()) {
    }
    ++landed_;
    board_.setNextTetromino();  // the lock delay's end: lands the piece and makes the next one
    return true;
}

ElsfkRules::LevelVerdict ElsfkLevelGame::verdict() const {
    return ElsfkRules::levelVerdict(goalReached_, score_, stepsAtGoal_, goal_.first);
}

// ---- the search

namespace {

constexpr int kRows = ElsfkTetromino::kRows;
constexpr int kTopRow = kRows - 1;

int distinctRotations(int type) {
    return type == 0 ? 1 : (type == 2 || type == 5 || type == 6) ? 2 : 4;
}

// Board shape in the manner of the well-known linear evaluators: transitions, holes and wells, with
// the level's goal on top.
double shapeValue(const ElsfkWell& w, bool specials) {
    int height[10] = {};
    int holes = 0;
    int maxHeight = 0;
    for (int b = 0; b < 10; ++b) {
        for (int r = kRows - 1; r >= 0; --r) {
            if ((w.rows[r] >> b) & 1) {
                height[b] = r + 1;
                break;
            }
        }
        maxHeight = std::max(maxHeight, height[b]);
        for (int r = 0; r < height[b]; ++r) holes += !((w.rows[r] >> b) & 1);
    }
    int rowTransitions = 0;
    for (int r = 0; r < maxHeight; ++r) {
        const int row = (w.rows[r] << 1) | 1 | (1 << 11);  // the walls count as filled
        rowTransitions += __builtin_popcount(static_cast<unsigned>((row ^ (row >> 1)) & 0x7FF));
    }
    int colTransitions = 0;
    for (int r = 0; r <= maxHeight && r < kRows; ++r) {
        const int below = r == 0 ? 0x3FF : w.rows[r - 1];
        colTransitions += __builtin_popcount(static_cast<unsigned>(w.rows[r] ^ below));
    }
    int wells = 0;
    for (int b = 0; b < 10; ++b) {
        const int left = b == 9 ? kRows : height[b + 1];
        const int right = b == 0 ? kRows : height[b - 1];
        const int depth = std::min(left, right) - height[b];
        if (depth > 0) wells += depth * (depth + 1) / 2;
    }
    double v = -3.2 * rowTransitions - 9.3 * colTransitions - 7.9 * holes - 3.4 * wells;
    if (maxHeight > 12) v -= 60.0 * (maxHeight - 12);
    if (specials) {
        // Every row still holding special cells: its empty cells, worse when something covers them.
        for (int r = 0; r < kRows; ++r) {
            if (w.marks[r] == 0) continue;
            for (int b = 0; b < 10; ++b) {
                if ((w.rows[r] >> b) & 1) continue;
                v -= height[b] > r + 1 ? 30.0 : 6.0;
            }
        }
    }
    return v;
}

struct Option {
    ElsfkWell well;
    int rows = 0;
    int marked = 0;
    double landingHeight = 0;
};

template <typename F>
void forEachPlacement(const ElsfkWell& w, int type, F&& f) {
    for (int q = 0; q < distinctRotations(type); ++q) {
        for (int c = 0; c < 10; ++c) {
            const std::optional<ElsfkTetromino> t = ElsfkSolver::place({type, q, c}, w.rows);
            if (!t) continue;
            Option o{w, 0, 0, static_cast<double>(t->row())};
            const ElsfkLanding l = ElsfkSolver::land(o.well, *t, kTopRow);
            if (!l.ok) continue;
            o.rows = l.rowsCleared;
            o.marked = l.markedCleared;
            f(ElsfkPlacement{q, c}, o, l);
        }
    }
}

}  // namespace

namespace ElsfkPlayer {

ElsfkPlay play(const ElsfkPattern& pattern, const ElsfkLevelGoal& goal, uint64_t seed) {
    ElsfkLevelGame game(pattern, goal, seed);
    ElsfkWell well;
    for (size_t i = 0; i < pattern.size() && i < static_cast<size_t>(kRows); ++i)
        for (size_t j = 0; j < pattern[i].size() && j < 10; ++j)
            if (pattern[i][j] == '2') well.marks[i] |= 1 << (9 - j);
    const bool specials = !goal.rowsGoal;
    ElsfkPlay out;
    out.seed = seed;
    while (!game.over()) {
        well.rows = game.board().rows();
        const int need = goal.goalCount - game.done();
        auto progress = [&](const Option& o) { return specials ? o.marked : o.rows; };
        double best = -std::numeric_limits<double>::infinity();
        ElsfkPlacement bestPlace{0, 0};
        ElsfkWell bestWell;
        forEachPlacement(well, game.currentType(), [&](const ElsfkPlacement& p, const Option& a, auto&&) {
            const int gainA = progress(a);
            double value;
            if (gainA >= need) {
                value = 1e9 + ElsfkRules::pointsForRows(a.rows);
            } else {
                double follow = -1e7;
                forEachPlacement(
                    a.well, game.nextType(), [&](const ElsfkPlacement&, const Option& b, auto&&) {
                        const int gain = gainA + progress(b);
                        double v = gain >= need ? 1e8 : 200.0 * gain + shapeValue(b.well, specials);
                        v += 3.4 * (a.rows + b.rows) - 4.5 * (a.landingHeight + b.landingHeight);
                        follow = std::max(follow, v);
                    });
                value = follow;
            }
            if (value > best) {
                best = value;
                bestPlace = p;
                bestWell = a.well;
            }
        });
        if (best == -std::numeric_limits<double>::infinity()) break;  // every placement tops out
        if (!game.play(bestPlace)) break;
        out.placements.push_back(bestPlace);
        well.marks = bestWell.marks;  // the board clears the same rows; the marks follow them
    }
    out.landed = game.landed();
    out.done = game.done();
    out.verdict = game.verdict();
    return out;
}

std::string placementsText(const std::vector<ElsfkPlacement>& placements) {
    std::string s;
    for (const ElsfkPlacement& p : placements) {
        if (!s.empty()) s += ' ';
        s += static_cast<char>('0' + p.rotations);
        s += static_cast<char>('0' + p.column);
    }
    return s;
}

std::vector<ElsfkPlacement> parsePlacements(const std::string& text) {
    std::vector<ElsfkPlacement> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        if (w.size() == 2) out.push_back({w[0] - '0', w[1] - '0'});
    return out;
}

}  // namespace ElsfkPlayer
