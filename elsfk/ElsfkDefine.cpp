// The falling-block game's fixed level data: pattern tables read from the shipped files, goals and targets.
#include "elsfk/ElsfkDefine.h"

#include <algorithm>

namespace {

// Level mode, levels 1..80: step limit, goal kind, goal count, the three thresholds, pattern strings.
constexpr ElsfkLevelGoal kGoals[ElsfkDefine::kLevels] = {
    {10, true, 2, 20, 50, 100, 4},       // 1
    {25, true, 3, 30, 80, 150, 5},       // 2
    {25, true, 5, 50, 100, 200, 4},      // 3
    {28, true, 5, 50, 100, 200, 4},      // 4
    {35, true, 5, 50, 100, 200, 5},      // 5
    {20, false, 2, 10, 100, 200, 5},     // 6
    {30, false, 2, 60, 120, 250, 3},     // 7
    {15, false, 4, 10, 80, 120, 5},      // 8
    {25, false, 4, 20, 50, 100, 6},      // 9
    {25, false, 2, 20, 50, 100, 5},      // 10
    {30, false, 2, 30, 80, 150, 4},      // 11
    {40, false, 2, 50, 150, 300, 4},     // 12
    {30, false, 2, 20, 100, 300, 4},     // 13
    {25, false, 4, 30, 200, 250, 4},     // 14
    {35, false, 2, 90, 150, 300, 5},     // 15
    {25, false, 10, 50, 100, 200, 4},    // 16
    {25, false, 4, 60, 120, 350, 4},     // 17
    {40, false, 4, 130, 180, 450, 4},    // 18
    {40, false, 14, 150, 250, 400, 2},   // 19
    {40, false, 6, 100, 300, 800, 4},    // 20
    {40, false, 4, 500, 800, 1200, 6},   // 21
    {28, false, 4, 500, 800, 1200, 6},   // 22
    {35, false, 8, 80, 200, 400, 5},     // 23
    {50, false, 10, 500, 800, 1200, 5},  // 24
    {45, false, 8, 180, 300, 500, 9},    // 25
    {40, true, 8, 120, 300, 500, 5},     // 26
    {50, true, 8, 120, 800, 1200, 6},    // 27
    {30, true, 8, 300, 900, 1200, 5},    // 28
    {25, false, 2, 200, 300, 500, 5},    // 29
    {40, false, 6, 150, 250, 400, 6},    // 30
    {30, true, 8, 300, 350, 500, 10},    // 31
    {30, true, 8, 300, 350, 500, 11},    // 32
    {30, false, 3, 200, 300, 800, 6},    // 33
    {40, false, 6, 300, 900, 1000, 8},   // 34
    {50, false, 6, 300, 900, 1200, 5},   // 35
    {50, true, 10, 300, 900, 1200, 5},   // 36
    {50, true, 15, 180, 500, 1000, 5},   // 37
    {35, true, 11, 120, 360, 720, 6},    // 38
    {50, false, 6, 300, 900, 1200, 6},   // 39
    {60, false, 7, 150, 400, 800, 5},    // 40
    {60, true, 18, 200, 300, 800, 7},    // 41
    {50, true, 12, 120, 500, 1000, 5},   // 42
    {40, true, 8, 600, 900, 1200, 5},    // 43
    {40, false, 6, 100, 300, 700, 6},    // 44
    {30, false, 6, 150, 300, 800, 6},    // 45
    {60, false, 2, 150, 900, 1800, 5},   // 46
    {35, false, 4, 100, 200, 850, 4},    // 47
    {35, false, 4, 100, 200, 850, 6},    // 48
    {55, true, 18, 100, 150, 800, 5},    // 49
    {30, true, 10, 150, 300, 550, 6},    // 50
    {45, true, 15, 150, 200, 500, 6},    // 51
    {45, true, 18, 300, 600, 900, 13},   // 52
    {80, true, 25, 250, 750, 1250, 6},   // 53
    {38, false, 4, 100, 150, 800, 5},    // 54
    {55, false, 10, 200, 600, 1000, 7},  // 55
    {30, false, 9, 80, 160, 800, 6},     // 56
    {50, false, 8, 200, 600, 1000, 6},   // 57
    {50, false, 4, 250, 400, 600, 12},   // 58
    {35, false, 6, 200, 600, 900, 6},    // 59
    {70, false, 6, 300, 600, 1000, 12},  // 60
    {55, true, 18, 200, 500, 900, 6},    // 61
    {60, true, 18, 250, 300, 750, 6},    // 62
    {55, true, 18, 200, 400, 600, 5},    // 63
    {60, true, 20, 200, 400, 600, 8},    // 64
    {55, true, 15, 200, 600, 1000, 7},   // 65
    {30, false, 8, 120, 300, 600, 6},    // 66
    {25, false, 4, 50, 90, 450, 10},     // 67
    {55, false, 5, 200, 600, 1000, 6},   // 68
    {75, false, 24, 300, 600, 1000, 9},  // 69
    {80, false, 12, 350, 450, 750, 11},  // 70
    {22, false, 6, 30, 300, 600, 5},     // 71
    {25, false, 6, 50, 200, 600, 6},     // 72
    {75, false, 4, 240, 400, 800, 5},    // 73
    {38, false, 8, 120, 300, 750, 5},    // 74
    {70, false, 12, 200, 800, 1600, 6},  // 75
    {32, true, 12, 120, 200, 400, 8},    // 76
    {45, true, 12, 120, 200, 300, 10},   // 77
    {50, true, 15, 150, 300, 600, 9},    // 78
    {61, true, 24, 300, 500, 600, 8},    // 79
    {61, true, 25, 300, 500, 600, 13},   // 80
};

// These are exactly the levels whose second field in kGoals is true; a change to one table needs
// the same change in the other.
constexpr int kRowsLevels[] = {1,  2,  3,  4,  5,  26, 27, 28, 31, 32, 36, 37, 38, 41, 42, 43,
                               49, 50, 51, 52, 53, 61, 62, 63, 64, 65, 76, 77, 78, 79, 80};

// One entry per mode, at index mode - 1: number of levels, permitted characters, then the fewest
// and most strings per level. Only the first mode accepts "2", which the board turns into a
// special cell.
const ElsfkPatternRules kRules[3] = {
    {ElsfkDefine::kLevels, "012", 2, ElsfkDefine::kMaxStrings},
    {ElsfkDefine::kCanjuLevels, "01", 4, 12},
    {ElsfkDefine::kMandaLevels, "01", 4, 6},
};

// In the same order as kRules, since fill() uses one index for both.
const char* const kFiles[3] = {ElsfkDefine::kLevelFile, ElsfkDefine::kCanjuFile, ElsfkDefine::kMandaFile};

}  // namespace

