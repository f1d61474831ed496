// Authoring line-connecting levels: a random path through every cell, cut into pieces, kept when unique.
#include "tools/flowgen/FlowGenerator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <thread>

#include "common/Rand48.h"

namespace {

// A path through every cell: starts as rows walked in turn and is mixed by backbite moves (the end
// steps to a neighbour on the path and the part after that neighbour is reversed).
class HamiltonPath {
  public:
    explicit HamiltonPath(int n) : n_(n), path_(n * n), where_(n * n) {
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) path_[r * n + c] = r * n + (r % 2 ? n - 1 - c : c);
        reindex();
    }

    void mix(ph::Rand48& rng, int moves) {
        for (int i = 0; i < moves; ++i) {
            if (rng.below(2)) {
                std::reverse(path_.begin(), path_.end());
                reindex();
            }
            backbite(rng);
        }
    }

    const std::vector<int>& cells() const { return path_; }

  private:
    void reindex() {
        for (size_t i = 0; i < path_.size(); ++i) where_[path_[i]] = static_cast<int>(i);
    }

    void backbite(ph::Rand48& rng) {
        const int last = static_cast<int>(path_.size()) - 1;
        const int end = path_[last], r = end / n_, c = end % n_;
        int v = -1;
        switch (rng.below(4)) {
            case 0:
                v = r > 0 ? end - n_ : -1;
                break;
            case 1:
                v = r + 1 < n_ ? end + n_ : -1;
                break;
            case 2:
                v = c > 0 ? end - 1 : -1;
                break;
            default:
                v = c + 1 < n_ ? end + 1 : -1;
                break;
        }
        if (v < 0 || where_[v] == last - 1) return;
        std::reverse(path_.begin() + where_[v] + 1, path_.end());
        for (int i = where_[v] + 1; i <= last; ++i) where_[path_[i]] = i;
    }

    int n_;
    std::vector<int> path_;
    std::vector<int> where_;
};

// Lengths of `parts` pieces, each at least `least`, adding up to `total`, uniform over all such splits.
std::vector<int> splitLengths(int total, int parts, int least, ph::Rand48& rng) {
    const int spare = total - parts * least;
    // Choose parts - 1 bars among spare + parts - 1 places; the gaps are the extra lengths.
    std::vector<int> places(spare + parts - 1);
    std::iota(places.begin(), places.end(), 0);
    for (int i = 0; i < parts - 1; ++i)
        std::swap(places[i], places[i + rng.below(static_cast<int>(places.size()) - i)]);
    std::vector<int> bars(places.begin(), places.begin() + (parts - 1));
    std::sort(bars.begin(), bars.end());
    std::vector<int> lengths;
    int prev = -1;
    for (int bar : bars) {
        lengths.push_back(least + bar - prev - 1);
        prev = bar;
    }
    lengths.push_back(least + spare + parts - 2 - prev);
    return lengths;
}

const std::vector<FlowTableEntry> kQuotedRows = {
    {"level0_1", "13,11;21,24;19,20;8,6;10,14"},
    {"level0_20", "23,3;12,15;24,4;7,10;6,16"},
    {"level0_21", "25,22;7,19;11,23;17,20;10,14"},
    {"level0_41", "12,8;41,28;11,9;5,34;27,6;24,18"},
    {"level0_61", "1,60;14,25;20,22;42,6;45,39;54,12"},
    {"level0_81", "34,76;58,53;51,49;80,77;40,50;25,13;59,44;24,66;65,12"},
    {"level3_14", "18,16;12,5;0,13;3,10"},
    {"level3_100", "45,64;10,66;24,76;25,13;69,22;67,33;68,60"},
};

}  // namespace

int flowMinPairs(int n) {
    switch (n) {
        case 5:
        case 6:
            return 3;
        case 7:
            return 4;
        case 8:
            return 5;
        default:
            return 6;
    }
}

int flowMaxPairs(int n) {
    switch (n) {
        case 5:
        case 6:
            return 6;
        case 7:
            return 8;
        default:
            return 9;
    }
}

