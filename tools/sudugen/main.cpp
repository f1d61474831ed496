// sudugen: writes the four Sudoku puzzle tables, or grades the tables in a folder. Usage: sudugen
// [--seed N] [--out DIR] (default 1, assets/sudu), or sudugen --grade DIR.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "sudu/SuduPuzzleTable.h"
#include "sudu/SuduShape.h"
#include "tools/sudugen/SuduGenerator.h"
#include "tools/sudugen/SuduGrader.h"

namespace {

// One line per level: the hardest technique and how often each technique ran.
int grade(const std::string& dir) {
    for (int type : {kSuduFour, kSuduSix, kSuduNine, kSuduX}) {
        const std::string path = dir + "/" + suduTableFile(type).substr(5);
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const SuduPuzzleTable table = parseSuduPuzzles(text.str(), *suduShapeOf(type), path);
        for (const std::string& p : table.problems) std::fprintf(stderr, "%s\n", p.c_str());
        // Copying through rdbuf() leaves the file's own state alone, so a failed open still shows
        // here. The problems are printed first, so all of them are seen before grading stops at
        // this table.
        if (!file || !table.problems.empty()) return 1;
        for (const SuduPuzzle& p : table.puzzles) {
            const SuduGrade g = suduGrade(*suduShapeOf(type), p.question);
            // The counts follow in SuduTechnique order, easiest first. A name such as "naked pair"
            // holds a space, so a script should take the counts from the end of the line.
            std::printf("%d %d %s", type, p.level, g.solved ? suduTechniqueName(g.hardest) : "unsolved");
            for (int t = 0; t < kSuduTechniques; ++t) std::printf(" %d", g.uses[t]);
            std::printf("\n");
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken only as the sole option with its folder; in any other combination --grade falls
    // through to the usage message and exit code 2.
    if (argc == 3 && std::strcmp(argv[1], "--grade") == 0) return grade(argv[2]);
    uint64_t seed = 1;
    std::string out = "assets/sudu";
    for (int i = 1; i < argc; ++i) {
        // The bound test makes an option without its value end in the usage message instead of
        // reading past the arguments.
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: sudugen [--seed N] [--out DIR]\n");
            return 2;
        }
    }
    // Tables are written one by one, so a failure at a later type leaves the earlier files already
    // replaced.
    for (int type : {kSuduFour, kSuduSix, kSuduNine, kSuduX}) {
        const auto start = std::chrono::steady_clock::now();
        SuduGenStats stats;
        const std::string text = suduGenerateTable(type, seed, &stats);
        // The table file name without its "sudu/" folder.
        const std::string path = out + "/" + suduTableFile(type).substr(5);
        std::ofstream file(path, std::ios::binary);
        file << text;
        // Also catches a file that could not be opened, since writing to such a stream leaves it
        // failed.
        if (!file) {
            std::fprintf(stderr, "sudugen: cannot write %s\n", path.c_str());
            return 1;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s: %d levels, blanks %d..%d, %ld digging passes, %.2f s\n", path.c_str(), stats.levels,
                    stats.minBlanks, stats.maxBlanks, stats.attempts, seconds);
    }
    return 0;
}
