// hrgen: writes hrLeltext/level_set_3.txt … level_set_10.txt (run by hand; the output is committed).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "hr/HRLevelSet.h"
#include "hr/HRSolver.h"
#include "tools/hrgen/HRGenerator.h"

// Generates the level set of each board size from one seed, solves every board in it as a proof,
// and only then writes that size's file and prints a summary. A board that does not solve or a
// file that cannot be written ends the run with status 1, leaving the files of smaller sizes in
// place.
int main(int argc, char** argv) {
    uint64_t seed = kHRGenSeed;
    std::string outDir = "assets/hrLeltext";
    for (int i = 1; i < argc; ++i) {
        // An option that lacks its value fails this test and ends in the usage branch.
        if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
            outDir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: hrgen [--seed N] [--out DIR]\n");
            return 2;
        }
    }
    // Built once and passed for each size, though only size 3 draws from it.
    const HR3Solver three;
    for (int n = HRBoard::kMinSize; n <= HRBoard::kMaxSize; ++n) {
        const HRGeneratedSet set = hrGenerateSize(n, seed, three);
        size_t worst = 0;
        for (const HRBoard& b : set.levels) {
            std::vector<HRStep> steps;
            if (!hrSolve(b, steps)) {
                std::fprintf(stderr, "size %d: a generated level does not solve\n", n);
                return 1;
            }
            worst = std::max(worst, steps.size());
        }
        const std::string path = outDir + "/level_set_" + std::to_string(n) + ".txt";
        std::ofstream f(path, std::ios::binary);
        f << hrLevelSetText(set.levels);
        // Testing after the write catches a failed open as well as a failed write.
        if (!f) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        // Both generators return levels in rising difficulty, so front and back are the extremes.
        std::printf("%s: %s %d .. %d", path.c_str(), n == 3 ? "optimal length" : "lower bound",
                    set.difficulty.front(), set.difficulty.back());
        // Sorting by bound leaves the walk lengths unordered, so their extremes must be searched
        // for; size 3 has none, and an empty list has no element to dereference.
        if (!set.scrambleLength.empty()) {
            std::printf(", scramble %d .. %d",
                        *std::min_element(set.scrambleLength.begin(), set.scrambleLength.end()),
                        *std::max_element(set.scrambleLength.begin(), set.scrambleLength.end()));
        }
        std::printf(", longest constructive solution %zu\n", worst);
    }
    return 0;
}
