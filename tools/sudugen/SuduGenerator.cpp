// Authoring of the Sudoku puzzle tables by digging uniquely solvable puzzles out of random fillings and
// keeping those that need the level's technique.
#include "tools/sudugen/SuduGenerator.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <set>
#include <span>
#include <stdexcept>
#include <vector>

#include "common/Rand48.h"
#include "sudu/SuduPuzzleTable.h"
#include "sudu/SuduShape.h"
#include "sudu/SuduSolver.h"
#include "tools/sudugen/SuduGrader.h"

namespace {

struct Fixed {
    const char* question;
    const char* answer;
};

// Level 1 of each type, columns left to right, each column from the bottom up.
Fixed levelOne(int type) {
    switch (type) {
        case kSuduFour:
            return {"0 2 1 0 / 4 0 0 3 / 2 3 0 1 / 0 4 3 0", "3 2 1 4 / 4 1 2 3 / 2 3 4 1 / 1 4 3 2"};
        case kSuduSix:
            return {"0 5 2 0 1 0 / 4 0 0 3 5 6 / 6 1 5 4 2 0 / 0 4 3 5 0 2 / 5 3 6 0 0 1 / 2 6 0 1 3 5",
                    "3 5 2 6 1 4 / 4 2 1 3 5 6 / 6 1 5 4 2 3 / 1 4 3 5 6 2 / 5 3 6 2 4 1 / 2 6 4 1 3 5"};
        case kSuduNine:
            return {
                "6 8 1 5 0 0 0 0 0 / 4 0 9 7 0 0 0 5 6 / 0 2 0 0 3 9 0 0 1 / 0 4 7 3 2 0 0 0 0 / "
                "1 0 6 0 7 0 0 0 3 / 0 0 0 0 9 6 7 8 0 / 2 0 0 9 5 0 0 1 0 / 5 6 0 0 0 7 3 0 2 / "
                "0 0 0 2 0 8 4 7 0",
                "6 8 1 5 4 2 9 3 7 / 4 3 9 7 8 1 2 5 6 / 7 2 5 6 3 9 8 4 1 / 8 4 7 3 2 5 1 6 9 / "
                "1 9 6 8 7 4 5 2 3 / 3 5 2 1 9 6 7 8 4 / 2 7 4 9 5 3 6 1 8 / 5 6 8 4 1 7 3 9 2 / "
                "9 1 3 2 6 8 4 7 5"};
        default:
            return {
                "0 0 0 7 4 0 0 0 0 / 3 0 0 8 0 9 6 0 0 / 0 0 0 2 0 0 8 4 0 / 0 0 0 1 0 0 5 0 0 / "
                "5 1 0 0 0 0 0 0 0 / 0 0 3 6 0 2 1 0 0 / 0 0 0 9 0 0 3 0 0 / 0 0 0 0 0 8 0 6 0 / "
                "0 0 0 0 0 1 9 7 0",
                "8 6 5 7 4 3 2 9 1 / 3 4 2 8 1 9 6 5 7 / 1 9 7 2 6 5 8 4 3 / 6 2 9 1 8 7 5 3 4 / "
                "5 1 8 3 9 4 7 2 6 / 4 7 3 6 5 2 1 8 9 / 7 5 4 9 2 6 3 1 8 / 9 3 1 5 7 8 4 6 2 / "
                "2 8 6 4 3 1 9 7 5"};
    }
}

std::vector<int> digitsOf(const char* text) {
    std::vector<int> out;
    for (const char* p = text; *p; ++p) {
        if (*p >= '0' && *p <= '9') out.push_back(*p - '0');
    }
    return out;
}

int blanksOf(const std::vector<int>& grid) {
    return static_cast<int>(std::count(grid.begin(), grid.end(), 0));
}

template <class T>
void shuffle(T* items, int count, ph::Rand48& rng) {
    for (int i = count - 1; i > 0; --i) std::swap(items[i], items[rng.below(i + 1)]);
}

// Removes givens of `answer` in a random order, keeping the solution unique, until `target` cells are
// empty; false when this order gets stuck before that.
bool dig(const SuduShape& s, const std::vector<int>& answer, int target, ph::Rand48& rng,
         std::vector<int>& out) {
    std::vector<int> order(s.cellCount());
    std::iota(order.begin(), order.end(), 0);
    shuffle(order.data(), s.cellCount(), rng);
    out = answer;
    int blanks = 0;
    for (int k : order) {
        if (blanks == target) break;
        const int v = out[k];
        out[k] = 0;
        if (suduCountSolutions(s, out, 2) == 1) {
            ++blanks;
        } else {
            out[k] = v;
        }
    }
    return blanks == target;
}

// Fillings drawn for one level before the closest grade found is taken.
constexpr int kGradePasses = 40;
constexpr int kMaxPasses = 5000;

}  // namespace

