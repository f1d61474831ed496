// Exact 3 x 3 distances, the Manhattan and linear-conflict bound, and the row-by-row solver.
#include "hr/HRSolver.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "hr/HRLevelSet.h"

// Measures and solves sliding-tile boards in three ways. hrLowerBound estimates from below without
// a search, hrSolve lets Constructor build a full solution, and HR3Solver searches the 3 x 3
// positions once and then answers from its tables. Constructor slides tiles in its own cell array
// and records the steps, which hrApplySteps can replay on a board. That replay sets both slide
// budgets to 1 and stops at the first step that moves nothing, leaving the earlier steps applied.
bool hrApplySteps(HRBoard& board, const std::vector<HRStep>& steps) {
    board.horizontalDistance = 1;
    board.verticalDistance = 1;
    for (HRStep s : steps) {
        int r = kHRNothingMoved;
        switch (s) {
            case HRStep::Left:
                r = board.leftRowAdd();
                break;
            case HRStep::Right:
                r = board.rightRowAdd();
                break;
            case HRStep::Down:
                r = board.downColAdd();
                break;
            case HRStep::Up:
                r = board.upColAdd();
                break;
        }
        if (r == kHRNothingMoved) return false;
    }
    return true;
}

namespace {

// Length of the longest strictly increasing subsequence.
int longestRise(const std::vector<int>& v) {
    // tails[i] holds the smallest value that can end a rising run of i + 1 values. For 2, 0, 1 it
    // goes {2}, {0}, {0, 1}, so the answer is 2. An equal value is replaced, not appended, which
    // keeps the rise strict.
    std::vector<int> tails;
    for (int x : v) {
        auto it = std::lower_bound(tails.begin(), tails.end(), x);
        if (it == tails.end()) {
            tails.push_back(x);
        } else {
            *it = x;
        }
    }
    return int(tails.size());
}

}  // namespace

int hrLowerBound(const HRBoard& board) {
    const int n = board.size();
    std::array<int, 100> homeCol{}, homeRow{};
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            homeCol[board.homeOf(c, r)] = c;
            homeRow[board.homeOf(c, r)] = r;
        }
    }
    int h = 0;
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            const int v = board.num(c, r);
            // The empty cell is left out: a slide moves one tile by one cell and lowers the sum by
            // at most 1, which counting the 0 would break.
            if (v != 0) h += std::abs(homeCol[v] - c) + std::abs(homeRow[v] - r);
        }
    }
    // Tiles in their home line but out of order: each that must leave the line costs two more slides.
    for (int line = 0; line < n; ++line) {
        std::vector<int> inRow, inCol;
        for (int i = 0; i < n; ++i) {
            const int vr = board.num(i, line);
            if (vr != 0 && homeRow[vr] == line) inRow.push_back(homeCol[vr]);
            const int vc = board.num(line, i);
            if (vc != 0 && homeCol[vc] == line) inCol.push_back(homeRow[vc]);
        }
        // With home columns 2, 0, 1 in a row, two tiles can stay and one must step out and back,
        // which adds 2.
        h += 2 * (int(inRow.size()) - longestRise(inRow));
        h += 2 * (int(inCol.size()) - longestRise(inCol));
    }
    return h;
}

namespace {

// The constructive solver's working state: cells by index c * n + r, locks, and the steps taken.
class Constructor {
  public:
    explicit Constructor(const HRBoard& b) : n_(b.size()), board_(b) {
        for (int c = 0; c < n_; ++c) {
            for (int r = 0; r < n_; ++r) {
                cell_[idx(c, r)] = b.num(c, r);
                if (b.num(c, r) == 0) blank_ = idx(c, r);
            }
        }
    }

