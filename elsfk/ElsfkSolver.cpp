// A greedy player for level patterns: shows that a pattern's goal can be reached with a favourable piece
// choice.
#include "elsfk/ElsfkSolver.h"

#include <algorithm>
#include <array>
#include <limits>

#include "elsfk/ElsfkBackgroundBoard.h"
#include "elsfk/ElsfkDefine.h"

namespace {

// Plays a pattern greedily, one piece at a time and without looking ahead. For each piece solve()
// tries the allowed types, rotations and columns: place() steers the piece down, land() puts it
// into a copy of the well, and evaluate() rates the result. The best copy becomes the next well,
// until the goal is met, the pieces run out or no placement is left. A failed run therefore does
// not prove that a pattern cannot be solved.
constexpr int kRows = ElsfkTetromino::kRows;
constexpr int kFull = ElsfkTetromino::kFullRow;

// Rates the well as it is after clearing; higher is better. A hole is an empty cell below the
// topmost filled cell of its column.
double evaluate(const ElsfkWell& s, const ElsfkLanding& l, const ElsfkSolveGoal& goal) {
    std::array<int, 10> height{};
    int holes = 0;
    int coveredMarkedRowGaps = 0;
    for (int b = 0; b < 10; ++b) {
        for (int r = kRows - 1; r >= 0; --r) {
            if ((s.rows[r] >> b) & 1) {
                height[b] = r + 1;
                break;
            }
        }
        for (int r = 0; r < height[b]; ++r) {
            if ((s.rows[r] >> b) & 1) continue;
            ++holes;
            if (s.marks[r] != 0) ++coveredMarkedRowGaps;
        }
    }
    int aggregate = 0;
    int bump = 0;
    int maxHeight = 0;
    for (int b = 0; b < 10; ++b) {
        aggregate += height[b];
        maxHeight = std::max(maxHeight, height[b]);
        if (b > 0) bump += std::abs(height[b] - height[b - 1]);
    }
    // Holes weigh most among the shape costs, and height above 14 is punished steeply: a column of
    // 16 costs 400 extra.
    double score =
        -35.0 * holes - 3.0 * aggregate - 2.0 * bump - (maxHeight > 14 ? 200.0 * (maxHeight - 14) : 0);
    if (goal.kind == ElsfkSolveGoal::Kind::Marked) {
        score += 1000.0 * l.markedCleared + 60.0 * l.rowsCleared - 60.0 * coveredMarkedRowGaps;
        for (int r = 0; r < kRows; ++r) {
            if (s.marks[r] == 0) continue;
            // Favour filling the lowest row that still holds marked cells.
            score -= 10.0 * (10 - __builtin_popcount(static_cast<unsigned>(s.rows[r])));
            break;
        }
    } else {
        score += 1000.0 * l.rowsCleared;
    }
    return score;
}

}  // namespace