// Built on the first call and kept for the rest of the program, so pattern files already read stay
// cached between games.
ElsfkDefine& ElsfkDefine::getInstance() {
    static ElsfkDefine instance;
    return instance;
}

// Levels count from 1 while the table counts from 0. The pointer refers to constant data and stays
// valid; levels outside 1 to kLevels give null, which callers must check.
const ElsfkLevelGoal* ElsfkDefine::levelGoal(int level) {
    if (level < 1 || level > kLevels) return nullptr;
    return &kGoals[level - 1];
}

// Needs no range check: a number that is not in the list is simply not a rows level.
bool ElsfkDefine::isRowsLevel(int level) {
    return std::find(std::begin(kRowsLevels), std::end(kRowsLevels), level) != std::end(kRowsLevels);
}

// Level 1 gives "10"; a level without an entry, such as 0 or 81, gives "0".
std::string ElsfkDefine::stepLimitText(int level) {
    const ElsfkLevelGoal* g = levelGoal(level);
    return g ? std::to_string(g->stepLimit) : "0";
}

// Levels 1 and 2 are set by hand, as the formula below them would give 50 and 300. From level 3
// each level adds 250, so 3 needs 550 and 10 needs 2300. From level 11 each adds 400, starting at
// 3100.
int ElsfkDefine::CanJuNeddScoreByLevel(int level) {
    if (level <= 0) return 0;
    if (level == 1) return 100;
    if (level == 2) return 250;
    if (level <= 10) return 250 * level - 200;
    // Level 11 follows the rule of the levels above it.
    return 400 * level - 1300;
}

// An unknown mode is pulled to the nearest known one: 0 gets the rules of mode 1, and 7 those of
// mode 3. pattern() differs here and returns nothing for such a mode.
const ElsfkPatternRules& ElsfkDefine::rulesFor(int mode) {
    return kRules[std::clamp(mode, 1, 3) - 1];
}

