// The line-connecting level table: keys, the pair strings, the data file and the menu mapping.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One pair of endpoints; pair k of a level is colour k.
struct FlowPair {
    int first = 0;
    int second = 0;
    bool operator==(const FlowPair&) const = default;
};
using FlowPairList = std::vector<FlowPair>;

inline constexpr int kFlowGroups = 4;
inline constexpr int kFlowTablesPerGroup = 100;
inline constexpr int kFlowLevelsPerSize = 80;
inline constexpr int kFlowSizes = 5;
inline constexpr int kFlowColours = 9;
// The one position of the table that holds no level.
inline constexpr int kFlowMissingGroup = 3;
inline constexpr int kFlowMissingTable = 15;

// "level%d_%d" for group g and table number t.
std::string flowLevelKey(int group, int table);
// Board side for table number t (1..100): 5 for 1..20 up to 9 for 81..100; 0 when t is out of range.
int flowBoardSize(int table);
// Splits a key "level<g>_<t>" back into its numbers; false when the text is no such key.
bool parseFlowLevelKey(std::string_view key, int& group, int& table);
// True for the 399 positions the table holds.
bool isFlowTableKey(int group, int table);

// Reads a pair string such as "13,11;21,24": as many pairs as there are commas, filled in order from
// the numbers between separators. Surplus numbers are ignored; a number never given reads as 0.
FlowPairList stringToIntarry(std::string_view value);
// Writes pairs in the table's form ("a,b;c,d").
std::string flowPairsToString(const FlowPairList& pairs);
// Empty when the pairs fit an n by n board (indexes in range, none repeated, at most nine colours);
// otherwise a one-line reason.
std::string checkFlowPairs(const FlowPairList& pairs, int n);

// Maps board size s (0..4) and level L (1..80) to the table key; outside those ranges it leaves both
// outputs alone and returns false.
bool changeIndex(int size, int level, int& kindIndex, int& sectionIndex);

// One line of the table file.
struct FlowTableEntry {
    std::string key;
    std::string value;
};

// The table file: one line per key, the key, one blank, the value. Blank lines are skipped.
struct FlowTableFile {
    std::vector<FlowTableEntry> entries;
    std::vector<std::string> errors;  // "line N: reason", one per rejected line
};
FlowTableFile parseFlowTableFile(std::string_view text);
