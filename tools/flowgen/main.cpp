// flowgen: writes the line-connecting level table and its solutions, or checks the shipped files.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tools/flowgen/FlowGenerator.h"

namespace {

// Turns the command line into one of two jobs. With --out it generates the whole table in memory
// and writes it as two text files, one of levels and one of solutions. With --check it reads such
// a pair back and tests each level against its stored paths and a fresh run of the solver. The
// check borrows the generator's fixed rows and pair limits but runs none of its search. It returns
// 1 on a fault or an unreadable file, while a bad command line returns 2.
int usage() {
    std::fprintf(
        stderr,
        "usage: flowgen [--seed N] [--steps N] [--jobs N] --out DIR   write levels.txt and solutions.txt\n"
        "       flowgen --check DIR                                 check the two files in DIR\n");
    return 2;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Re-reads both files and proves what they claim: the key set, the fixed rows, the pair counts by size,
// each stored covering, and each claim of a unique covering.
int check(const std::string& dir) {
    std::string levelsText, solutionsText;
    if (!readFile(dir + "/levels.txt", levelsText) || !readFile(dir + "/solutions.txt", solutionsText)) {
        std::fprintf(stderr, "flowgen: cannot read %s/levels.txt or solutions.txt\n", dir.c_str());
        return 1;
    }
    int faults = 0;
    // Counts a fault and lets the check go on, so one run can report many of them.
    auto fault = [&](const std::string& what) {
        std::fprintf(stderr, "flowgen: %s\n", what.c_str());
        ++faults;
    };
    FlowTableFile table = parseFlowTableFile(levelsText);
    for (const std::string& error : table.errors) fault("levels.txt " + error);
    // Four groups of 100 tables less the one missing position make 4 * 100 - 1 = 399 keys.
    if (table.entries.size() != 399) fault(std::to_string(table.entries.size()) + " keys, 399 expected");
    std::map<std::string, std::string> values;
    for (const auto& entry : table.entries) values[entry.key] = entry.value;
    // Indexing the map adds an empty value for an absent key, so a fixed row that is missing from
    // the file is reported as a difference too.
    for (const auto& row : flowQuotedRows())
        if (values[row.key] != row.value) fault(row.key + " differs from its fixed row");

    std::map<std::string, std::pair<int, FlowPaths>> solutions;
    std::istringstream lines(solutionsText);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string key, paths;
        int count = 0;
        FlowPaths parsed;
        // A bad line never reaches the map, so its level is reported again below as having no
        // stored solution, unless another line supplies it.
        if (!(fields >> key >> count >> paths) || !parseFlowPaths(paths, parsed)) {
            fault("solutions.txt: bad line \"" + line + "\"");
            continue;
        }
        // A key that occurs twice keeps its later line.
        solutions[key] = {count, parsed};
    }
    int unique = 0;
    std::map<int, std::pair<int, int>> pairRange;
    for (const auto& entry : table.entries) {
        int g = 0, t = 0;
        parseFlowLevelKey(entry.key, g, t);
        const int n = flowBoardSize(t);
        FlowPairList pairs = stringToIntarry(entry.value);
        const int k = static_cast<int>(pairs.size());
        // For a size seen for the first time this starts the range at k to k; otherwise it returns
        // the range already there, and the reference lets the next two lines widen it in place.
        auto& range = pairRange.try_emplace(n, k, k).first->second;
        range.first = std::min(range.first, k);
        range.second = std::max(range.second, k);
        if (k < flowMinPairs(n) || k > flowMaxPairs(n))
            fault(entry.key + ": " + std::to_string(k) + " pairs");
        auto found = solutions.find(entry.key);
        if (found == solutions.end()) {
            fault(entry.key + " has no stored solution");
            continue;
        }
        if (std::string why = checkFlowSolution(n, pairs, found->second.second); !why.empty())
            fault(entry.key + ": " + why);
        // A second covering is enough to disprove uniqueness, and the stored counts are capped at
        // 2 as well, so the two numbers can be compared directly.
        FlowSolveResult solved = solveFlow(n, pairs, 2);
        // An incomplete search is a fault even when the counts agree, because a count of 1 proves
        // uniqueness only if the search ran to its end.
        if (static_cast<int>(solved.solutions) != found->second.first || !solved.complete)
            fault(entry.key + ": the solver finds " + std::to_string(solved.solutions) +
                  " coverings, the file says " + std::to_string(found->second.first));
        unique += solved.solutions == 1;
    }
    for (const auto& [n, range] : pairRange)
        std::printf("%d by %d: %d to %d pairs\n", n, n, range.first, range.second);
    std::printf("%zu levels, %d proved unique, %d faults\n", table.entries.size(), unique, faults);
    return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = 1;
    int steps = 2500, jobs = 4;
    std::string out, checkDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Each option takes a value, so an argument with nothing after it is a usage error
        // whatever it says.
        if (i + 1 >= argc) return usage();
        std::string value = argv[++i];
        if (arg == "--seed")
            seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (arg == "--steps")
            steps = std::atoi(value.c_str());
        else if (arg == "--jobs")
            jobs = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--out")
            out = value;
        else if (arg == "--check")
            checkDir = value;
        else
            return usage();
    }
    // When both --check and --out are given the check wins and nothing is generated.
    if (!checkDir.empty()) return check(checkDir);
    if (out.empty()) return usage();

    auto start = std::chrono::steady_clock::now();
    std::vector<FlowLevel> levels = generateFlowTable(seed, steps, jobs);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The stream is a temporary, so the file is flushed and closed before the next statement opens
    // the other one.
    std::ofstream(out + "/levels.txt", std::ios::binary) << flowLevelsText(levels);
    std::ofstream(out + "/solutions.txt", std::ios::binary) << flowSolutionsText(levels);
    int unique = 0;
    for (const FlowLevel& level : levels) unique += level.solutions == 1;
    std::printf("%zu levels written to %s in %.1f s, %d with a unique covering\n", levels.size(), out.c_str(),
                seconds, unique);
    return 0;
}
