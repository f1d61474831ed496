// blockgogen: authors the block escape roles and 200 levels from a seed, hardest positions by search.
//
// Usage: blockgogen [--seed N] [--climbs N] [--threads N] [--out DIR]
//                                                          writes DIR/roles_1.xml and DIR/level_2.xml
//        blockgogen --drags LEVEL [--out DIR]              prints driver commands that solve a level
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "blockgo/BlockgoBoard.h"
#include "blockgo/BlockgoSolver.h"
#include "blockgo/Level.h"
#include "blockgo/Role.h"

using namespace blockgo;

namespace {

struct Kind {
    const char* image;
    const char* type;
    int width;
    int height;
};
// Role IDs are positions in this table; the type word fixes the axis, so it must fit the shape.
const Kind kKinds[] = {
    {"blockgo/role_boss.png", "boss", 2, 1},    {"blockgo/role_h2.png", "short_hor", 2, 1},
    {"blockgo/role_h3.png", "short_ver", 3, 1}, {"blockgo/role_v2.png", "long_ver", 1, 2},
    {"blockgo/role_v3.png", "long_hor", 1, 3},
};
constexpr int kKindCount = 5;
constexpr int kLevels = 200;
constexpr int kExitRow = 3;
constexpr int kExitCol = 6 - 2;
constexpr size_t kMaxComponent = 60000;
constexpr int kDeep = 40;  // the last kDeepLevels levels need at least this many moves
constexpr int kDeepLevels = 20;

struct Rng {
    uint64_t s;
    uint64_t next() {
        uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
};

using Config = std::vector<BlockgoPiece>;

BlockgoPiece pieceOf(int kind, int row, int col) {
    const Kind& k = kKinds[kind];
    return BlockgoPiece{kind, Role::getTypeByChar(k.type), row, col, k.width, k.height};
}

bool fits(const Config& c, const BlockgoPiece& p) {
    if (p.row < 0 || p.col < 0 || p.row + p.height > 6 || p.col + p.width > 6) return false;
    for (const BlockgoPiece& q : c)
        if (p.col < q.col + q.width && q.col < p.col + p.width && p.row < q.row + q.height &&
            q.row < p.row + p.height)
            return false;
    return true;
}

bool addRandom(Config& c, Rng& rng) {
    for (int tries = 0; tries < 30; ++tries) {
        const int kind = 1 + rng.below(kKindCount - 1);
        BlockgoPiece p = pieceOf(kind, rng.below(6), rng.below(6));
        // A sideways piece right of the boss on its row would shut the exit for good.
        if (p.row == kExitRow && p.height == 1) continue;
        if (fits(c, p)) {
            c.push_back(p);
            return true;
        }
    }
    return false;
}

// Same kind on the same lane keep their order while sliding, so this order holds for a whole component.
void canonical(Config& c) {
    std::sort(c.begin(), c.end(), [](const BlockgoPiece& a, const BlockgoPiece& b) {
        const bool ha = Role::slidesHorizontally(a.type), hb = Role::slidesHorizontally(b.type);
        const int la = ha ? a.row : a.col, lb = hb ? b.row : b.col;
        const int pa = ha ? a.col : a.row, pb = hb ? b.col : b.row;
        if (a.roleID != b.roleID) return a.roleID < b.roleID;
        if (ha != hb) return ha;
        if (la != lb) return la < lb;
        return pa < pb;
    });
}

// A whole component of positions, each with its distance to the nearest won position.
struct Component {
    std::string id;  // its pieces' kinds and lanes, and its smallest packed position
    int hardest = -1;
    std::vector<Config> atDistance;  // one position for each distance, 0 to hardest
    int pieces = 0;
};

// Reused between calls, so the search allocates once per thread.
struct Explorer {
    StateTable table;
    std::vector<uint32_t> edges;
    std::vector<uint32_t> first;
    std::vector<int> dist;
    std::vector<uint32_t> queue;