    bool run(std::vector<HRStep>& steps) {
        // Rows are finished from the highest index down to 2. The first n_ - 2 tiles of a row go
        // in one by one and are locked against later moves; the last two go in as a pair.
        for (int row = n_ - 1; row >= 2; --row) {
            for (int c = 0; c < n_ - 2; ++c) {
                if (!place(board_.homeOf(c, row), idx(c, row))) return false;
                locked_[idx(c, row)] = true;
            }
            std::vector<int> window;
            for (int c = n_ - 3; c < n_; ++c) {
                for (int r = row - 2; r <= row; ++r) {
                    if (!locked_[idx(c, r)]) window.push_back(idx(c, r));
                }
            }
            if (!placePair(idx(n_ - 2, row), idx(n_ - 1, row), idx(n_ - 2, row - 1), window)) return false;
        }
        // With rows 0 and 1 left, a column is a pair, solved in a window 3 columns wide. At the
        // last c, n_ - 3, that window ends exactly at the board's edge.
        for (int c = 0; c < n_ - 2; ++c) {
            std::vector<int> window;
            for (int wc = c; wc < c + 3; ++wc) {
                window.push_back(idx(wc, 0));
                window.push_back(idx(wc, 1));
            }
            if (!placePair(idx(c, 0), idx(c, 1), idx(c + 1, 0), window)) return false;
        }
        // The last 2 x 2 block: turn the empty cell around it until solved.
        if (!moveBlank(idx(n_ - 1, 0), -1)) return false;
        const std::array<int, 4> ring{idx(n_ - 1, 1), idx(n_ - 2, 1), idx(n_ - 2, 0), idx(n_ - 1, 0)};
        // The empty cell starts at ring[3]. A full turn of 4 steps shifts the three tiles one
        // place round, so 12 steps pass through their three cyclic orders and return to the first;
        // more turns would just repeat them.
        for (int i = 0; i < 12 && !solved(); ++i) stepTo(ring[i % 4]);
        if (!solved()) return false;
        steps = steps_;
        return true;
    }

  private:
    int idx(int c, int r) const { return c * n_ + r; }
    int col(int i) const { return i / n_; }
    int row(int i) const { return i % n_; }

    bool solved() const {
        for (int c = 0; c < n_; ++c) {
            for (int r = 0; r < n_; ++r) {
                if (cell_[idx(c, r)] != board_.homeOf(c, r)) return false;
            }
        }
        return true;
    }

    template <class F>
    void forNeighbours(int i, F&& f) const {
        const int c = col(i), r = row(i);
        if (c > 0) f(i - n_);
        if (c < n_ - 1) f(i + n_);
        if (r > 0) f(i - 1);
        if (r < n_ - 1) f(i + 1);
    }

    // The empty cell swaps with its neighbour `to`.
    void stepTo(int to) {
        // `to` must be a neighbour of the empty cell. The step is named after the tile, which
        // moves the opposite way: when the empty cell goes to the next higher column, the tile
        // slides Left.
        const int dc = col(to) - col(blank_), dr = row(to) - row(blank_);
        steps_.push_back(dc == 1    ? HRStep::Left
                         : dc == -1 ? HRStep::Right
                         : dr == 1  ? HRStep::Down
                                    : HRStep::Up);
        cell_[blank_] = cell_[to];
        cell_[to] = 0;
        blank_ = to;
    }

    // Moves the empty cell to `target` without crossing locked cells or the cell `avoid`.
    bool moveBlank(int target, int avoid) {
        if (blank_ == target) return true;
        // from serves as the visited mark and as the link back, with -1 for cells not reached. An
        // avoid of -1 excludes no cell. On failure no step has been taken.
        std::array<int, 100> from;
        from.fill(-1);
        std::array<int, 100> queue{};
        int head = 0, tail = 0;
        queue[tail++] = blank_;
        from[blank_] = blank_;
        while (head < tail && from[target] < 0) {
            const int at = queue[head++];
            forNeighbours(at, [&](int nb) {
                if (from[nb] >= 0 || locked_[nb] || nb == avoid) return;
                from[nb] = at;
                queue[tail++] = nb;
            });
        }
        if (from[target] < 0) return false;
        std::vector<int> path;
        // The links lead back from the target, so the path is collected first and replayed in
        // reverse. stepTo changes blank_, which ends this loop, so the two cannot be merged.
        for (int at = target; at != blank_; at = from[at]) path.push_back(at);
        for (auto it = path.rbegin(); it != path.rend(); ++it) stepTo(*it);
        return true;
    }

