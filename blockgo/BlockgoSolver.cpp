// Breadth-first search over block escape positions.
#include "blockgo/BlockgoSolver.h"

#include <algorithm>

namespace blockgo {

namespace {
// Finds a shortest series of slides that brings the boss to the exit. The constructor turns the
// board into bit masks on a 6 by 6 grid and packs the place of each movable piece into one 64-bit
// state. The search then expands states in the order they were found, and StateTable hands each
// new one the next index, which also addresses its parent and the move that led to it. This
// constant marks a free slot; no searchable state equals it, since 21 pieces fill only 63 bits.
constexpr uint64_t kEmpty = ~uint64_t{0};

// Spreads high bits into the low ones, because the table picks a slot from the low bits alone;
// otherwise states that differ only in late pieces would start at the same slot.
uint64_t mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}
}  // namespace

void StateTable::clear() {
    // Keeps the room already made, so a table used again and again allocates once.
    if (keys_.empty()) keys_.resize(1024);
    slots_.resize(keys_.size());
    // Wiping the keys is enough: an entry of slots_ is read only where its key is present.
    std::fill(keys_.begin(), keys_.end(), kEmpty);
    states_.clear();
}

void StateTable::grow() {
    std::vector<uint64_t> keys(keys_.size() * 2, kEmpty);
    std::vector<uint32_t> slots(keys.size(), 0);
    // The size starts at 1024 and only doubles, so it stays a power of two and size - 1 works as a
    // mask.
    const size_t mask = keys.size() - 1;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == kEmpty) continue;
        // A wider mask changes where a key belongs, so each is placed anew; its index travels with
        // it and stays valid.
        size_t h = mix(keys_[i]) & mask;
        while (keys[h] != kEmpty) h = (h + 1) & mask;
        keys[h] = keys_[i];
        slots[h] = slots_[i];
    }
    keys_.swap(keys);
    slots_.swap(slots);
}

uint32_t StateTable::insert(uint64_t state, bool& added) {
    // Keeps the table at most half full: 512 states fit in 1024 slots and the next insert doubles
    // it first. The probe loops here and in find need a free slot to end on.
    if ((states_.size() + 1) * 2 > keys_.size()) grow();
    const size_t mask = keys_.size() - 1;
    size_t h = mix(state) & mask;
    while (keys_[h] != kEmpty) {
        if (keys_[h] == state) {
            added = false;
            return slots_[h];
        }
        h = (h + 1) & mask;
    }
    keys_[h] = state;
    slots_[h] = static_cast<uint32_t>(states_.size());
    states_.push_back(state);
    added = true;
    return slots_[h];
}

int64_t StateTable::find(uint64_t state) const {
    const size_t mask = keys_.size() - 1;
    for (size_t h = mix(state) & mask; keys_[h] != kEmpty; h = (h + 1) & mask)
        if (keys_[h] == state) return slots_[h];
    return -1;
}

BlockgoSolver::BlockgoSolver(const BlockgoBoard& board) : board_(board) {
    const auto& pieces = board.pieces();
    auto cellMask = [](int row, int col, int w, int h) {
        uint64_t m = 0;
        // A piece at row 2, column 1, two wide and one high sets bits 13 and 14.
        for (int j = 0; j < h; ++j)
            for (int k = 0; k < w; ++k) m |= uint64_t{1} << ((row + j) * 6 + col + k);
        return m;
    };
    const int boss = board.bossIndex();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const BlockgoPiece& p = pieces[i];
        const bool h = Role::slidesHorizontally(p.type);
        if (!h && !Role::slidesVertically(p.type)) {
            fixed_ |= cellMask(p.row, p.col, p.width, p.height);
            continue;
        }
        // The boss is remembered by its slot among the movable pieces, which is what posOf
        // expects, not by its piece index.
        if (static_cast<int>(i) == boss) bossSlot_ = static_cast<int>(movable_.size());
        movable_.push_back(static_cast<int>(i));
        horizontal_.push_back(h);
        length_.push_back(h ? p.width : p.height);
        std::array<uint64_t, 6> masks{};
        // A piece of length 2 gets masks for places 0 to 4; place 5 would stick out and stays
        // zero.
        for (int at = 0; at + length_.back() <= 6; ++at)
            masks[at] = h ? cellMask(p.row, at, p.width, p.height) : cellMask(at, p.col, p.width, p.height);
        masks_.push_back(masks);
        // The third movable piece standing at column 4 adds 4 << 6, that is 256.
        start_ |= uint64_t(h ? p.col : p.row) << (3 * (movable_.size() - 1));
    }
    searchable_ = bossSlot_ >= 0 && movable_.size() <= 21;
    // The boss slides along its row only, so in another row than the exit's bossGoal_ stays -1 and
    // solve gives up at once.
    if (searchable_ && pieces[boss].row == board.exitRow()) bossGoal_ = board.exitCol();
}

uint64_t BlockgoSolver::cellsOf(uint64_t state) const {
    uint64_t cells = fixed_;
    for (size_t m = 0; m < movable_.size(); ++m) cells |= masks_[m][posOf(state, static_cast<int>(m))];
    return cells;
}

bool BlockgoSolver::isGoal(uint64_t state) const {
    return bossSlot_ >= 0 && posOf(state, bossSlot_) == bossGoal_;
}

BlockgoBoard BlockgoSolver::boardOf(uint64_t state) const {
    std::vector<BlockgoPiece> pieces = board_.pieces();
    for (size_t m = 0; m < movable_.size(); ++m) {
        // Changes a copy of the pieces, and only along each one's axis; fixed pieces keep their
        // places.
        BlockgoPiece& p = pieces[movable_[m]];
        (horizontal_[m] ? p.col : p.row) = posOf(state, static_cast<int>(m));
    }
    return BlockgoBoard(std::move(pieces), board_.exitRow(), board_.exitCol());
}

std::optional<BlockgoSolver::Solution> BlockgoSolver::solve(size_t maxStates) const {
    if (!searchable_ || bossGoal_ < 0) return std::nullopt;
    StateTable seen;
    std::vector<uint32_t> parent;
    std::vector<Move> via;
    bool added = false;
    seen.insert(start_, added);
    // Index 0 is the start and its own parent, which is where the walk back stops. A start that is
    // already a goal gives an empty path.
    parent.push_back(0);
    via.push_back({});
    int64_t goal = isGoal(start_) ? 0 : -1;
    // The table doubles as the queue: states added during the loop are reached later, in order of
    // distance. The limit is tested between expansions, so the last one may overshoot it.
    for (size_t next = 0; goal < 0 && next < seen.size() && seen.size() <= maxStates; ++next) {
        forEachMove(seen.at(next), [&](const Move& move, uint64_t to) {
            // forEachMove cannot be stopped from here, so the remaining moves are passed over once
            // a goal is known.
            if (goal >= 0) return;
            const uint32_t index = seen.insert(to, added);
            if (!added) return;
            // Both lists must grow exactly when the table does, so that entry i of each belongs to
            // state i.
            parent.push_back(static_cast<uint32_t>(next));
            via.push_back(move);
            if (isGoal(to)) goal = index;
        });
    }
    if (goal < 0) return std::nullopt;
    Solution solution;
    // Collects the moves from the goal backwards, hence the reversal afterwards.
    for (int64_t at = goal; at != 0; at = parent[at]) solution.path.push_back(via[at]);
    std::reverse(solution.path.begin(), solution.path.end());
    solution.moves = static_cast<int>(solution.path.size());
    return solution;
}

}  // namespace blockgo
