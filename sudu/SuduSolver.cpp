// A bitmask Sudoku solver with most-constrained-cell-first search.
#include "sudu/SuduSolver.h"

#include <array>
#include <bit>
#include <cstdint>

namespace {

class Search {
  public:
    Search(const SuduShape& s, std::span<const int> grid) : s_(s), full_((1u << s.n) - 1) {
        const int boxesPerColumnBand = s.n / s.boxRows;
        for (int c = 0; c < s.n; ++c) {
            for (int r = 0; r < s.n; ++r) {
                const int k = s.index(c, r);
                col_[k] = static_cast<uint8_t>(c);
                row_[k] = static_cast<uint8_t>(r);
                box_[k] = static_cast<uint8_t>(c / s.boxCols * boxesPerColumnBand + r / s.boxRows);
            }
        }
        ok_ = static_cast<int>(grid.size()) == s.cellCount();
        for (int k = 0; ok_ && k < s.cellCount(); ++k) {
            const int v = grid[k];
            if (v == 0) continue;
            if (v < 0 || v > s.n || !(candidates(k) & bit(v))) {
                ok_ = false;
            } else {
                place(k, v);
            }
        }
    }

    bool ok() const { return ok_; }

    // Depth-first search; `onSolution` returns false to stop.
    template <class OnSolution>
    bool run(const SuduDigitOrder* order, OnSolution& onSolution) {
        int best = -1;
        int bestCount = 99;
        uint32_t bestMask = 0;
        for (int k = 0; k < s_.cellCount(); ++k) {
            if (grid_[k] != 0) continue;
            const uint32_t m = candidates(k);
            const int count = std::popcount(m);
            if (count == 0) return true;
            if (count < bestCount) {
                best = k;
                bestCount = count;
                bestMask = m;
                if (count == 1) break;
            }
        }
        if (best < 0) return onSolution(grid_);
        std::array<int, kSuduMaxSize> digits{};
        int count = 0;
        for (int d = 1; d <= s_.n; ++d) {
            if (bestMask & bit(d)) digits[count++] = d;
        }
        if (order && *order) (*order)(digits.data(), count);
        for (int i = 0; i < count; ++i) {
            place(best, digits[i]);
            const bool more = run(order, onSolution);
            unplace(best, digits[i]);
            if (!more) return false;
        }
        return true;
    }

  private:
    static uint32_t bit(int d) { return 1u << (d - 1); }

    bool onDiag(int k) const { return s_.diagonals && col_[k] == row_[k]; }
    bool onAnti(int k) const { return s_.diagonals && col_[k] + row_[k] == s_.n - 1; }

    uint32_t candidates(int k) const {
        uint32_t used = colUsed_[col_[k]] | rowUsed_[row_[k]] | boxUsed_[box_[k]];
        if (onDiag(k)) used |= diagUsed_;
        if (onAnti(k)) used |= antiUsed_;
        return full_ & ~used;
    }

    void place(int k, int d) {
        grid_[k] = d;
        toggle(k, d);
    }
    void unplace(int k, int d) {
        grid_[k] = 0;
        toggle(k, d);
    }
    void toggle(int k, int d) {
        const uint32_t b = bit(d);
        colUsed_[col_[k]] ^= b;
        rowUsed_[row_[k]] ^= b;
        boxUsed_[box_[k]] ^= b;
        if (onDiag(k)) diagUsed_ ^= b;
        if (onAnti(k)) antiUsed_ ^= b;
    }

    SuduShape s_;
    uint32_t full_;
    bool ok_ = true;
    std::array<int, kSuduMaxCells> grid_{};
    std::array<uint8_t, kSuduMaxCells> col_{}, row_{}, box_{};
    std::array<uint32_t, kSuduMaxSize> colUsed_{}, rowUsed_{}, boxUsed_{};
    uint32_t diagUsed_ = 0, antiUsed_ = 0;
};

}  // namespace

int suduCountSolutions(const SuduShape& shape, std::span<const int> grid, int limit,
                       std::vector<int>* first) {
    Search search(shape, grid);
    if (!search.ok() || limit <= 0) return 0;
    int found = 0;
    auto onSolution = [&](const std::array<int, kSuduMaxCells>& g) {
        if (found == 0 && first) first->assign(g.begin(), g.begin() + shape.cellCount());
        return ++found < limit;
    };
    search.run(nullptr, onSolution);
    return found;
}

bool suduFill(const SuduShape& shape, std::vector<int>& grid, const SuduDigitOrder& order) {
    Search search(shape, grid);
    if (!search.ok()) return false;
    bool filled = false;
    auto onSolution = [&](const std::array<int, kSuduMaxCells>& g) {
        grid.assign(g.begin(), g.begin() + shape.cellCount());
        filled = true;
        return false;
    };
    search.run(&order, onSolution);
    return filled;
}
