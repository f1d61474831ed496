// Reader of the level boards file.
#include "star/StarLevels.h"

namespace star {

// Converts between the text form of the boards and layouts. StarLevels::parse cuts the text at
// newlines and hands each of the first 75 lines to parseLevelLine, which gives back either a
// layout or a reason. Each result is stored in line order, a faulty one as an empty slot, so slot
// L - 1 belongs to level L whatever went wrong before it, and layout() relies on that.
// formatLevelLine writes the form that parseLevelLine reads.
std::optional<StarLayout> parseLevelLine(std::string_view line, std::string* why) {
    StarLayout layout{};
    int group = 0;
    size_t i = 0;
    auto fail = [&](std::string reason) -> std::optional<StarLayout> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        // Must come before the group is stored, or an eleventh group would write past the last
        // column. Trailing blanks do not trigger it, because the end of the line is tested first.
        if (group == kColumns) return fail("more than 10 groups");
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        std::string_view digits = line.substr(start, i - start);
        if (digits.size() != kRows)
            return fail("group " + std::to_string(group + 1) + " has " + std::to_string(digits.size()) +
                        " digits, not 10");
        for (int r = 0; r < kRows; ++r) {
            char ch = digits[r];
            if (!((ch >= '0' && ch <= '4') || ch == '6'))
                return fail("group " + std::to_string(group + 1) + " holds '" + std::string(1, ch) +
                            "', not a colour 0-4 or 6");
            layout[group][r] = ch - '0';
        }
        ++group;
    }
    if (group != kColumns) return fail(std::to_string(group) + " groups, not 10");
    return layout;
}

std::string formatLevelLine(const StarLayout& layout) {
    std::string line;
    for (int c = 0; c < kColumns; ++c) {
        if (c) line += ' ';
        for (int r = 0; r < kRows; ++r) line += static_cast<char>('0' + layout[c][r]);
    }
    return line;
}

StarLevels StarLevels::parse(std::string_view text) {
    StarLevels levels;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (lineNo > kLevelCount) {
            if (line.find_first_not_of(" \t\r") != std::string_view::npos) {
                levels.errors_.push_back("line " + std::to_string(lineNo) + ": more than 75 levels");
                break;
            }
            continue;
        }
        std::string why;
        auto layout = parseLevelLine(line, &why);
        if (!layout) levels.errors_.push_back("line " + std::to_string(lineNo) + ": " + why);
        // The empty result is stored too: dropping it would move every later level down by one. A
        // blank line among the first 75 also takes a slot, as a level with 0 groups.
        levels.layouts_.push_back(layout);
    }
    if (lineNo < kLevelCount) levels.errors_.push_back("only " + std::to_string(lineNo) + " levels, not 75");
    return levels;
}

const StarLayout* StarLevels::layout(int level) const {
    if (level < 1 || level > count() || !layouts_[level - 1]) return nullptr;
    // Points into layouts_, so it is valid only as long as this StarLevels object.
    return &*layouts_[level - 1];
}

}  // namespace star
