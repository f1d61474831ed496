// A frontier sweep that counts the coverings of a line-connecting board and gives one of them.
#include "flow/FlowSolver.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace {

// Counts by state, open addressing with linear probing; a slot holds state + 1, 0 when empty.
class StateTable {
  public:
    // Returns null for a state not stored yet. The probe is sure to end at an empty slot because
    // insert keeps at least half of them free.
    const uint64_t* find(uint64_t state) const {
        if (keys_.empty()) return nullptr;
        for (size_t i = slot(state);; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == 0) return nullptr;
            if (keys_[i] == state + 1) return &values_[i];
        }
    }
    // There is no test for duplicates, so the caller must have looked the state up first. The
    // table grows before the load passes one half: the 33rd entry in 64 slots doubles it to 128.
    void insert(uint64_t state, uint64_t value) {
        if (2 * (used_ + 1) > keys_.size()) grow();
        size_t i = slot(state);
        while (keys_[i] != 0) i = (i + 1) & (keys_.size() - 1);
        keys_[i] = state + 1;
        values_[i] = value;
        ++used_;
    }

  private:
    size_t slot(uint64_t state) const {
        // The low bits of the product depend only on the low bits of the state, so the shift
        // brings in better mixed ones. The mask works because the size is a power of two.
        return static_cast<size_t>((state * 0x9E3779B97F4A7C15ull) >> 20) & (keys_.size() - 1);
    }
    void grow() {
        std::vector<uint64_t> keys = std::move(keys_), values = std::move(values_);
        keys_.assign(keys.empty() ? 64 : 2 * keys.size(), 0);
        values_.assign(keys_.size(), 0);
        // insert counts the entries again, and the larger table has room for them all, so it does
        // not grow again in the loop.
        used_ = 0;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i]) insert(keys[i] - 1, values[i]);
    }
    std::vector<uint64_t> keys_, values_;
    size_t used_ = 0;
};

// A state needs n + 1 labels: side 11 takes 12 * 5 = 60 bits, while side 12 would take 65 and no
// longer fit.
constexpr int kBits = 5;
constexpr int kMaxSide = 11;
constexpr int kFresh = 31;  // label of a segment opened at the current cell, before normalising

// The state holds a label per frontier edge: slots 0..n-1 are the edges going down out of the cells
// already swept in each column, slot n the edge going right into the current cell. A label is 0 (no
// edge), a colour 1..K (the edge's segment reaches that colour's endpoint) or a free segment id above K
// (a segment with no endpoint yet, whose two ends both lie on the frontier).
class FrontierSweep {
  public:
    // The pairs must have been checked already, since their cells are used as indexes here.
    // Colours are stored as k + 1 because 0 means no ball.
    FrontierSweep(int n, const FlowPairList& pairs, uint64_t limit, size_t budget)
        : n_(n),
          colours_(static_cast<int>(pairs.size())),
          limit_(limit),
          budget_(budget),
          endColour_(n * n, 0),
          memo_(n * n + 1) {
        for (int k = 0; k < colours_; ++k) {
            endColour_[pairs[k].first] = k + 1;
            endColour_[pairs[k].second] = k + 1;
        }
    }

    // Number of ways to finish the board from this cell on, given the edges that reach it, capped
    // at the limit. Results are remembered per cell and state, so equal situations are worked out
    // once.
    uint64_t count(int cell, uint64_t state) {
        if (cell == n_ * n_) return state == 0 ? 1 : 0;
        if (const uint64_t* found = memo_[cell].find(state)) return *found;
        // Past the budget a new state counts as 0 and is not stored. Totals may then be too low,
        // which the overflow flag reports.
        if (++states_ > budget_) {
            overflow_ = true;
            return 0;
        }
        uint64_t total = 0;
        const Slots slots = decode(state);
        // Bit 0 of the choice is an edge to the right, bit 1 an edge down. The loop stops early
        // once the limit is reached.
        for (int choice = 0; choice < 4 && total < limit_; ++choice) {
            uint64_t next = 0;
            if (step(cell, slots, choice & 1, choice & 2, next))
                total = std::min(limit_, total + count(cell + 1, next));
        }
        memo_[cell].insert(state, total);
        return total;
    }

    // Follows choices that lead to a covering and records each cell's edges to the right and down.
    void trace(std::vector<uint8_t>& right, std::vector<uint8_t>& down) {
        // count must have returned a positive number for the empty state first; then each cell has
        // a choice with a positive rest, and the first one is taken.
        uint64_t state = 0;
        for (int cell = 0; cell < n_ * n_; ++cell) {
            for (int choice = 0; choice < 4; ++choice) {
                uint64_t next = 0;
                if (step(cell, decode(state), choice & 1, choice & 2, next) && count(cell + 1, next) > 0) {
                    right[cell] = choice & 1;
                    down[cell] = (choice & 2) != 0;
                    state = next;
                    break;
                }
            }
        }
    }