    int find(int value) const {
        for (int i = 0; i < n_ * n_; ++i) {
            if (cell_[i] == value) return i;
        }
        return -1;
    }

    // Brings tile `value` to cell `target` without touching locked cells.
    bool place(int value, int target) {
        int at = find(value);
        // In each round the empty cell goes to the next cell of the tile's path and then swaps
        // with the tile. Locking the target is left to the caller.
        while (at != target) {
            // Next cell on a shortest free path of the tile.
            std::array<int, 100> from;
            from.fill(-1);
            std::array<int, 100> queue{};
            int head = 0, tail = 0;
            // Searching from the target towards the tile makes from[at] the tile's next cell
            // directly.
            queue[tail++] = target;
            from[target] = target;
            while (head < tail && from[at] < 0) {
                const int p = queue[head++];
                forNeighbours(p, [&](int nb) {
                    if (from[nb] >= 0 || locked_[nb]) return;
                    from[nb] = p;
                    queue[tail++] = nb;
                });
            }
            if (from[at] < 0) return false;
            const int next = from[at];
            // The empty cell must go round the tile, as passing through it would push it off its
            // path. If there is no way round, the pair search takes over from the present state.
            if (!moveBlank(next, at)) return placeBySearch(value, target);
            stepTo(at);
            at = next;
        }
        return true;
    }

    // Search over (tile cell, empty cell) pairs, for tight corners where the greedy walk gets stuck.
    bool placeBySearch(int value, int target) {
        const int cells = n_ * n_;
        // A state is tile * cells + empty cell. On a 3 x 3 board with the tile at 4 and the empty
        // cell at 1 it is 37; moving the empty cell to 4 puts the tile at 1, giving 13.
        const int start = find(value) * cells + blank_;
        std::vector<int> from(size_t(cells) * size_t(cells), -1);
        std::vector<int> queue{start};
        from[start] = start;
        int goal = -1;
        for (size_t head = 0; head < queue.size() && goal < 0; ++head) {
            const int s = queue[head];
            const int t = s / cells, b = s % cells;
            forNeighbours(b, [&](int nb) {
                if (locked_[nb]) return;
                const int ns = (nb == t ? b : t) * cells + nb;
                if (from[ns] >= 0) return;
                from[ns] = s;
                queue.push_back(ns);
                if (ns / cells == target && goal < 0) goal = ns;
            });
        }
        if (goal < 0) return false;
        std::vector<int> path;
        for (int s = goal; s != start; s = from[s]) path.push_back(s % cells);
        for (auto it = path.rbegin(); it != path.rend(); ++it) stepTo(*it);
        return true;
    }

    // Places the last two tiles of a line, whose homes are `first` and `second`. Both tiles and the
    // empty cell are first brought into `window` (a 2-connected block of free cells around the two
    // homes, `beside` one of its cells next to `first`), then a search over the three positions inside
    // the window finishes: placing them one by one can leave the second tile stuck in a dead end.
    bool placePair(int first, int second, int beside, const std::vector<int>& window) {
        const int a = board_.homeOf(col(first), row(first));
        const int b = board_.homeOf(col(second), row(second));
        if (cell_[first] != a || cell_[second] != b) {
            auto inWindow = [&](int i) { return std::find(window.begin(), window.end(), i) != window.end(); };
            // Tile b is parked on a's home, which puts it inside the window. Locking that cell
            // while a is fetched keeps b there.
            if (!place(b, first)) return false;
            if (!inWindow(find(a))) {
                locked_[first] = true;
                const bool placed = place(a, beside);
                locked_[first] = false;
                if (!placed) return false;
            }
            if (!inWindow(blank_)) {
                // Into any window cell the empty cell can reach without pushing either tile.
                const int pa = find(a), pb = find(b);
                // The temporary locks stop the empty cell from shifting either tile on its way in.
                // A failed moveBlank changes nothing, so the next window cell is tried from the
                // same state.
                locked_[pa] = locked_[pb] = true;
                bool moved = false;
                for (int i : window) {
                    if (i != pa && i != pb && !locked_[i] && moveBlank(i, -1)) {
                        moved = true;
                        break;
                    }
                }
                locked_[pa] = locked_[pb] = false;
                if (!moved) return false;
            }
            if (!searchPair(a, b, first, second, window)) return false;
        }
        // These locks stay on for the rest of the run, so later placements go round the pair.
        locked_[first] = locked_[second] = true;
        return true;
    }