const std::vector<FlowTableEntry>& flowQuotedRows() {
    return kQuotedRows;
}

namespace {

// Moves one end of a path to a neighbouring cell. Inside the same path this is a backbite (the path's
// cells stay, its ends change); on another path, the part of that path beyond the touched cell joins this
// one. Every path keeps at least three cells. Returns false when the move does not apply.
bool moveEnd(int n, FlowPaths& paths, std::vector<int>& owner, ph::Rand48& rng) {
    const int k = rng.below(static_cast<int>(paths.size()));
    std::vector<int>& path = paths[k];
    if (rng.below(2)) std::reverse(path.begin(), path.end());
    const int end = path.back(), r = end / n, c = end % n;
    const int dir = rng.below(4);
    const int x = dir == 0   ? (r > 0 ? end - n : -1)
                  : dir == 1 ? (r + 1 < n ? end + n : -1)
                  : dir == 2 ? (c > 0 ? end - 1 : -1)
                             : (c + 1 < n ? end + 1 : -1);
    if (x < 0) return false;
    if (owner[x] == k) {
        auto at = std::find(path.begin(), path.end(), x);
        if (at + 1 == path.end() - 1 || at + 1 == path.end()) return false;
        std::reverse(at + 1, path.end());
        return true;
    }
    const int j = owner[x];
    std::vector<int>& other = paths[j];
    if (rng.below(2)) std::reverse(other.begin(), other.end());
    auto at = std::find(other.begin(), other.end(), x);
    const size_t kept = static_cast<size_t>(at - other.begin());
    if (kept < 3 && kept != 0) return false;
    if (kept == 0) return false;  // the whole path would go; the count of pairs is fixed
    for (auto it = at; it != other.end(); ++it) {
        path.push_back(*it);
        owner[*it] = k;
    }
    other.erase(at, other.end());
    return true;
}

FlowPairList pairsOf(const FlowPaths& paths) {
    FlowPairList list;
    for (const auto& path : paths) list.push_back({path.front(), path.back()});
    return list;
}

}  // namespace

namespace {

struct Covering {
    FlowPaths paths;
    uint64_t count = 0;
};

constexpr uint64_t kCountCap = 100000;

// One annealing run from a fresh path through every cell, cut into `pairs` pieces of three cells or more.
// It works on the logarithm of the number of coverings the pairs allow: a move that does not raise it
// is kept, one that does is kept now and then, less often as the run goes on.
Covering anneal(int n, int pairs, ph::Rand48& rng, int steps) {
    HamiltonPath walk(n);
    walk.mix(rng, 8 * n * n);
    std::vector<int> lengths = splitLengths(n * n, pairs, 3, rng);
    Covering cur;
    std::vector<int> owner(n * n);
    auto from = walk.cells().begin();
    for (int length : lengths) {
        for (int i = 0; i < length; ++i) owner[from[i]] = static_cast<int>(cur.paths.size());
        cur.paths.emplace_back(from, from + length);
        from += length;
    }
    cur.count = solveFlow(n, pairsOf(cur.paths), kCountCap).solutions;
    Covering best = cur;
    for (int step = 0; step < steps && best.count > 1; ++step) {
        FlowPaths trial = cur.paths;
        std::vector<int> trialOwner = owner;
        if (!moveEnd(n, trial, trialOwner, rng)) continue;
        FlowSolveResult solved = solveFlow(n, pairsOf(trial), kCountCap);
        if (!solved.complete || solved.solutions == 0) continue;
        const double temperature = 0.4 * (1.0 - 0.9 * step / steps);
        const double rise =
            std::log(static_cast<double>(solved.solutions)) - std::log(static_cast<double>(cur.count));
        if (rise <= 0 || rng.drand() < std::exp(-rise / temperature)) {
            cur.paths = std::move(trial);
            owner = std::move(trialOwner);
            cur.count = solved.solutions;
            if (cur.count < best.count) best = cur;
        }
    }
    return best;
}

}  // namespace