    bool overflow() const { return overflow_; }
    size_t states() const { return states_; }

  private:
    using Slots = std::array<int, kMaxSide + 1>;

    Slots decode(uint64_t state) const {
        Slots slots{};
        for (int i = 0; i <= n_; ++i) slots[i] = static_cast<int>((state >> (kBits * i)) & 31);
        return slots;
    }

    // Free ids are renumbered by first appearance so equal situations share one state.
    uint64_t encode(Slots& slots) const {
        // With two colours, free labels 4, 31, 31, 4 become 3, 4, 4, 3. Zero can mark an id not
        // yet renumbered because new ids start above the colours.
        std::array<int, 32> renumber{};
        int nextFree = colours_ + 1;
        uint64_t state = 0;
        for (int i = 0; i <= n_; ++i) {
            int label = slots[i];
            if (label > colours_) {
                if (renumber[label] == 0) renumber[label] = nextFree++;
                label = renumber[label];
            }
            state |= static_cast<uint64_t>(label) << (kBits * i);
        }
        return state;
    }

    // Gives the other end of free segment `label` the label `to`; the current cell's slots are skipped.
    bool relabelOtherEnd(Slots& slots, int cellSlot, int label, int to) const {
        // A free label stands on two frontier slots, one of them at the current cell, so the first
        // match elsewhere is the far end.
        for (int i = 0; i <= n_; ++i) {
            if (i == cellSlot || i == n_ || slots[i] != label) continue;
            slots[i] = to;
            return true;
        }
        return false;
    }

    // Decides whether the cell may have these edges and gives the frontier after it. The slots
    // come in by value, so relabelling for one choice does not disturb the next; next is written
    // only on success.
    bool step(int cell, Slots slots, bool right, bool down, uint64_t& next) const {
        const int row = cell / n_, col = cell % n_;
        if ((right && col == n_ - 1) || (down && row == n_ - 1)) return false;
        const int left = slots[n_], up = slots[col];
        const int in = (left != 0) + (up != 0), out = right + down;
        const int end = endColour_[cell];
        int outLabel = 0;
        if (end) {
            // A ball has exactly one edge and any other cell exactly two, which is what makes the
            // sweep cover the whole board.
            if (in + out != 1) return false;
            if (in == 1) {
                int x = left ? left : up;
                if (x > colours_) {
                    // A free segment has reached a ball, so its far end now carries that ball's
                    // colour. If the label already is this colour, the pair is joined and nothing
                    // remains to relabel.
                    if (!relabelOtherEnd(slots, col, x, end)) return false;
                } else if (x != end) {
                    return false;
                }
            } else {
                outLabel = end;
            }
        } else {
            if (in + out != 2) return false;
            if (in == 2) {
                // Equal colours here are the two halves of one pair meeting, which completes its
                // path.
                if (left <= colours_ && up <= colours_) {
                    if (left != up) return false;  // two colours meet
                } else if (left == up) {
                    return false;  // a free segment closing on itself would be a loop
                } else if (left <= colours_ || up <= colours_) {
                    // Colours are numbered below free ids, so the smaller label is the colour.
                    int colour = std::min(left, up), freeId = std::max(left, up);
                    if (!relabelOtherEnd(slots, col, freeId, colour)) return false;
                } else if (!relabelOtherEnd(slots, col, up, left)) {
                    return false;
                }
            } else {
                // A single incoming edge passes its label on. With none, the cell opens a segment
                // and both outgoing edges get the same fresh label.
                outLabel = in == 1 ? (left ? left : up) : kFresh;
            }
        }
        slots[col] = down ? outLabel : 0;
        // The cell's incoming edges are used up and replaced by its outgoing ones. No edge may go
        // right from the last column, so slot n is empty when the next row starts.
        slots[n_] = right ? outLabel : 0;
        next = encode(slots);
        return true;
    }

    int n_;
    int colours_;
    uint64_t limit_;
    size_t budget_;
    size_t states_ = 0;
    bool overflow_ = false;
    std::vector<int> endColour_;
    std::vector<StateTable> memo_;
};

// The row test comes first so that cells 4 and 5 on a 5 by 5 board, a row end and the next row's
// start, are not neighbours.
bool adjacent(int n, int a, int b) {
    if (a / n == b / n) return a - b == 1 || b - a == 1;
    return a % n == b % n && (a - b == n || b - a == n);
}

}  // namespace

