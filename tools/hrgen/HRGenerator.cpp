// The level-set generator of the number puzzle.
#include "tools/hrgen/HRGenerator.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "common/Rand48.h"
#include "hr/HRLevelSet.h"

// Builds the level sets by two routes, chosen by board size. Size 3 draws from the solver's lists
// of positions at each distance, while larger boards are scrambled by random slides, measured by a
// lower bound and sorted by it. Each route takes its random numbers from one seeded generator in a
// fixed order, so a seed repeats its set.
HRGeneratedSet hrGenerateThree(const HR3Solver& solver, uint64_t seed) {
    ph::Rand48 rng(seed);
    HRGeneratedSet out;
    const int lo = 2, hi = solver.maxDistance();
    int d = -1;
    std::vector<HRBoard> pool;
    for (int level = 1; level <= kHRLevelCount; ++level) {
        // Spreads the levels evenly over the distances: with 100 levels and hi = 31, level 50
        // wants 2 + lround(49 * 29 / 99) = 2 + 14 = 16.
        const int want = lo + int(std::lround(double(level - 1) * (hi - lo) / (kHRLevelCount - 1)));
        // The wanted distance never falls as the level rises, so each list is fetched once and the
        // erasures below last as long as it is in use.
        if (want != d) {
            d = want;
            pool = solver.boardsAt(d);
        }
        // Draw without putting back, so no level repeats another.
        const int pick = rng.below(int(pool.size()));
        out.levels.push_back(pool[pick]);
        out.difficulty.push_back(d);
        pool.erase(pool.begin() + pick);
    }
    return out;
}

namespace {

// Counts only slides that moved something; a refused slide or a step straight back is drawn again,
// so the walk has exactly `length` moves.
HRBoard scramble(int n, int length, ph::Rand48& rng) {
    HRBoard b(n);
    b.horizontalDistance = b.verticalDistance = 1;
    int last = -1;  // the slide taken before, so the walk never undoes it at once
    for (int done = 0; done < length;) {
        const int s = rng.below(4);
        // Opposite slides are numbered in pairs, 0 with 1 and 2 with 3, so flipping the lowest bit
        // gives the reverse: 2 ^ 1 = 3.
        if (last >= 0 && (s ^ 1) == last) continue;
        int r = kHRNothingMoved;
        switch (s) {
            case 0:
                r = b.leftRowAdd();
                break;
            case 1:
                r = b.rightRowAdd();
                break;
            case 2:
                r = b.downColAdd();
                break;
            default:
                r = b.upColAdd();
                break;
        }
        if (r == kHRNothingMoved) continue;
        last = s;
        ++done;
    }
    return b;
}

}  // namespace

HRGeneratedSet hrGenerateLarger(int n, uint64_t seed) {
    ph::Rand48 rng(seed);
    struct Candidate {
        HRBoard board;
        int bound;
        int length;
    };
    std::vector<Candidate> cands;
    std::set<std::string> lines;
    const int shortest = 2 * n, longest = 4 * n * n * n;
    for (int level = 1; level <= kHRLevelCount; ++level) {
        const double t = double(level - 1) / (kHRLevelCount - 1);
        // The power 1.5 holds the early walks short: for n = 4 the lengths run from 8 to 256, and
        // level 50 gets 8 + 86 = 94, where even steps would give 131.
        const int length = shortest + int(std::lround((longest - shortest) * std::pow(t, 1.5)));
        for (;;) {
            HRBoard b = scramble(n, length, rng);
            const int bound = hrLowerBound(b);
            // A zero bound or a position already taken sends the loop round for another walk of
            // the same length.
            if (bound == 0 || !lines.insert(hrFormatLine(b)).second) continue;
            cands.push_back({b, bound, length});
            break;
        }
    }
    // After sorting, a level's number no longer tells which walk made it. Equal bounds put the
    // shorter walk first, and full ties keep the order they were drawn in.
    std::stable_sort(cands.begin(), cands.end(), [](const Candidate& a, const Candidate& b) {
        return a.bound != b.bound ? a.bound < b.bound : a.length < b.length;
    });
    HRGeneratedSet out;
    for (const Candidate& c : cands) {
        out.levels.push_back(c.board);
        out.difficulty.push_back(c.bound);
        out.scrambleLength.push_back(c.length);
    }
    return out;
}

HRGeneratedSet hrGenerateSize(int n, uint64_t seed, const HR3Solver& three) {
    return n == 3 ? hrGenerateThree(three, seed) : hrGenerateLarger(n, seed + uint64_t(n));
}

std::string hrLevelSetText(const std::vector<HRBoard>& levels) {
    std::string text;
    for (const HRBoard& b : levels) text += hrFormatLine(b);
    return text;
}