FlowLevel generateFlowLevel(int n, int pairs, uint64_t seed, int steps) {
    ph::Rand48 rng(seed);
    Covering best;
    for (int round = 0; round < 3 && best.count != 1; ++round) {
        Covering run = anneal(n, pairs, rng, steps);
        if (best.paths.empty() || run.count < best.count) best = std::move(run);
    }
    // Colours in random order, each pair written from a random end.
    FlowPaths& paths = best.paths;
    for (int i = static_cast<int>(paths.size()) - 1; i > 0; --i) std::swap(paths[i], paths[rng.below(i + 1)]);
    for (auto& path : paths)
        if (rng.below(2)) std::reverse(path.begin(), path.end());
    FlowLevel level;
    level.size = n;
    level.pairs = pairsOf(paths);
    level.solution = paths;
    level.solutions = static_cast<int>(std::min<uint64_t>(best.count, 2));
    return level;
}

int flowPairsForLevel(int n, int levelNo) {
    // Ten-level cycles that keep to the top of each size's range, where unique levels are common, and
    // visit its lowest count once per cycle.
    static const int kCycles[5][10] = {{4, 5, 6, 5, 3, 4, 5, 6, 4, 5},
                                       {5, 6, 4, 5, 6, 5, 3, 6, 5, 4},
                                       {6, 7, 8, 6, 7, 5, 8, 7, 4, 6},
                                       {7, 8, 9, 7, 8, 6, 9, 8, 5, 7},
                                       {8, 9, 7, 8, 9, 8, 6, 9, 8, 7}};
    return kCycles[n - 5][(levelNo - 1) % 10];
}

std::vector<FlowLevel> generateFlowTable(uint64_t seed, int steps, int jobs) {
    std::vector<FlowLevel> levels;
    for (int g = 0; g < kFlowGroups; ++g) {
        for (int t = 1; t <= kFlowTablesPerGroup; ++t) {
            if (!isFlowTableKey(g, t)) continue;
            FlowLevel level;
            level.key = flowLevelKey(g, t);
            level.size = flowBoardSize(t);
            levels.push_back(std::move(level));
        }
    }
    // Each level has its own seed, so the table does not depend on how the work is shared out.
    std::atomic<size_t> nextLevel{0};
    auto work = [&] {
        for (size_t i = nextLevel++; i < levels.size(); i = nextLevel++) {
            FlowLevel& level = levels[i];
            int g = 0, t = 0;
            parseFlowLevelKey(level.key, g, t);
            const int n = level.size;
            auto quoted = std::find_if(kQuotedRows.begin(), kQuotedRows.end(),
                                       [&](const FlowTableEntry& e) { return e.key == level.key; });
            if (quoted != kQuotedRows.end()) {
                level.pairs = stringToIntarry(quoted->value);
                FlowSolveResult solved = solveFlow(n, level.pairs, 2);
                level.solution = solved.paths;
                level.solutions = static_cast<int>(solved.solutions);
                level.quoted = true;
                continue;
            }
            const int levelNo = g * 20 + (t - 1) % 20 + 1;
            std::string key = std::move(level.key);
            level = generateFlowLevel(n, flowPairsForLevel(n, levelNo),
                                      seed * 1000003u + static_cast<uint64_t>(g * 100 + t), steps);
            level.key = std::move(key);
        }
    };
    std::vector<std::thread> threads;
    for (int j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
    return levels;
}

std::string flowLevelsText(const std::vector<FlowLevel>& levels) {
    std::string out;
    for (const FlowLevel& level : levels) out += level.key + " " + flowPairsToString(level.pairs) + "\n";
    return out;
}

std::string flowSolutionsText(const std::vector<FlowLevel>& levels) {
    std::string out;
    for (const FlowLevel& level : levels)
        out += level.key + " " + std::to_string(level.solutions) + " " + flowPathsToString(level.solution) +
               "\n";
    return out;
}