    Component explore(Config c);
};

Component Explorer::explore(Config c) {
    canonical(c);
    Component out;
    out.pieces = static_cast<int>(c.size());
    const BlockgoBoard board(c, kExitRow, kExitCol);
    const BlockgoSolver solver(board);
    table.clear();
    edges.clear();
    first.clear();
    queue.clear();
    bool added = false;
    table.insert(solver.start(), added);
    for (size_t i = 0; i < table.size(); ++i) {
        const uint64_t s = table.at(i);
        if (solver.isGoal(s)) queue.push_back(static_cast<uint32_t>(i));
        first.push_back(static_cast<uint32_t>(edges.size()));
        solver.forEachMove(
            s, [&](const BlockgoSolver::Move&, uint64_t to) { edges.push_back(table.insert(to, added)); });
        if (table.size() > kMaxComponent) return out;
    }
    first.push_back(static_cast<uint32_t>(edges.size()));
    if (queue.empty()) return out;
    dist.assign(table.size(), -1);
    for (uint32_t g : queue) dist[g] = 0;
    uint64_t id = ~uint64_t{0};
    for (size_t head = 0; head < queue.size(); ++head) {
        const uint32_t at = queue[head];
        id = std::min(id, table.at(at));
        for (uint32_t e = first[at]; e < first[at + 1]; ++e) {
            const uint32_t j = edges[e];
            if (dist[j] < 0) {
                dist[j] = dist[at] + 1;
                queue.push_back(j);
            }
        }
    }
    for (const BlockgoPiece& p : c) {
        out.id.append(std::to_string(p.roleID));
        out.id.push_back(Role::slidesHorizontally(p.type) ? 'r' : 'c');
        out.id.append(std::to_string(Role::slidesHorizontally(p.type) ? p.row : p.col));
        out.id.push_back(',');
    }
    out.id += std::to_string(id);
    out.hardest = dist[queue.back()];
    out.atDistance.resize(out.hardest + 1);
    std::vector<bool> have(out.hardest + 1, false);
    // The last position found at each distance.
    for (size_t head = queue.size(); head-- > 0;) {
        const int d = dist[queue[head]];
        if (have[d]) continue;
        have[d] = true;
        out.atDistance[d] = solver.boardOf(table.at(queue[head])).pieces();
    }
    return out;
}

Config randomStart(Rng& rng) {
    Config c{pieceOf(0, kExitRow, rng.below(kExitCol))};
    const int want = 9 + rng.below(6);
    while (static_cast<int>(c.size()) < want && addRandom(c, rng)) {
    }
    return c;
}

Config mutate(const Config& from, Rng& rng) {
    Config c = from;
    const int op = rng.below(3);
    if ((op == 0 || op == 2) && c.size() > 1)
        c.erase(c.begin() + 1 + rng.below(static_cast<int>(c.size()) - 1));
    if (op >= 1) addRandom(c, rng);
    return c;
}

std::string joined(const Config& c, int BlockgoPiece::*field) {
    std::string s;
    for (const BlockgoPiece& p : c) {
        if (!s.empty()) s.push_back(',');
        s.append(std::to_string(p.*field));
    }
    return s;
}

}  // namespace

// One hill climb: from a random position, keep changing the pieces while the hardest position
// of the component gets no easier. Every component met is kept.
std::vector<Component> climb(uint64_t seed, Explorer& explorer) {
    Rng rng{seed};
    std::vector<Component> met;
    Component best = explorer.explore(randomStart(rng));
    for (int step = 0; step < 300; ++step) {
        const Config base = best.hardest >= 0 ? best.atDistance[best.hardest] : randomStart(rng);
        Component next = explorer.explore(mutate(base, rng));
        if (next.hardest >= best.hardest) std::swap(best, next);
        if (next.hardest >= 1) met.push_back(std::move(next));
    }
    if (best.hardest >= 1) met.push_back(std::move(best));
    return met;
}

// Driver commands that play the shortest solution of a shipped level: one touch per move, one move
// event per cell, each after the previous slide has ended.
int printDrags(const std::string& dir, int number) {
    auto read = [&dir](const std::string& name) -> std::optional<std::string> {
        std::ifstream in(dir + "/" + name.substr(name.find('/') + 1), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string why;
    if (!Level::initStatic(read, &why) || !Role::initStatic(read, &why)) {
        std::fprintf(stderr, "blockgogen: %s\n", why.c_str());
        return 1;
    }
    if (number < 1 || static_cast<size_t>(number) > Level::s_levelVec.size()) {
        std::fprintf(stderr, "blockgogen: no level %d\n", number);
        return 1;
    }
    auto board = BlockgoBoard::fromLevel(*Level::s_levelVec[number - 1], Role::s_roleVec, &why);
    auto solution = board ? BlockgoSolver(*board).solve() : std::nullopt;
    if (!solution) {
        std::fprintf(stderr, "blockgogen: level %d cannot be solved %s\n", number, why.c_str());
        return 1;
    }
    std::printf("# level %d in %d moves\n", number, solution->moves);
    for (const BlockgoSolver::Move& m : solution->path) {
        const BlockgoPiece& p = board->pieces()[m.piece];
        const bool horizontal = Role::slidesHorizontally(p.type);
        const int x = 40 + 75 * p.col + 37, y = 240 + 75 * p.row + 37;
        const int tx = x + (horizontal ? (m.cells > 0 ? 20 : -20) : 0);
        const int ty = y + (horizontal ? 0 : (m.cells > 0 ? 20 : -20));
        std::printf("touch down %d %d\n", x, y);
        for (int k = 0; k < std::abs(m.cells); ++k) std::printf("touch move %d %d\nframes 5\n", tx, ty);
        std::printf("touch up %d %d\n", tx, ty);
        for (int k = 0; k < std::abs(m.cells); ++k) board->step(m.piece, horizontal, m.cells > 0);
    }
    return 0;
}

int main(int argc, char** argv) {
    uint64_t seed = 1;
    std::string out = "assets/blockgo";
    int climbs = 400;
    int drags = 0;
    unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (a == "--out")
            out = argv[i + 1];
        else if (a == "--climbs")
            climbs = std::atoi(argv[i + 1]);
        else if (a == "--drags")
            drags = std::atoi(argv[i + 1]);
        else if (a == "--threads")
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
        else {
            std::fprintf(stderr,
                         "usage: blockgogen [--seed N] [--climbs N] [--threads N] [--out DIR] | --drags "
                         "LEVEL [--out DIR]\n");
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "blockgogen: %s needs a value\n", argv[argc - 1]);
        return 2;
    }
    if (drags) return printDrags(out, drags);
    const auto t0 = std::chrono::steady_clock::now();
    // Climbs run on all cores; each has its own seed and the results merge in climb order, so the
    // output does not depend on the number of threads.
    std::vector<std::vector<Component>> results(climbs);
    std::atomic<int> nextClimb{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            Explorer explorer;
            for (int i = nextClimb++; i < climbs; i = nextClimb++)
                results[i] = climb(seed * 1000003ULL + static_cast<uint64_t>(i), explorer);
        });
    for (std::thread& w : workers) w.join();
    std::map<std::string, Component> pool;
    for (auto& met : results)
        for (Component& c : met) pool.emplace(c.id, std::move(c));
    std::vector<const Component*> byHardest;
    for (const auto& [id, c] : pool) byHardest.push_back(&c);
    std::sort(byHardest.begin(), byHardest.end(), [](const Component* a, const Component* b) {
        return a->hardest > b->hardest || (a->hardest == b->hardest && a->id < b->id);
    });
    std::fprintf(stderr, "blockgogen: %zu components, hardest %d moves, %.1f s\n", pool.size(),
                 byHardest.empty() ? -1 : byHardest[0]->hardest,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    // Targets rise evenly from 3 moves to kDeep - 1 over the first levels and from kDeep to the hardest
    // found over the last kDeepLevels; from the top down each level takes the unused component whose
    // hardest position is the smallest one that reaches its target, and never more than the level above.
    std::vector<bool> used(byHardest.size(), false);
    std::vector<Config> levels(kLevels);
    std::vector<int> moves(kLevels);
    int cap = byHardest.empty() ? 0 : byHardest[0]->hardest;
    for (int i = kLevels - 1; i >= 0; --i) {
        const int deepFrom = kLevels - kDeepLevels;
        const int curve =
            i >= deepFrom
                ? kDeep + static_cast<int>(std::lround((cap - kDeep) * static_cast<double>(i - deepFrom) /
                                                       (kDeepLevels - 1)))
                : 3 + static_cast<int>(std::lround((kDeep - 4) * static_cast<double>(i) / (deepFrom - 1)));
        int target = std::min(curve, i + 1 < kLevels ? moves[i + 1] : curve);
        int pick = -1;
        for (size_t k = 0; k < byHardest.size(); ++k) {
            if (used[k]) continue;
            if (byHardest[k]->hardest < target) {
                if (pick < 0) target = byHardest[k]->hardest, pick = static_cast<int>(k);
                break;
            }
            pick = static_cast<int>(k);
        }
        if (pick < 0 || target < 1) {
            std::fprintf(stderr, "blockgogen: too few positions for %d levels; raise --climbs\n", kLevels);
            return 1;
        }
        used[pick] = true;
        moves[i] = target;
        levels[i] = byHardest[pick]->atDistance[target];
    }
    if (moves[kLevels - kDeepLevels] < kDeep) {
        std::fprintf(
            stderr,
            "blockgogen: too few positions of %d moves or more for the last %d levels; raise --climbs\n",
            kDeep, kDeepLevels);
        return 1;
    }
    std::ofstream roles(out + "/roles_1.xml");
    roles
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!-- Kinds of pieces; a role ID is a position in this list. boss, short_hor and short_ver slide\n"
           "     sideways, long_ver and long_hor up and down. Written by blockgogen. -->\n<roles>\n";
    for (int k = 0; k < kKindCount; ++k)
        roles << "  <role id=\"" << k << "\" image_name=\"" << kKinds[k].image << "\" type=\""
              << kKinds[k].type << "\" width=\"" << kKinds[k].width << "\" height=\"" << kKinds[k].height
              << "\"/>\n";
    roles << "</roles>\n";
    std::ofstream file(out + "/level_2.xml");
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- " << kLevels
         << " levels written by blockgogen --seed " << seed << " --climbs " << climbs
         << ". \"moves\" is the optimal number of moves (one piece sliding any distance). -->\n<levels>\n";
    for (int i = 0; i < kLevels; ++i) {
        file << "  <level id=\"" << i + 1 << "\" role_id=\"" << joined(levels[i], &BlockgoPiece::roleID)
             << "\" row=\"" << joined(levels[i], &BlockgoPiece::row) << "\" col=\""
             << joined(levels[i], &BlockgoPiece::col) << "\" exit_col=\"" << kExitCol << "\" exit_row=\""
             << kExitRow << "\" moves=\"" << moves[i] << "\"/>\n";
    }
    file << "</levels>\n";
    if (!roles || !file) {
        std::fprintf(stderr, "blockgogen: cannot write to %s\n", out.c_str());
        return 1;
    }
    std::string curve;
    for (int i = 0; i < kLevels; i += 10) {
        curve.push_back(' ');
        curve.append(std::to_string(moves[i]));
    }
    std::fprintf(stderr, "blockgogen: levels 1, 11, 21, ...:%s; level %d: %d moves\n", curve.c_str(), kLevels,
                 moves[kLevels - 1]);
    return 0;
}
