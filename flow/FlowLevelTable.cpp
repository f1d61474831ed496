// The line-connecting level table: keys, pair strings, the table file and the menu mapping.
#include "flow/FlowLevelTable.h"

#include <charconv>
#include <set>

// Turns the level table's text into numbers and back, and uses that round trip as its test: a key
// or pair string is parsed, written out again and accepted only if both texts match.
// parseFlowTableFile runs the checks line by line, from key to pairs to fit on the board to
// duplicates; a line that fails one is reported and dropped, and reading goes on. No function
// keeps state between calls. Menu choices reach the same group and table numbers through
// changeIndex.
std::string flowLevelKey(int group, int table) {
    return "level" + std::to_string(group) + "_" + std::to_string(table);
}

int flowBoardSize(int table) {
    if (table < 1 || table > kFlowTablesPerGroup) return 0;
    // Integer division gives one side to twenty tables: 20 gives 5 + 19 / 20 = 5, 21 gives 6, 100
    // gives 9.
    return 5 + (table - 1) / 20;
}

namespace {

bool readNumber(std::string_view text, int& out) {
    // At most four digits, so the value cannot overflow an int.
    if (text.empty() || text.size() > 4) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// The leading digits of a field, as atoi reads them; large values are clamped so they stay invalid.
int fieldValue(std::string_view field) {
    long value = 0;
    size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        // Clamping at each digit keeps a long run of digits from overflowing, and a million is
        // still far beyond any cell index.
        if (value > 1000000) value = 1000000;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

bool parseFlowLevelKey(std::string_view key, int& group, int& table) {
    const std::string_view whole = key;
    if (!key.starts_with("level")) return false;
    key.remove_prefix(5);
    size_t bar = key.find('_');
    if (bar == std::string_view::npos) return false;
    int g = 0, t = 0;
    if (!readNumber(key.substr(0, bar), g) || !readNumber(key.substr(bar + 1), t)) return false;
    if (flowLevelKey(g, t) != whole) return false;  // only the written form, no "level01_2"
    // The outputs are written only after every check has passed, so a rejected key leaves them
    // alone.
    group = g;
    table = t;
    return true;
}

bool isFlowTableKey(int group, int table) {
    if (group < 0 || group >= kFlowGroups || table < 1 || table > kFlowTablesPerGroup) return false;
    return !(group == kFlowMissingGroup && table == kFlowMissingTable);
}

FlowPairList stringToIntarry(std::string_view value) {
    size_t commas = 0;
    for (char ch : value) commas += ch == ',';
    FlowPairList pairs(commas);
    size_t slot = 0;
    size_t start = 0;
    // The index runs one past the text so that its end closes the last number. In "13,11;21,24"
    // two commas give four slots: slots 0 and 1 fill pair 0, slots 2 and 3 fill pair 1.
    for (size_t i = 0; i <= value.size() && slot < 2 * commas; ++i) {
        if (i < value.size() && value[i] != ',' && value[i] != ';') continue;
        int number = fieldValue(value.substr(start, i - start));
        FlowPair& pair = pairs[slot / 2];
        (slot % 2 == 0 ? pair.first : pair.second) = number;
        ++slot;
        start = i + 1;
    }
    return pairs;
}

std::string flowPairsToString(const FlowPairList& pairs) {
    std::string out;
    for (size_t k = 0; k < pairs.size(); ++k) {
        if (k) out += ';';
        out += std::to_string(pairs[k].first) + "," + std::to_string(pairs[k].second);
    }
    return out;
}

std::string checkFlowPairs(const FlowPairList& pairs, int n) {
    // This also catches the 0 that flowBoardSize returns for a table out of range.
    if (n < 2) return "board side " + std::to_string(n) + " is too small";
    if (pairs.size() > static_cast<size_t>(kFlowColours))
        return std::to_string(pairs.size()) + " pairs, at most " + std::to_string(kFlowColours);
    // One set serves all pairs, so a cell shared by two pairs and a pair with two equal ends are
    // both refused.
    std::set<int> seen;
    for (size_t k = 0; k < pairs.size(); ++k) {
        for (int cell : {pairs[k].first, pairs[k].second}) {
            if (cell < 0 || cell >= n * n)
                return "pair " + std::to_string(k) + ": cell " + std::to_string(cell) + " is off the " +
                       std::to_string(n) + " by " + std::to_string(n) + " board";
            if (!seen.insert(cell).second)
                return "pair " + std::to_string(k) + ": cell " + std::to_string(cell) + " is used twice";
        }
    }
    return {};
}

bool changeIndex(int size, int level, int& kindIndex, int& sectionIndex) {
    if (size < 0 || size >= kFlowSizes || level < 1 || level > kFlowLevelsPerSize) return false;
    // Size 2, level 21 gives group 20 / 20 = 1 and table 40 + 0 + 1 = 41, whose board side is 7.
    kindIndex = (level - 1) / 20;
    sectionIndex = 20 * size + (level - 1) % 20 + 1;
    return true;
}

FlowTableFile parseFlowTableFile(std::string_view text) {
    FlowTableFile file;
    std::set<std::string> keys;
    int lineNo = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The line is taken off before any check, so each "continue" below still moves forward.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        auto fail = [&](const std::string& why) {
            file.errors.push_back("line " + std::to_string(lineNo) + ": " + why);
        };
        size_t blank = line.find(' ');
        if (blank == std::string_view::npos) {
            fail("no blank between key and value");
            continue;
        }
        std::string key(line.substr(0, blank));
        std::string value(line.substr(blank + 1));
        int group = 0, table = 0;
        if (!parseFlowLevelKey(key, group, table) || !isFlowTableKey(group, table)) {
            fail("\"" + key + "\" is not a key of the table");
            continue;
        }
        FlowPairList pairs = stringToIntarry(value);
        // Reading is lenient, so the comparison does the rejecting: "1,2;3" has one comma, reads
        // as the single pair 1,2 and is written back shorter.
        if (pairs.empty() || flowPairsToString(pairs) != value) {
            fail(key + ": value \"" + value + "\" is not a list of pairs");
            continue;
        }
        if (std::string why = checkFlowPairs(pairs, flowBoardSize(table)); !why.empty()) {
            fail(key + ": " + why);
            continue;
        }
        // A key is recorded only once its line has passed the other checks, so a rejected line
        // does not block a later good one.
        if (!keys.insert(key).second) {
            fail(key + " appears twice");
            continue;
        }
        file.entries.push_back({std::move(key), std::move(value)});
    }
    return file;
}
