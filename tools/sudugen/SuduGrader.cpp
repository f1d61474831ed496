// Grades a Sudoku question the way a person solves it: by techniques in a fixed order of difficulty,
// always the easiest one that makes progress, reporting the hardest one needed and how often each ran.
#include "tools/sudugen/SuduGrader.h"

#include <vector>

namespace {

// Solves a question by deduction alone and records which deductions it took. The Grader
// constructor builds the units (rows, columns, boxes and, if the shape asks, both diagonals) and
// enters the givens. run() then tries the techniques in SuduTechnique order and goes back to the
// first after each success, so a harder one counts only where every easier one is stuck. All
// techniques read the shared candidate masks and change them through place() or drop(), which also
// raise broken_ on a contradiction. Nothing guesses, so a question may end unsolved.
int bits(int m) {
    return __builtin_popcount(static_cast<unsigned>(m));
}

// The solving state of one question, used up by a single run(). Digit d is bit d of a mask and bit
// 0 stays clear: a cell open to 1 and 3 holds 2 + 8 = 10.
class Grader {
  public:
    Grader(const SuduShape& s, std::span<const int> question) : s_(s), value_(s.cellCount(), 0) {
        const int n = s.n;
        // Rows must come first, at indices 0 to n-1, with position i of a row being column i;
        // xWing() depends on both.
        for (int r = 0; r < n; ++r) {
            std::vector<int> u;
            for (int c = 0; c < n; ++c) u.push_back(s.index(c, r));
            units_.push_back(u);
        }
        // Columns follow at n to 2n-1, with position i being row i, the mirror of the rows.
        for (int c = 0; c < n; ++c) {
            std::vector<int> u;
            for (int r = 0; r < n; ++r) u.push_back(s.index(c, r));
            units_.push_back(u);
        }
        // With n = 6, boxCols = 3 and boxRows = 2, bc takes 0 and 3 and br takes 0, 2 and 4, which
        // makes six boxes of six cells.
        for (int bc = 0; bc < n; bc += s.boxCols) {
            for (int br = 0; br < n; br += s.boxRows) {
                std::vector<int> u;
                for (int c = bc; c < bc + s.boxCols; ++c)
                    for (int r = br; r < br + s.boxRows; ++r) u.push_back(s.index(c, r));
                units_.push_back(u);
            }
        }
        // As plain units the diagonals need no code of their own: each technique that walks units_
        // covers them too.
        if (s.diagonals) {
            std::vector<int> d1, d2;
            for (int i = 0; i < n; ++i) {
                d1.push_back(s.index(i, i));
                d2.push_back(s.index(i, n - 1 - i));
            }
            units_.push_back(d1);
            units_.push_back(d2);
        }
        // Both lookups must be complete before the first place() below, which finds a cell's peers
        // through unitsOf_.
        unitsOf_.resize(s.cellCount());
        inUnit_.assign(units_.size(), std::vector<bool>(s.cellCount(), false));
        for (size_t u = 0; u < units_.size(); ++u) {
            for (int k : units_[u]) {
                unitsOf_[k].push_back(static_cast<int>(u));
                inUnit_[u][k] = true;
            }
        }
        // Every digit is open at first: for n = 4 this is 15 << 1 = 30, bits 1 to 4.
        cand_.assign(s.cellCount(), ((1 << n) - 1) << 1);
        // Givens go through place() so that their peers lose the digit and clashing givens set
        // broken_. Cells beyond the end of a short question count as empty.
        for (int k = 0; k < s.cellCount(); ++k)
            if (k < static_cast<int>(question.size()) && question[k] != 0) place(k, question[k]);
    }

    // The loop ends because each successful step fills a cell or removes a candidate, and both can
    // happen only finitely often.
    SuduGrade run() {
        SuduGrade g;
        for (;;) {
            // Copied before every exit, so the caller also gets the partial grid of an unsolved
            // question. broken_ is tested before fullness, so a full grid with a clash is not
            // reported as solved.
            g.grid = value_;
            if (broken_) return g;
            bool full = true;
            for (int v : value_) full = full && v != 0;
            if (full) {
                g.solved = true;
                return g;
            }
            int t = 0;
            for (; t < kSuduTechniques; ++t)
                if (step(static_cast<SuduTechnique>(t))) break;
            if (t == kSuduTechniques) return g;
            ++g.uses[t];
            // Only ever rises. It starts at NakedSingle, so that value is also what a question
            // without any successful step reports; solved tells the cases apart.
            if (t > static_cast<int>(g.hardest)) g.hardest = static_cast<SuduTechnique>(t);
        }
    }