// Counts the coverings up to the limit, then turns one of them into a cell list per pair, running
// from the pair's first ball to its second.
FlowSolveResult solveFlow(int n, const FlowPairList& pairs, uint64_t limit, size_t stateBudget) {
    FlowSolveResult result;
    // A free segment takes two of the n + 1 slots, so at most (n + 1) / 2 exist at once. Nine
    // colours on side 11 give 9 + 6 + 1 = 16, well below the fresh label.
    if (n < 2 || n > kMaxSide || !checkFlowPairs(pairs, n).empty() || pairs.empty() ||
        static_cast<int>(pairs.size()) + (n + 1) / 2 + 1 >= kFresh || limit < 1) {
        return result;  // nothing valid to solve: no solutions
    }
    limit = std::min<uint64_t>(limit, uint64_t{1} << 62);  // keeps the capped sums from overflowing
    FrontierSweep sweep(n, pairs, limit, stateBudget);
    result.solutions = sweep.count(0, 0);
    result.complete = !sweep.overflow();
    result.states = sweep.states();
    if (result.solutions == 0) return result;

    std::vector<uint8_t> right(n * n, 0), down(n * n, 0);
    sweep.trace(right, down);
    for (const FlowPair& pair : pairs) {
        std::vector<int> path{pair.first};
        int prev = -1, cur = pair.first;
        // The length bound ends the walk even if the edges never led to the second ball.
        while (cur != pair.second && path.size() <= static_cast<size_t>(n * n)) {
            int r = cur / n, c = cur % n, nextCell = -1;
            // An edge is recorded only at its left or upper cell, so the way left or up is read
            // from the neighbour.
            const int candidates[4] = {
                c + 1 < n && right[cur] ? cur + 1 : -1, c > 0 && right[cur - 1] ? cur - 1 : -1,
                r + 1 < n && down[cur] ? cur + n : -1, r > 0 && down[cur - n] ? cur - n : -1};
            for (int cand : candidates)
                if (cand >= 0 && cand != prev) nextCell = cand;
            // With the previous cell excluded, a path cell has one edge left to follow; none means
            // the walk cannot go on.
            if (nextCell < 0) break;
            prev = cur;
            cur = nextCell;
            path.push_back(cur);
        }
        result.paths.push_back(std::move(path));
    }
    return result;
}

// Tests the paths against the rules alone, without the sweep, and returns the first problem found
// or an empty string. Direction counts: a path running from second to first is refused.
std::string checkFlowSolution(int n, const FlowPairList& pairs, const FlowPaths& paths) {
    if (paths.size() != pairs.size())
        return std::to_string(paths.size()) + " paths for " + std::to_string(pairs.size()) + " pairs";
    std::vector<int> owner(n * n, -1);
    for (size_t k = 0; k < paths.size(); ++k) {
        const std::vector<int>& path = paths[k];
        const std::string name = "path " + std::to_string(k);
        if (path.size() < 2) return name + " is shorter than two cells";
        if (path.front() != pairs[k].first || path.back() != pairs[k].second)
            return name + " does not run from " + std::to_string(pairs[k].first) + " to " +
                   std::to_string(pairs[k].second);
        for (size_t i = 0; i < path.size(); ++i) {
            int cell = path[i];
            if (cell < 0 || cell >= n * n)
                return name + ": cell " + std::to_string(cell) + " is off the board";
            // The owner is set cell by cell, so this catches a path crossing itself as well as two
            // paths sharing a cell.
            if (owner[cell] >= 0) return name + ": cell " + std::to_string(cell) + " is used twice";
            owner[cell] = static_cast<int>(k);
            if (i > 0 && !adjacent(n, path[i - 1], cell))
                return name + ": cells " + std::to_string(path[i - 1]) + " and " + std::to_string(cell) +
                       " are not neighbours";
        }
    }
    for (int cell = 0; cell < n * n; ++cell)
        if (owner[cell] < 0) return "cell " + std::to_string(cell) + " is not covered";
    return {};
}

// Cells are joined by "-" and paths by ";", as in "0-1-2;5-6", the form parseFlowPaths reads.
std::string flowPathsToString(const FlowPaths& paths) {
    std::string out;
    for (size_t k = 0; k < paths.size(); ++k) {
        if (k) out += ';';
        for (size_t i = 0; i < paths[k].size(); ++i) {
            if (i) out += '-';
            out += std::to_string(paths[k][i]);
        }
    }
    return out;
}

bool parseFlowPaths(std::string_view text, FlowPaths& paths) {
    // The output is emptied first and filled as paths end, so a failure can leave the earlier
    // paths in it.
    paths.clear();
    std::vector<int> path;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '-' && text[i] != ';') continue;
        std::string_view field = text.substr(start, i - start);
        int value = 0;
        auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (field.empty() || field.size() > 4 || ec != std::errc() || ptr != field.data() + field.size())
            return false;
        path.push_back(value);
        // Clearing after the move gives the next path a vector known to be empty.
        if (i == text.size() || text[i] == ';') paths.push_back(std::move(path)), path.clear();
        start = i + 1;
    }
    return !paths.empty();
}
