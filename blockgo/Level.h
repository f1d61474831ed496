// One level of the block escape puzzle, and the table of levels read from the level file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "blockgo/TextReader.h"

namespace tinyxml2 {
class XMLElement;
}

namespace blockgo {

// x = column, y = row of a piece's lower-left cell.
struct RolePos {
    float x = 0;
    float y = 0;
    bool operator==(const RolePos&) const = default;
};

class Level;
using LevelPtr = std::shared_ptr<Level>;

class Level {
  public:
    static const char* const XML_FILE_NAME;
    // The levels in file order; level number n of the hall is s_levelVec[n - 1].
    static std::vector<LevelPtr> s_levelVec;

    virtual ~Level() = default;
    virtual int getID() const { return id_; }
    virtual void setID(int id) { id_ = id; }
    virtual std::vector<int> getRoleID() const { return roleIDs_; }
    virtual void setRoleID(std::vector<int> ids) { roleIDs_ = std::move(ids); }
    virtual std::vector<RolePos> getRolePos() const { return rolePos_; }
    virtual void setRolePos(std::vector<RolePos> pos) { rolePos_ = std::move(pos); }
    virtual int getExitRow() const { return exitRow_; }
    virtual void setExitRow(int row) { exitRow_ = row; }
    virtual int getExitCol() const { return exitCol_; }
    virtual void setExitCol(int col) { exitCol_ = col; }

    // The stretches between separators: "1,,2" gives "1", "", "2"; "" gives one empty item.
    static std::vector<std::string> splitString(const std::string& text, const std::string& separator);
    // splitString, each item read by the lenient number rule (an empty item is 0).
    static std::vector<int> splitInt(const std::string& text, const std::string& separator);

    // Fills this level from one "level" element; false (with the reason) at the first missing attribute
    // or when "row" or "col" holds fewer entries than "role_id".
    bool init(const tinyxml2::XMLElement* element, std::string* why = nullptr);
    // Refills s_levelVec from the root's "level" children; a failing child stops the reading.
    static bool parseData(const tinyxml2::XMLElement* root, std::string* why = nullptr);
    // Parses a whole level document held in memory.
    static bool parseText(const std::string& text, std::string* why = nullptr);
    // Reads XML_FILE_NAME through the reader and parses it.
    static bool initStatic(const TextReader& reader, std::string* why = nullptr);

  private:
    int id_ = -1;
    std::vector<int> roleIDs_;
    std::vector<RolePos> rolePos_;
    int exitRow_ = -1;
    int exitCol_ = -1;
};

}  // namespace blockgo
