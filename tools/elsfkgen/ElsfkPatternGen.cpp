// Authors the falling-block pattern tables: quoted entries as they stand, the rest drawn from a seed and
// kept only when the greedy player reaches the level's goal; level mode keeps the pattern whose win rate,
// played from the screen's view, comes closest to the level's target.
#include "tools/elsfkgen/ElsfkPatternGen.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "common/Rand48.h"
#include "elsfk/ElsfkSolver.h"
#include "tools/elsfkgen/ElsfkLevelStats.h"

namespace {

const std::map<int, ElsfkPattern> kQuotedLevels = {
    {1, {"0000000000", "1111001111", "0000000000", "0001111000"}},
    {6, {"0000000000", "1111001111", "0000000000", "0001111000", "0002002000"}},
    {19, {"2202020222", "2220202022"}},
};
const std::map<int, ElsfkPattern> kQuotedCanju = {
    {1, {"0000111000", "0000010000", "0000010000", "0000010000", "0000110000", "0000010000"}},
    {2, {"0111111110", "0000000000", "0000000000", "0011111100"}},
};
const std::map<int, ElsfkPattern> kQuotedManda = {
    {1, {"0111111110", "0011111100", "0011111100", "0001111000", "0001111000"}},
    {2, {"1111111111", "1100000011", "1100000011", "1100000011"}},
};

// Strings per endgame level 3..20 (120 in all) and per timed level 3..15 (57 in all).
constexpr int kCanjuCounts[18] = {4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 9, 9, 9};
constexpr int kMandaCounts[13] = {4, 4, 4, 4, 5, 4, 4, 5, 4, 5, 4, 5, 5};

const std::map<int, ElsfkPattern>& quoted(int mode) {
    return mode == 1 ? kQuotedLevels : mode == 2 ? kQuotedCanju : kQuotedManda;
}

// A row of k filled cells in one to three runs, never full.
std::string randomRow(ph::Rand48& rng, int k) {
    k = std::clamp(k, 0, 9);
    std::string s(10, '0');
    int placed = 0;
    int guard = 0;
    while (placed < k && guard++ < 200) {
        const int len = std::min(k - placed, 1 + rng.lrand() % 4);
        const int at = rng.lrand() % (10 - len + 1);
        for (int i = at; i < at + len && placed < k; ++i) {
            if (s[i] == '0') {
                s[i] = '1';
                ++placed;
            }
        }
    }
    return s;
}

}  // namespace

int ElsfkPatternGen::stringCount(int mode, int level) {
    if (mode == 1) return ElsfkDefine::levelGoal(level)->patternStrings;
    auto q = quoted(mode).find(level);
    if (q != quoted(mode).end()) return static_cast<int>(q->second.size());
    return mode == 2 ? kCanjuCounts[level - 3] : kMandaCounts[level - 3];
}

std::string ElsfkPatternGen::line(const ElsfkPattern& p) {
    std::string out;
    for (size_t i = 0; i < p.size(); ++i) {
        if (i) out += ' ';
        out += p[i];
    }
    return out;
}

ElsfkPattern ElsfkPatternGen::generate(int mode, int level, int attempt) const {
    ph::Rand48 rng(seed_ * 1000003u + static_cast<uint64_t>(mode) * 10007u +
                   static_cast<uint64_t>(level) * 101u + static_cast<uint64_t>(attempt));
    const int n = stringCount(mode, level);
    const int levels = mode == 1 ? 80 : mode == 2 ? 20 : 15;
    // Denser rows later in a table; every failed attempt thins them a little.
    const double progress = static_cast<double>(level) / levels;
    const double ease = std::min(0.3, attempt * 0.01);
    const double fill = std::max(0.15, 0.3 + 0.35 * progress - ease);
    ElsfkPattern p;
    for (int i = 0; i < n; ++i) {
        int k = 0;
        for (int c = 0; c < 10; ++c) k += rng.drand() < fill ? 1 : 0;
        if (i == n - 1) k = std::max(k, 1);  // the top string is never blank
        p.push_back(randomRow(rng, std::min(k, 8)));
    }
    if (mode == 1 && !ElsfkDefine::isRowsLevel(level)) {
        const int specials = level == 75 ? 14 : ElsfkDefine::levelGoal(level)->goalCount;
        int placed = 0;
        int guard = 0;
        while (placed < specials && guard++ < 10000) {
            const int r = rng.lrand() % n;
            const int c = rng.lrand() % 10;
            if (p[r][c] == '2') continue;
            int filled = 0;
            for (char ch : p[r]) filled += ch != '0';
            if (p[r][c] == '0' && filled >= 9) continue;  // keep every row short of full
            p[r][c] = '2';
            ++placed;
        }
    }
    return p;
}

double ElsfkPatternGen::targetRate(int level) {
    if (level <= 20) return 0.99 - 0.03 * (level - 1) / 19.0;
    return 0.90 - 0.50 * (level - 21) / 59.0;
}