    // Search over (tile a, tile b, empty cell) positions inside the window.
    bool searchPair(int a, int b, int goalA, int goalB, const std::vector<int>& window) {
        // Both tiles and the empty cell must be inside the window, as local is -1 elsewhere. The
        // other tiles are not tracked and may end up shuffled, which keeps the states to w cubed:
        // 512 for 8 cells.
        const int w = int(window.size());
        std::array<int, 100> local;
        local.fill(-1);
        for (int i = 0; i < w; ++i) local[window[i]] = i;
        // The code has three base-w digits. With w = 8, positions 2, 5 and 1 give (2 * 8 + 5) * 8
        // + 1 = 169, and 169 / 64, 169 / 8 % 8 and 169 % 8 give them back.
        auto code = [w](int pa, int pb, int pe) { return (pa * w + pb) * w + pe; };
        const int start = code(local[find(a)], local[find(b)], local[blank_]);
        std::vector<int> from(size_t(w) * w * w, -1);
        std::vector<int> queue{start};
        from[start] = start;
        const int ga = local[goalA], gb = local[goalB];
        int goal = start / w == ga * w + gb ? start : -1;
        for (size_t head = 0; head < queue.size() && goal < 0; ++head) {
            const int s = queue[head];
            const int pe = s % w, pb = (s / w) % w, pa = s / (w * w);
            forNeighbours(window[pe], [&](int nbCell) {
                const int nb = local[nbCell];
                if (nb < 0 || locked_[nbCell] || goal >= 0) return;
                const int na = nb == pa ? pe : pa;
                const int nbb = nb == pb ? pe : pb;
                const int ns = code(na, nbb, nb);
                if (from[ns] >= 0) return;
                from[ns] = s;
                queue.push_back(ns);
                if (na == ga && nbb == gb) goal = ns;
            });
        }
        if (goal < 0) return false;
        std::vector<int> path;
        for (int s = goal; s != start; s = from[s]) path.push_back(window[s % w]);
        for (auto it = path.rbegin(); it != path.rend(); ++it) stepTo(*it);
        return true;
    }

    int n_;
    HRBoard board_;
    std::array<int, 100> cell_{};
    std::array<bool, 100> locked_{};
    int blank_ = 0;
    std::vector<HRStep> steps_;
};

constexpr int kFact9 = 362880;

// Reads the permutation as a mixed-base number whose digit i counts the later values smaller than
// p[i]. The order 0 to 8 gives 0, swapping its last two gives 1, and the reverse order gives
// 362879. p must hold 0 to 8 once each.
uint32_t rank9(const std::array<int, 9>& p) {
    uint32_t rank = 0;
    for (int i = 0; i < 9; ++i) {
        int smaller = 0;
        for (int j = i + 1; j < 9; ++j) smaller += p[j] < p[i];
        rank = rank * uint32_t(9 - i) + uint32_t(smaller);
    }
    return rank;
}

// Undoes rank9. The digits are peeled off from the last, whose base is 1; then digit k picks the
// unused value with k smaller unused ones. Rank 1 has digit 1 at position 7, so 8 comes before 7.
std::array<int, 9> unrank9(uint32_t rank) {
    std::array<int, 9> digits{};
    for (int i = 8; i >= 0; --i) {
        digits[i] = int(rank % uint32_t(9 - i));
        rank /= uint32_t(9 - i);
    }
    std::array<int, 9> p{};
    std::array<bool, 9> used{};
    for (int i = 0; i < 9; ++i) {
        int k = digits[i];
        for (int v = 0; v < 9; ++v) {
            if (used[v]) continue;
            if (k-- == 0) {
                p[i] = v;
                used[v] = true;
                break;
            }
        }
    }
    return p;
}

// Cells run column by column, as in Constructor::idx: index 5 is column 1, row 2.
std::array<int, 9> cellsOf(const HRBoard& b) {
    std::array<int, 9> p{};
    for (int k = 0; k < 9; ++k) p[k] = b.num(k / 3, k % 3);
    return p;
}

}  // namespace

