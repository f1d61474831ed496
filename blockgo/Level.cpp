// Reading the levels of the block escape puzzle.
#include "blockgo/Level.h"

#include <cstring>

#include "blockgo/LenientInt.h"
#include "blockgo/XmlText.h"

namespace blockgo {

// Loads the puzzle's levels from XML into one static table. Whether the input is a file, a text or
// a parsed root, each element ends up in init, which reads its attributes and pairs the
// comma-separated lists entry by entry. Every load replaces the table's former content, even when
// it fails.
const char* const Level::XML_FILE_NAME = "blockgo/level_2.xml";
std::vector<LevelPtr> Level::s_levelVec;

std::vector<std::string> Level::splitString(const std::string& text, const std::string& separator) {
    std::vector<std::string> items;
    // An empty separator would be found again at the same place without end, so the text is
    // returned whole.
    if (separator.empty()) {
        items.push_back(text);
        return items;
    }
    // The added separator closes the last item: "3,4" becomes "3,4," and the loop needs no special
    // case for the tail.
    const std::string all = text + separator;
    size_t from = 0;
    for (size_t at = all.find(separator, from); at != std::string::npos; at = all.find(separator, from)) {
        items.push_back(all.substr(from, at - from));
        from = at + separator.size();
    }
    return items;
}

std::vector<int> Level::splitInt(const std::string& text, const std::string& separator) {
    std::vector<int> numbers;
    for (const std::string& item : splitString(text, separator)) numbers.push_back(lenientInt(item));
    return numbers;
}

bool Level::init(const tinyxml2::XMLElement* element, std::string* why) {
    static const char* const kNames[] = {"id", "role_id", "row", "col", "exit_col", "exit_row"};
    const char* values[6];
    for (int i = 0; i < 6; ++i) {
        values[i] = element->Attribute(kNames[i]);
        // All attributes are checked before a field is written, so a missing one leaves the level
        // as it was.
        if (!values[i]) {
            setWhy(why, std::string("no \"") + kNames[i] + "\" attribute");
            return false;
        }
    }
    id_ = lenientInt(values[0]);
    std::vector<int> ids = splitInt(values[1], ",");
    std::vector<int> rows = splitInt(values[2], ",");
    std::vector<int> cols = splitInt(values[3], ",");
    // Surplus rows or columns are ignored. An empty "role_id" still counts as one entry, role 0.
    if (rows.size() < ids.size() || cols.size() < ids.size()) {
        setWhy(why, "\"row\" or \"col\" holds fewer entries than \"role_id\"");
        return false;
    }
    exitCol_ = lenientInt(values[4]);
    exitRow_ = lenientInt(values[5]);
    rolePos_.clear();
    for (size_t i = 0; i < ids.size(); ++i)
        rolePos_.push_back({static_cast<float>(cols[i]), static_cast<float>(rows[i])});
    // Moved only now, since the loop above still needs the list's size.
    roleIDs_ = std::move(ids);
    return true;
}

bool Level::parseData(const tinyxml2::XMLElement* root, std::string* why) {
    // Failures are numbered from 1, like the levels in the hall.
    return readTable(s_levelVec, root, "level", 1, why);
}

bool Level::parseText(const std::string& text, std::string* why) {
    return readTableText(s_levelVec, text, "level", 1, why);
}

bool Level::initStatic(const TextReader& reader, std::string* why) {
    return readTableFile(s_levelVec, reader, XML_FILE_NAME, "level", 1, why);
}

}  // namespace blockgo
