// elsfkgen: writes the falling-block pattern files level.txt, canju.txt and manda.txt into a folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/elsfkgen/ElsfkPatternGen.h"

// Builds the three pattern tables in turn, writes each to its own file and prints how each level
// was obtained. A table is finished before its file is opened, so a failed search leaves that file
// untouched, while files of earlier modes stay written.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: elsfkgen OUT_DIR [SEED] [THREADS]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20240527u;
    // Text that is not a number reads as 0 and is raised to 1.
    const int threads = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;
    ElsfkPatternGen gen(seed, threads);
    const char* files[3] = {"level.txt", "canju.txt", "manda.txt"};
    try {
        for (int mode = 1; mode <= 3; ++mode) {
            std::vector<ElsfkGenStats> stats;
            const std::vector<ElsfkPattern> table = gen.table(mode, &stats);
            std::ofstream out(dir + "/" + files[mode - 1], std::ios::binary);
            if (!out) {
                std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), files[mode - 1]);
                return 1;
            }
            // Entry 0 is unused, so line N of the file holds level N.
            for (size_t level = 1; level < table.size(); ++level)
                out << ElsfkPatternGen::line(table[level]) << '\n';
            for (const ElsfkGenStats& s : stats) {
                std::printf("%s level %d: %d attempts, solved in %d pieces", files[mode - 1], s.level,
                            s.attempts, s.pieces);
                // Wins stay at -1 for quoted levels and for modes 2 and 3, which are not chosen by
                // win rate.
                if (s.wins >= 0)
                    std::printf(", won on %d of %d queues", s.wins, ElsfkPatternGen::kChoosingQueues);
                std::printf("\n");
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "elsfkgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
