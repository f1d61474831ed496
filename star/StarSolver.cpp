// Level-board solver: a compact copy of the board, groups of three or more, dead boards remembered.
#include "star/StarSolver.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace star {

namespace {

// Searches depth first for a series of removals that empties the board. solveLevel copies the
// layout into a flat array and starts Search::run, which rejects hopeless boards, removes one
// group at a time, lets settle() close the gaps and calls itself on the result. The path and the
// hashes of dead boards are shared by all depths of one search, and the final 1, 0 or -1 becomes
// the outcome.
constexpr int8_t kNone = -1;
using Cells = std::array<int8_t, kColumns * kRows>;  // [column * 10 + row]

// A connected area of one colour. Its column and row are those of the cell with the lowest index,
// which later serves as the tap.
struct Group {
    int size = 0;
    int column = 0, row = 0;
    std::array<bool, kColumns * kRows> member{};
};

// Mixes in the cells in index order, an empty one as 255, so both the colours and their places
// count.
uint64_t hashOf(const Cells& cells) {
    uint64_t h = 1469598103934665603ull;
    for (int8_t v : cells) h = (h ^ static_cast<uint8_t>(v)) * 1099511628211ull;
    return h;
}

// Packs stars towards row 0 and non-empty columns towards column 0. With columns 0 and 2 filled
// and 1 empty, column 2 ends up as column 1.
void settle(Cells& cells) {
    Cells out;
    out.fill(kNone);
    int to = 0;
    for (int c = 0; c < kColumns; ++c) {
        int r2 = 0;
        for (int r = 0; r < kRows; ++r)
            if (cells[c * kRows + r] != kNone) out[to * kRows + r2++] = cells[c * kRows + r];
        if (r2 > 0) ++to;
    }
    cells = out;
}

std::vector<Group> groupsOf(const Cells& cells, int minSize) {
    std::vector<Group> groups;
    std::array<bool, kColumns * kRows> seen{};
    for (int start = 0; start < kColumns * kRows; ++start) {
        if (cells[start] == kNone || seen[start]) continue;
        Group g;
        g.column = start / kRows;
        g.row = start % kRows;
        int stack[kColumns * kRows], top = 0;
        stack[top++] = start;
        // Marked when pushed, not when popped, so a cell enters the stack at most once and the
        // array of 100 cannot overflow.
        seen[start] = true;
        while (top) {
            int at = stack[--top];
            g.member[at] = true;
            ++g.size;
            int c = at / kRows, r = at % kRows;
            const int next[4][2] = {{c - 1, r}, {c + 1, r}, {c, r + 1}, {c, r - 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= kColumns || n[1] < 0 || n[1] >= kRows) continue;
                int i = n[0] * kRows + n[1];
                if (seen[i] || cells[i] != cells[start]) continue;
                seen[i] = true;
                stack[top++] = i;
            }
        }
        if (g.size >= minSize) groups.push_back(g);
    }
    return groups;
}

struct Search {
    uint64_t budget;
    uint64_t nodes = 0;
    std::unordered_set<uint64_t> dead;
    std::vector<CellRef> path;

    // 1 solved, 0 no way from here, -1 out of budget.
    int run(const Cells& cells) {
        // The count goes up before the test, so a search that runs out reports one node more than
        // its budget.
        if (++nodes > budget) return -1;
        int counts[kColourCount] = {};
        bool empty = true;
        for (int8_t v : cells)
            if (v != kNone) {
                ++counts[v];
                empty = false;
            }
        if (empty) return 1;
        // Removals never add stars, so a colour down to one or two can no longer form a group of
        // three.
        for (int n : counts)
            if (n == 1 || n == 2) return 0;
        uint64_t h = hashOf(cells);
        if (dead.count(h)) return 0;
        std::vector<Group> groups = groupsOf(cells, minGroupSize(StarMode::Level));
        // Stable, so groups of equal size stay in index order and the same board gives the same
        // search each time.
        std::stable_sort(groups.begin(), groups.end(),
                         [](const Group& a, const Group& b) { return a.size > b.size; });
        for (const Group& g : groups) {
            Cells next = cells;
            for (int i = 0; i < kColumns * kRows; ++i)
                if (g.member[i]) next[i] = kNone;
            settle(next);
            // The cell refers to the board before this removal has settled, so the taps are valid
            // only in their order.
            path.push_back({g.column, g.row});
            int found = run(next);
            // Both 1 and -1 go straight up without popping. After a 1 the path is the complete
            // solution; after a -1 solveLevel does not read it.
            if (found != 0) return found;
            path.pop_back();
        }
        // Reached only when every group led to 0. A board cut short by the budget is therefore
        // never remembered as dead.
        dead.insert(h);
        return 0;
    }
};

}  // namespace

SolveResult solveLevel(const StarLayout& layout, uint64_t nodeBudget) {
    Cells cells;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            int v = layout[c][r];
            // Values outside the colour range become empty cells, which keeps the counts index in
            // run() within bounds.
            cells[c * kRows + r] = (v >= 0 && v < kColourCount) ? static_cast<int8_t>(v) : kNone;
        }
    // Started as laid out: an empty column keeps its neighbours apart until the first removal closes it.
    Search search{nodeBudget};
    int found = search.run(cells);
    SolveResult result;
    result.nodes = search.nodes;
    if (found == 1) {
        result.outcome = SolveResult::Outcome::Solved;
        result.taps = search.path;
    } else {
        result.outcome = found == 0 ? SolveResult::Outcome::Unsolvable : SolveResult::Outcome::GaveUp;
    }
    return result;
}

}  // namespace star