namespace ElsfkSolver {

// Row 0 is the bottom. When the result is not ok, the well may already hold part of the piece, so
// the caller must discard it; solve() passes a copy for this reason.
ElsfkLanding land(ElsfkWell& s, const ElsfkTetromino& t, int topRow) {
    ElsfkLanding out;
    if (t.row() > topRow) return out;
    for (int i = 0; i < 4; ++i) {
        const int m = t.shapeRow(i) << t.columnOffset();
        const int r = t.row() + i;
        if (r >= kRows) {
            // A filled cell above the well's top ends the game; empty shape rows up there do no
            // harm.
            if (m != 0) return out;
            break;
        }
        s.rows[r] |= m;
    }
    int j = 0;
    while (j < kRows && s.rows[j] != kFull) ++j;
    int n = 0;
    // Only the lowest unbroken run of full rows is cleared: with rows 2, 3 and 5 full, 2 and 3 go
    // and 5 moves down to 3, still full.
    while (j + n < kRows && s.rows[j + n] == kFull) {
        out.markedCleared += __builtin_popcount(static_cast<unsigned>(s.marks[j + n]));
        ++n;
    }
    if (n > 0) {
        for (int r = j; r < kRows; ++r) {
            s.rows[r] = r + n < kRows ? s.rows[r + n] : 0;
            // Marks move down together with their rows, or they would count for the wrong cells
            // later.
            s.marks[r] = r + n < kRows ? s.marks[r + n] : 0;
        }
    }
    out.rowsCleared = n;
    out.ok = true;
    return out;
}

ElsfkSolveGoal goalForLevel(int mode, int level) {
    ElsfkSolveGoal g;
    const ElsfkLevelGoal* lg = mode == 1 ? ElsfkDefine::levelGoal(level) : nullptr;
    if (lg) {
        // The first piece uses no step, so a limit of 20 allows 21 pieces.
        g.maxPieces = lg->stepLimit + 1;
        if (lg->rowsGoal) {
            g.kind = ElsfkSolveGoal::Kind::Rows;
            g.rows = lg->goalCount;
        } else {
            g.kind = ElsfkSolveGoal::Kind::Marked;
            g.markChars.assign(1, '2');
        }
    } else {
        g.kind = ElsfkSolveGoal::Kind::Marked;
        g.markChars.assign(1, '1');
        g.maxPieces = 100;
        g.topRow = mode == 3 ? 13 : 19;
    }
    return g;
}

std::optional<ElsfkTetromino> place(const ElsfkMove& move, const ElsfkRows& rows) {
    ElsfkTetromino t(move.type);
    // The piece takes one step down before it is turned or moved, and a piece that cannot do so
    // has no placement.
    if (!t.drop(rows)) return std::nullopt;
    for (int k = 0; k < move.rotations; ++k)
        if (!t.clockwiseRotate(rows)) return std::nullopt;
    // Goes one column at a time, so a blocked column on the way rules the move out even if the
    // target column is free.
    while (t.columnOffset() != move.column) {
        if (!t.move(move.column > t.columnOffset(), rows)) return std::nullopt;
    }
    while (t.drop(rows)) {
    }
    return t;
}

ElsfkSolveResult solve(const std::vector<std::string>& pattern, const ElsfkSolveGoal& goal) {
    ElsfkSolveResult res;
    ElsfkWell s;
    for (size_t i = 0; i < pattern.size() && i < static_cast<size_t>(kRows); ++i) {
        s.rows[i] = ElsfkBackgroundBoard::startBlock(pattern[i]) & kFull;
        const std::string& p = pattern[i];
        for (size_t j = 0; j < p.size() && j < 10; ++j) {
            // The leftmost character belongs to the highest bit: character 0 sets bit 9 and
            // character 9 sets bit 0.
            if (p[j] != '0' && goal.markChars.find(p[j]) != std::string::npos) s.marks[i] |= 1 << (9 - j);
        }
        res.markedTotal += __builtin_popcount(static_cast<unsigned>(s.marks[i]));
    }
    // A marked goal on a pattern without marked cells is met at once, with no piece played.
    auto done = [&] {
        return goal.kind == ElsfkSolveGoal::Kind::Marked ? res.markedCleared >= res.markedTotal
                                                         : res.rowsCleared >= goal.rows;
    };
    while (!done() && res.pieces < goal.maxPieces) {
        double best = -std::numeric_limits<double>::infinity();
        ElsfkWell bestState;
        ElsfkLanding bestLanding;
        ElsfkMove bestMove{};
        const size_t k = static_cast<size_t>(res.pieces);
        if (!goal.types.empty() && k >= goal.types.size()) break;  // the dealt pieces ran out
        for (int type = 0; type < ElsfkTetromino::kTypes; ++type) {
            if (!goal.types.empty() && type != goal.types[k]) continue;
            for (int q = 0; q < 4; ++q) {
                for (int c = 0; c < 10; ++c) {
                    const ElsfkMove m{type, q, c};
                    std::optional<ElsfkTetromino> t = place(m, s.rows);
                    if (!t) continue;
                    ElsfkWell next = s;
                    const ElsfkLanding l = land(next, *t, goal.topRow);
                    if (!l.ok) continue;
                    const double v = evaluate(next, l, goal);
                    // The strict comparison keeps the first of equally rated moves, so the same
                    // input gives the same moves.
                    if (v > best) {
                        best = v;
                        bestState = next;
                        bestLanding = l;
                        bestMove = m;
                    }
                }
            }
        }
        if (best == -std::numeric_limits<double>::infinity()) break;  // every placement ends the game
        s = bestState;
        res.moves.push_back(bestMove);
        ++res.pieces;
        res.rowsCleared += bestLanding.rowsCleared;
        res.markedCleared += bestLanding.markedCleared;
    }
    res.solved = done();
    return res;
}

}  // namespace ElsfkSolver
