// sudugen: writes the four Sudoku puzzle tables. Usage: sudugen [--seed N] [--out DIR] (default 1,
// assets/sudu).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "sudu/SuduPuzzleTable.h"
#include "sudu/SuduShape.h"
#include "tools/sudugen/SuduGenerator.h"

int main(int argc, char** argv) {
    uint64_t seed = 1;
    std::string out = "assets/sudu";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: sudugen [--seed N] [--out DIR]\n");
            return 2;
        }
    }
    for (int type : {kSuduFour, kSuduSix, kSuduNine, kSuduX}) {
        const auto start = std::chrono::steady_clock::now();
        SuduGenStats stats;
        const std::string text = suduGenerateTable(type, seed, &stats);
        // The table file name without its "sudu/" folder.
        const std::string path = out + "/" + suduTableFile(type).substr(5);
        std::ofstream file(path, std::ios::binary);
        file << text;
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
