// The falling-block game's fixed level data: pattern tables read from the shipped files, goals and targets.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using ElsfkPattern = std::vector<std::string>;

struct ElsfkLevelGoal {
    int stepLimit;
    bool rowsGoal;  // rows to clear; otherwise special cells to clear
    int goalCount;
    int first;
    int second;
    int third;
    int patternStrings;  // strings of the level's pattern
};

// What a pattern file may hold.
struct ElsfkPatternRules {
    int levels;
    std::string allowed;  // characters allowed in a row string
    int minStrings;
    int maxStrings;
};

struct ElsfkPatternParse {
    std::map<int, ElsfkPattern> table;
    std::vector<std::string> errors;  // "line N: reason"
};

class ElsfkDefine {
  public:
    static constexpr int kLevels = 80;
    static constexpr int kCanjuLevels = 20;
    static constexpr int kMandaLevels = 15;
    static constexpr int kMaxStrings = 13;
    static constexpr const char* kLevelFile = "elsfk/level.txt";
    static constexpr const char* kCanjuFile = "elsfk/canju.txt";
    static constexpr const char* kMandaFile = "elsfk/manda.txt";

    // Reads an asset file's text by its path under the asset root; nullopt when it cannot be read.
    using FileReader = std::function<std::optional<std::string>(const std::string& path)>;
    // Receives one line per problem found in a pattern file.
    using Logger = std::function<void(const std::string&)>;

    static ElsfkDefine& getInstance();

    void setFileReader(FileReader reader) { reader_ = std::move(reader); }
    void setLogger(Logger logger) { logger_ = std::move(logger); }

    // Fill the level, endgame and timed tables from their files; entries already present are kept.
    void addLevel();
    void addCJLevel();
    void addMDLevel();

    // The starting pattern of a level of mode 1, 2 or 3 (empty when there is none); fills the table first.
    ElsfkPattern pattern(int mode, int level);
    // Drops every table (tests; a new reader takes effect at the next lookup).
    void reset();

    static const ElsfkLevelGoal* levelGoal(int level);
    static bool isRowsLevel(int level);
    // The step limit as the "stepNum" label shows it.
    static std::string stepLimitText(int level);
    static int CanJuNeddScoreByLevel(int level);

    static const ElsfkPatternRules& rulesFor(int mode);
    // Reads a pattern file: line L holds level L's strings, bottom first, separated by single spaces.
    // A line with a fault is reported and left out; the other lines still load.
    static ElsfkPatternParse parsePatterns(std::string_view text, const ElsfkPatternRules& rules);

  private:
    ElsfkDefine() = default;
    void fill(int mode);

    FileReader reader_;
    Logger logger_;
    std::map<int, ElsfkPattern> tables_[3];
    bool loaded_[3] = {false, false, false};
};