// Reads one level per line, its strings parted by single spaces. A bad line is reported and left
// out of the table while the rest is still parsed, so a result can hold both errors and usable
// levels.
ElsfkPatternParse ElsfkDefine::parsePatterns(std::string_view text, const ElsfkPatternRules& rules) {
    ElsfkPatternParse out;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // The last line may lack a newline. If it has one, pos then equals the text size and the
        // loop ends without counting an extra empty line.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Accepts files with Windows line ends; the carriage return would otherwise make the last
        // string 11 characters long.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto fault = [&](const std::string& why) {
            out.errors.push_back("line " + std::to_string(lineNo) + ": " + why);
        };
        // Blank lines after the last level are tolerated; only those with content are reported.
        if (lineNo > rules.levels) {
            if (!line.empty()) fault("beyond the last level " + std::to_string(rules.levels));
            continue;
        }
        ElsfkPattern strings;
        bool ok = true;
        size_t p = 0;
        // The test includes p equal to the line size, so an empty line or a trailing space yields
        // a string of 0 characters and is reported. A 21-character line with two strings moves p
        // from 0 to 11 to 22 and stops.
        while (ok && p <= line.size()) {
            size_t q = line.find(' ', p);
            if (q == std::string_view::npos) q = line.size();
            std::string s(line.substr(p, q - p));
            if (s.size() != 10) {
                fault("string " + std::to_string(strings.size() + 1) + " has " + std::to_string(s.size()) +
                      " characters, not 10");
                // Parsing of this line stops at its first bad string, so a line adds at most one
                // error.
                ok = false;
            } else if (s.find_first_not_of(rules.allowed) != std::string::npos) {
                fault("string " + std::to_string(strings.size() + 1) + " \"" + s +
                      "\" holds a character not in \"" + rules.allowed + "\"");
                ok = false;
            } else {
                strings.push_back(std::move(s));
            }
            p = q + 1;
        }
        if (!ok) continue;
        const int n = static_cast<int>(strings.size());
        // Checked only once all strings have passed, so the count covers the whole line. For mode
        // 3, a line with 3 or 7 strings is refused.
        if (n < rules.minStrings || n > rules.maxStrings) {
            fault(std::to_string(n) + " strings, not " + std::to_string(rules.minStrings) + ".." +
                  std::to_string(rules.maxStrings));
            continue;
        }
        // The line number is the level number, so a rejected line leaves a gap and does not shift
        // the levels after it.
        out.table.emplace(lineNo, std::move(strings));
    }
    // Rejected and blank lines count here as well; this reports a file that ends too early, not
    // one with faulty levels.
    if (lineNo < rules.levels)
        out.errors.push_back(std::to_string(lineNo) + " lines, expected " + std::to_string(rules.levels));
    return out;
}

// Loads a mode's file at most once, until reset(). Every fault goes to the logger, if one is set,
// and none reaches the caller.
void ElsfkDefine::fill(int mode) {
    const int t = std::clamp(mode, 1, 3) - 1;
    if (loaded_[t]) return;
    // Set before reading, so a file that cannot be read is reported once and not tried again on
    // each pattern() call.
    loaded_[t] = true;
    auto report = [&](const std::string& line) {
        if (logger_) logger_(line);
    };
    // Having no reader is handled like a file that cannot be read, so a reader must be in place
    // before the first load or reset() called after it is set.
    std::optional<std::string> text = reader_ ? reader_(kFiles[t]) : std::nullopt;
    if (!text) {
        report(std::string("elsfk: cannot read ") + kFiles[t] + "; its levels start empty");
        return;
    }
    ElsfkPatternParse parsed = parsePatterns(*text, kRules[t]);
    // The errors do not stop the load; the levels that parsed correctly are still stored below.
    for (const std::string& e : parsed.errors) report(std::string("elsfk: ") + kFiles[t] + " " + e);
    for (auto& [level, strings] : parsed.table) tables_[t].emplace(level, std::move(strings));
}

// This and the next two load a file ahead of time. They are optional, since pattern() loads what
// it needs.
void ElsfkDefine::addLevel() {
    fill(1);
}
void ElsfkDefine::addCJLevel() {
    fill(2);
}
void ElsfkDefine::addMDLevel() {
    fill(3);
}

// Returns a copy, which stays valid after reset(). A bad mode, an unknown level and a rejected
// line all give an empty pattern, which the board's start() turns into an empty well.
ElsfkPattern ElsfkDefine::pattern(int mode, int level) {
    if (mode < 1 || mode > 3) return {};
    fill(mode);
    const auto& table = tables_[mode - 1];
    auto it = table.find(level);
    return it == table.end() ? ElsfkPattern{} : it->second;
}

// Clears the loaded marks together with the tables; with the marks left set, the files would not
// be read again and the levels would stay empty. The reader and logger are kept.
void ElsfkDefine::reset() {
    for (int t = 0; t < 3; ++t) {
        tables_[t].clear();
        loaded_[t] = false;
    }
}
