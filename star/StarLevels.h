// The level mode's 75 starting boards, read from text: line L is level L, ten groups of ten digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "star/StarBoard.h"

namespace star {

inline constexpr int kLevelCount = 75;
inline constexpr const char* kLevelFile = "star/levels.txt";

class StarLevels {
  public:
    // Reads the whole text; every faulty line gives one message and leaves its level missing.
    static StarLevels parse(std::string_view text);

    // The board of a level 1..75, or nothing when the level is out of range or its line was faulty.
    const StarLayout* layout(int level) const;
    int count() const { return static_cast<int>(layouts_.size()); }
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

  private:
    std::vector<std::optional<StarLayout>> layouts_;
    std::vector<std::string> errors_;
};

// One line of the file: ten groups of ten digits (0..4 or 6); nothing and a reason when it is faulty.
std::optional<StarLayout> parseLevelLine(std::string_view line, std::string* why);
// The layout written back as its line.
std::string formatLevelLine(const StarLayout& layout);

}  // namespace star