ElsfkPattern ElsfkPatternGen::generateLevel(int level, int attempt, double difficulty) const {
    ph::Rand48 rng(seed_ * 1000003u + 77777u + static_cast<uint64_t>(level) * 101u +
                   static_cast<uint64_t>(attempt));
    const int n = stringCount(1, level);
    const int well = rng.lrand() % 10;
    const bool rowsGoal = ElsfkDefine::isRowsLevel(level);
    ElsfkPattern p;
    for (int i = 0; i < n; ++i) {
        if (rng.drand() >= difficulty) {
            // An open row: full but for the shared well column and perhaps one more cell.
            std::string s(10, '1');
            s[well] = '0';
            if (rng.drand() < 0.3) s[(well + 1 + rng.lrand() % 9) % 10] = '0';
            p.push_back(s);
        } else if (rowsGoal) {
            // A sparse row: two to four single cells anywhere, little help and overhangs to fill under.
            std::string s(10, '0');
            for (int cells = 2 + rng.lrand() % 3; cells > 0; --cells) s[rng.lrand() % 10] = '1';
            p.push_back(s);
        } else {
            p.push_back(randomRow(rng, 4 + rng.lrand() % 5));
        }
    }
    if (rowsGoal) return p;
    const int specials = level == 75 ? 14 : ElsfkDefine::levelGoal(level)->goalCount;
    auto filled = [](const std::string& s) {
        return 10 - static_cast<int>(std::count(s.begin(), s.end(), '0'));
    };
    for (int placed = 0, guard = 0; placed < specials && guard < 10000; ++guard) {
        // Easy patterns keep their special cells in the top two strings, where nothing covers them.
        const int r = rng.drand() >= difficulty ? std::max(0, n - 1 - rng.lrand() % 2) : rng.lrand() % n;
        std::string& s = p[r];
        std::vector<int> ones, zeros;
        for (int c = 0; c < 10; ++c) {
            if (s[c] == '1') ones.push_back(c);
            if (s[c] == '0') zeros.push_back(c);
        }
        if (!ones.empty()) {
            s[ones[static_cast<size_t>(rng.lrand()) % ones.size()]] = '2';
        } else if (filled(s) < 9 && !zeros.empty()) {
            s[zeros[static_cast<size_t>(rng.lrand()) % zeros.size()]] = '2';
        } else {
            continue;
        }
        ++placed;
    }
    return p;
}

ElsfkPattern ElsfkPatternGen::chooseLevel(int level, ElsfkGenStats& st) const {
    const ElsfkLevelGoal& goal = *ElsfkDefine::levelGoal(level);
    // Kept above what the reported queues must show, since the choosing queues are few.
    const double floor = level <= 20 ? 0.95 : 0.5;
    ElsfkPattern best;
    double bestMiss = 1e9;
    for (int attempt = 0; attempt < kCandidates; ++attempt) {
        const double difficulty = static_cast<double>(attempt) / (kCandidates - 1);
        ElsfkPattern p = generateLevel(level, attempt, difficulty);
        const ElsfkSolveResult r = ElsfkSolver::solve(p, ElsfkSolver::goalForLevel(1, level));
        if (!r.solved) continue;
        const ElsfkLevelStats ls =
            ElsfkLevelStats::measure(p, goal, kChoosingSeed, kChoosingQueues, threads_);
        const double rate = static_cast<double>(ls.wins) / kChoosingQueues;
        // Below the floor counts as far off however close to the target.
        const double miss = std::abs(rate - targetRate(level)) + (rate < floor ? 10.0 : 0.0);
        if (miss < bestMiss) {
            bestMiss = miss;
            best = std::move(p);
            st.attempts = attempt + 1;
            st.pieces = r.pieces;
            st.wins = ls.wins;
        }
    }
    if (best.empty()) throw std::runtime_error("no pattern found for level " + std::to_string(level));
    return best;
}

std::vector<ElsfkPattern> ElsfkPatternGen::table(int mode, std::vector<ElsfkGenStats>* stats) const {
    const int levels = mode == 1 ? 80 : mode == 2 ? 20 : 15;
    std::vector<ElsfkPattern> out(levels + 1);
    for (int level = 1; level <= levels; ++level) {
        ElsfkGenStats st;
        st.level = level;
        auto q = quoted(mode).find(level);
        if (q != quoted(mode).end()) {
            out[level] = q->second;
            st.pieces = ElsfkSolver::solve(out[level], ElsfkSolver::goalForLevel(mode, level)).pieces;
        } else if (mode == 1) {
            out[level] = chooseLevel(level, st);
        } else {
            bool found = false;
            for (int attempt = 0; attempt < 400 && !found; ++attempt) {
                ElsfkPattern p = generate(mode, level, attempt);
                st.attempts = attempt + 1;
                ElsfkSolveResult r = ElsfkSolver::solve(p, ElsfkSolver::goalForLevel(mode, level));
                if (r.solved) {
                    out[level] = std::move(p);
                    st.pieces = r.pieces;
                    found = true;
                }
            }
            if (!found)
                throw std::runtime_error("no pattern found for mode " + std::to_string(mode) + " level " +
                                         std::to_string(level));
        }
        if (stats) stats->push_back(st);
    }
    return out;
}