  private:
    // Fills a cell and strikes its digit from all peers. The cell's own mask becomes 0, which
    // keeps filled cells out of places().
    void place(int k, int d) {
        value_[k] = d;
        cand_[k] = 0;
        for (int u : unitsOf_[k])
            for (int j : units_[u]) cand_[j] &= ~(1 << d);
        // Two ways to a contradiction: a peer already holds d, as when a row has the same given
        // twice, or an empty peer has just lost its last candidate.
        for (int u : unitsOf_[k]) {
            for (int j : units_[u]) {
                if (j != k && value_[j] == d) broken_ = true;
                if (value_[j] == 0 && cand_[j] == 0) broken_ = true;
            }
        }
    }

    // Removes the digits of `mask` from cell k; true when something went.
    bool drop(int k, int mask) {
        // False means nothing changed. Techniques pass this on, so a pattern that has already done
        // its work does not count as progress and run() cannot repeat it forever.
        if (value_[k] != 0 || !(cand_[k] & mask)) return false;
        cand_[k] &= ~mask;
        if (cand_[k] == 0) broken_ = true;
        return true;
    }

    // Where digit d can still go in a unit, as a mask over the unit's positions.
    int places(const std::vector<int>& u, int d) const {
        // Positions count within the unit, not across the grid: a digit open at the first and
        // fourth cells gives 1 + 8 = 9. Masks of parallel lines can therefore be compared
        // directly.
        int m = 0;
        for (size_t i = 0; i < u.size(); ++i)
            if (cand_[u[i]] & (1 << d)) m |= 1 << i;
        return m;
    }

    // Makes at most one deduction of the given kind and returns whether the state changed, so
    // run() can fall back to easier techniques at once.
    bool step(SuduTechnique t) {
        switch (t) {
            case SuduTechnique::NakedSingle:
                for (int k = 0; k < s_.cellCount(); ++k) {
                    if (value_[k] == 0 && bits(cand_[k]) == 1) {
                        // The index of the lone bit is the digit itself: a mask of 32 places 5.
                        place(k, __builtin_ctz(static_cast<unsigned>(cand_[k])));
                        return true;
                    }
                }
                return false;
            case SuduTechnique::HiddenSingle:
                for (const std::vector<int>& u : units_) {
                    for (int d = 1; d <= s_.n; ++d) {
                        const int m = places(u, d);
                        // The lone bit here is a position, not a digit: m = 8 means u[3]. A digit
                        // already placed in the unit has m = 0 and is passed over.
                        if (bits(m) == 1) {
                            place(u[__builtin_ctz(static_cast<unsigned>(m))], d);
                            return true;
                        }
                    }
                }
                return false;
            case SuduTechnique::NakedPair:
                return nakedSubset(2);
            case SuduTechnique::NakedTriple:
                return nakedSubset(3);
            case SuduTechnique::HiddenPair:
                return hiddenPair();
            case SuduTechnique::Pointing:
                return pointing();
            case SuduTechnique::XWing:
                return xWing();
        }
        return false;
    }

    // k empty cells of a unit whose candidates together are k digits: those digits leave the unit's
    // other cells.
    bool nakedSubset(int k) {
        for (const std::vector<int>& u : units_) {
            std::vector<int> open;
            // A cell with more than k candidates cannot belong to the subset, so it is left out
            // before the combinations are tried.
            for (int j : u)
                if (value_[j] == 0 && bits(cand_[j]) <= k) open.push_back(j);
            const int m = static_cast<int>(open.size());
            for (int a = 0; a < m; ++a) {
                for (int b = a + 1; b < m; ++b) {
                    // For pairs this runs exactly once with c = m, which is never used as an
                    // index; for triples c goes over the cells after b.
                    for (int c = k == 3 ? b + 1 : m; c < (k == 3 ? m : m + 1); ++c) {
                        int mask = cand_[open[a]] | cand_[open[b]];
                        if (k == 3) mask |= cand_[open[c]];
                        // No cell needs all k digits: {1,2}, {2,3} and {1,3} have masks 6, 12 and
                        // 10, which join to 14, three digits for three cells.
                        if (bits(mask) != k) continue;
                        bool changed = false;
                        for (int j : u) {
                            if (j == open[a] || j == open[b] || (k == 3 && j == open[c])) continue;
                            changed |= drop(j, mask);
                        }
                        if (changed) return true;
                    }
                }
            }
        }
        return false;
    }

