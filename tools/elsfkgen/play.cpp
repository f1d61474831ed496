// elsfkplay: plays every level-mode level over seeded queues and prints its win rate and scores.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/elsfkgen/ElsfkLevelStats.h"

// Reads one pattern file, then plays each level in it with the same first seed and number of
// queues and prints one table row per level; if the file does not open, parse cleanly or hold the
// full number of levels, it stops with status 1 before playing.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: elsfkplay LEVEL_FILE [QUEUES] [THREADS] [FIRST_SEED]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const ElsfkPatternParse parse = ElsfkDefine::parsePatterns(ss.str(), ElsfkDefine::rulesFor(1));
    for (const std::string& e : parse.errors) std::fprintf(stderr, "%s: %s\n", argv[1], e.c_str());
    // The stream is tested only here, after the parse, so a file that did not open goes through
    // the parser as empty text first.
    if (!in || !parse.errors.empty() || parse.table.size() != ElsfkDefine::kLevels) return 1;
    const int queues = argc > 2 ? std::atoi(argv[2]) : 100;
    // atoi gives 0 for text that is not a number, so the floor of 1 keeps at least one thread.
    const int threads = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;
    const uint64_t firstSeed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1;
    std::printf("level kind goal steps wins/%d median/first example\n", queues);
    for (const auto& [level, pattern] : parse.table) {
        const ElsfkLevelGoal& g = *ElsfkDefine::levelGoal(level);
        const ElsfkLevelStats st = ElsfkLevelStats::measure(pattern, g, firstSeed, queues, threads);
        std::printf("%d %s %d %d %d %d/%d %s\n", level, g.rowsGoal ? "rows" : "cells", g.goalCount,
                    g.stepLimit, st.wins, st.medianScore, g.first, st.example.c_str());
    }
    return 0;
}