// The solver works on copies, so board stays as it was. On success steps is replaced, not
// extended; on false it is left alone.
bool hrSolve(const HRBoard& board, std::vector<HRStep>& steps) {
    if (!hrSolvable(board)) return false;
    Constructor c(board);
    return c.run(steps);
}

// order_ is both the search queue and the list of positions by distance. Positions leave the queue
// in rising distance, so an entry of dist_ is final when first set. Slides reach half of the 9!
// orders, hence the reserve; the others keep -1.
HR3Solver::HR3Solver() : dist_(kFact9, -1) {
    const std::array<int, 9> solved = cellsOf(HRBoard(3));
    const uint32_t start = rank9(solved);
    dist_[start] = 0;
    order_.reserve(kFact9 / 2);
    order_.push_back(start);
    layerStart_.push_back(0);
    for (size_t head = 0; head < order_.size(); ++head) {
        const uint32_t s = order_[head];
        const int d = dist_[s];
        // The first position of a new distance opens its layer: at distance 1 the size is still 1,
        // so the current index is added.
        if (size_t(d) + 1 > layerStart_.size()) layerStart_.push_back(head);
        std::array<int, 9> p = unrank9(s);
        const int e = int(std::find(p.begin(), p.end(), 0) - p.begin());
        const int c = e / 3, r = e % 3;
        const std::array<std::array<int, 2>, 4> moves{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
        for (auto [dc, dr] : moves) {
            const int nc = c + dc, nr = r + dr;
            if (nc < 0 || nc > 2 || nr < 0 || nr > 2) continue;
            const int o = nc * 3 + nr;
            std::swap(p[e], p[o]);
            const uint32_t ns = rank9(p);
            if (dist_[ns] < 0) {
                dist_[ns] = int8_t(d + 1);
                order_.push_back(ns);
            }
            std::swap(p[e], p[o]);
        }
    }
    // The closing entry gives the last layer an end for boardsAt, and is why maxDistance subtracts
    // 2.
    layerStart_.push_back(order_.size());
}

// The values are checked before the lookup because rank9 needs a permutation of 0 to 8; a repeated
// or outside value gives -1.
int HR3Solver::distance(const HRBoard& board) const {
    if (board.size() != 3) return -1;
    std::array<int, 9> p = cellsOf(board);
    std::array<bool, 9> seen{};
    for (int v : p) {
        if (v < 0 || v > 8 || seen[v]) return -1;
        seen[v] = true;
    }
    return dist_[rank9(p)];
}

std::vector<HRBoard> HR3Solver::boardsAt(int d) const {
    std::vector<HRBoard> out;
    // A distance outside 0 to maxDistance gives an empty list, which also keeps the index d + 1 in
    // range.
    if (d < 0 || d > maxDistance()) return out;
    for (size_t i = layerStart_[d]; i < layerStart_[d + 1]; ++i) {
        const std::array<int, 9> p = unrank9(order_[i]);
        HRBoard b(3);
        for (int k = 0; k < 9; ++k) b.setNum(k / 3, k % 3, p[k]);
        out.push_back(b);
    }
    return out;
}