int suduTargetTechnique(int type, int level) {
    using T = SuduTechnique;
    // Bands of levels by their share of the table: the technique each band is dug for.
    struct Band {
        double upTo;
        T technique;
    };
    static const Band kFour[] = {{1.0, T::NakedSingle}};
    static const Band kSix[] = {{0.75, T::NakedSingle}, {1.0, T::HiddenSingle}};
    static const Band kNine[] = {{0.15, T::NakedSingle}, {0.6, T::HiddenSingle}, {1.0, T::Pointing}};
    static const Band kX[] = {{0.5, T::HiddenSingle}, {1.0, T::Pointing}};
    std::span<const Band> bands = type == kSuduFour  ? std::span<const Band>(kFour)
                                  : type == kSuduSix ? std::span<const Band>(kSix)
                                  : type == kSuduX   ? std::span<const Band>(kX)
                                                     : std::span<const Band>(kNine);
    const int levels = suduLevelCount(type);
    const double share = levels > 1 ? static_cast<double>(level - 1) / (levels - 1) : 0;
    for (const Band& b : bands)
        if (share < b.upTo) return static_cast<int>(b.technique);
    return static_cast<int>(bands.back().technique);
}

int suduTargetBlanks(int type, int level) {
    // From the level-1 count up to the top of the type's range in even steps, rounded to the nearest.
    int first = 0;
    int last = 0;
    switch (type) {
        case kSuduFour:
            first = 7, last = 12;
            break;
        case kSuduSix:
            first = 11, last = 28;
            break;
        case kSuduNine:
            first = 43, last = 59;
            break;
        case kSuduX:
            first = 57, last = 59;
            break;
        default:
            return 0;
    }
    const int levels = suduLevelCount(type);
    return first + ((last - first) * (level - 1) + (levels - 1) / 2) / (levels - 1);
}

std::string suduGenerateTable(int type, uint64_t seed, SuduGenStats* stats) {
    const auto shape = suduShapeOf(type);
    if (!shape) throw std::invalid_argument("unknown Sudoku type " + std::to_string(type));
    const SuduShape s = *shape;
    ph::Rand48 rng(seed * 1000003u + static_cast<uint64_t>(type));
    SuduGenStats st;
    std::string text;
    std::set<std::vector<int>> seen;

    const Fixed one = levelOne(type);
    const std::vector<int> q1 = digitsOf(one.question);
    const std::vector<int> a1 = digitsOf(one.answer);
    text += formatSuduPuzzle(q1, a1) + "\n";
    seen.insert(q1);
    st.minBlanks = st.maxBlanks = blanksOf(q1);

    const SuduDigitOrder order = [&rng](int* digits, int count) { shuffle(digits, count, rng); };
    int floor = static_cast<int>(suduGrade(s, q1).hardest);
    st.hardest.push_back(floor);
    for (int level = 2; level <= suduLevelCount(type); ++level) {
        const int target = suduTargetBlanks(type, level);
        const int aim = std::max(floor, suduTargetTechnique(type, level));
        std::vector<int> answer;
        std::vector<int> question;
        std::vector<int> bestAnswer;
        std::vector<int> bestQuestion;
        int best = -1;
        // Puzzles are dug until one needs the aimed technique; after enough passes the hardest one below it
        // serves, never one easier than the level before.
        for (int passes = 0; best != aim && (best < 0 || passes < kGradePasses); ++passes) {
            if (passes == kMaxPasses)
                throw std::runtime_error("no puzzle for level " + std::to_string(level) + " of type " +
                                         std::to_string(type));
            answer.assign(s.cellCount(), 0);
            suduFill(s, answer, order);
            bool found = false;
            // A filling gets a few digging orders before a fresh one is drawn.
            for (int tries = 0; tries < 20 && !found; ++tries) {
                ++st.attempts;
                found = dig(s, answer, target, rng, question) && !seen.count(question);
            }
            if (!found) continue;
            const SuduGrade g = suduGrade(s, question);
            const int h = static_cast<int>(g.hardest);
            if (!g.solved || h < floor || h > aim || h <= best) continue;
            best = h;
            bestAnswer = answer;
            bestQuestion = question;
        }
        floor = best;
        st.hardest.push_back(best);
        question = bestQuestion;
        answer = bestAnswer;
        seen.insert(question);
        text += formatSuduPuzzle(question, answer) + "\n";
        st.minBlanks = std::min(st.minBlanks, target);
        st.maxBlanks = std::max(st.maxBlanks, target);
    }
    st.levels = suduLevelCount(type);
    if (stats) *stats = st;
    return text;
}