    // Two digits that can go only in the same two cells of a unit: those cells hold nothing else.
    bool hiddenPair() {
        for (const std::vector<int>& u : units_) {
            for (int d1 = 1; d1 <= s_.n; ++d1) {
                const int m1 = places(u, d1);
                if (bits(m1) != 2) continue;
                for (int d2 = d1 + 1; d2 <= s_.n; ++d2) {
                    // Equal masks mean the same two cells. For digits 2 and 5 keep is 4 + 32 = 36,
                    // so a cell open to 2, 5 and 7 is cut down to 2 and 5.
                    if (places(u, d2) != m1) continue;
                    const int keep = (1 << d1) | (1 << d2);
                    bool changed = false;
                    for (size_t i = 0; i < u.size(); ++i)
                        if (m1 & (1 << i)) changed |= drop(u[i], ~keep);
                    if (changed) return true;
                }
            }
        }
        return false;
    }

    // A digit whose places in one unit all lie inside a second unit leaves the rest of the second.
    bool pointing() {
        // Trying each pair in both orders covers a box confined to a line as well as a line
        // confined to a box.
        for (size_t a = 0; a < units_.size(); ++a) {
            for (size_t b = 0; b < units_.size(); ++b) {
                if (a == b) continue;
                const std::vector<int>& ua = units_[a];
                const std::vector<int>& ub = units_[b];
                for (int d = 1; d <= s_.n; ++d) {
                    const int m = places(ua, d);
                    // Without this a digit already placed in ua would pass the inside test with no
                    // cell checked, and would then be struck from ub.
                    if (m == 0) continue;
                    bool inside = true;
                    for (size_t i = 0; i < ua.size() && inside; ++i)
                        if (m & (1 << i)) inside = inUnit_[b][ua[i]];
                    if (!inside) continue;
                    bool changed = false;
                    for (int j : ub)
                        if (!inUnit_[a][j]) changed |= drop(j, 1 << d);
                    if (changed) return true;
                }
            }
        }
        return false;
    }

    // A digit with exactly two places in each of two rows, in the same two columns, leaves the rest of
    // those columns (and the same with rows and columns swapped).
    bool xWing() {
        const int n = s_.n;
        for (int lines = 0; lines < 2; ++lines) {
            // units_ holds the n rows first, then the n columns.
            const int base = lines == 0 ? 0 : n;
            // The crossing lines are picked by position: bit i of a row's mask leads to column i,
            // whose cell j lies in row j. If 4 fits only columns 2 and 5 in both rows 1 and 6, it
            // leaves those columns in every other row.
            const int cross = lines == 0 ? n : 0;
            for (int d = 1; d <= n; ++d) {
                for (int a = 0; a < n; ++a) {
                    const int ma = places(units_[base + a], d);
                    if (bits(ma) != 2) continue;
                    for (int b = a + 1; b < n; ++b) {
                        if (places(units_[base + b], d) != ma) continue;
                        bool changed = false;
                        for (int i = 0; i < n; ++i) {
                            if (!(ma & (1 << i))) continue;
                            const std::vector<int>& line = units_[cross + i];
                            for (int j = 0; j < n; ++j)
                                if (j != a && j != b) changed |= drop(line[j], 1 << d);
                        }
                        if (changed) return true;
                    }
                }
            }
        }
        return false;
    }

    SuduShape s_;
    // Digit per cell, 0 while empty.
    std::vector<int> value_;
    // Open digits per cell; 0 for a filled cell, so 0 in an empty one is a contradiction.
    std::vector<int> cand_;
    std::vector<std::vector<int>> units_;
    std::vector<std::vector<int>> unitsOf_;
    std::vector<std::vector<bool>> inUnit_;
    // Never cleared once set; run() stops at its next pass.
    bool broken_ = false;
};

}  // namespace

// The names stand in enumerator order, so a change to SuduTechnique must be made here too. The
// index is not checked: t must be one of the enumerators.
const char* suduTechniqueName(SuduTechnique t) {
    static const char* const kNames[kSuduTechniques] = {
        "naked single", "hidden single", "naked pair", "hidden pair", "pointing", "naked triple", "X-wing"};
    return kNames[static_cast<int>(t)];
}

SuduGrade suduGrade(const SuduShape& shape, std::span<const int> question) {
    return Grader(shape, question).run();
}
