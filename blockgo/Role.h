// One kind of piece of the block escape puzzle, and the table of kinds read from the roles file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "blockgo/TextReader.h"

namespace tinyxml2 {
class XMLElement;
}

namespace blockgo {

class Role;
using RolePtr = std::shared_ptr<Role>;

class Role {
  public:
    // Movement type codes, given by the "type" word.
    enum Type { kFixed = 0, kBoss = 1, kLongVer = 2, kLongHor = 3, kShortVer = 4, kShortHor = 5 };

    static const char* const XML_FILE_NAME;
    // The kinds in file order; a role ID is a position in this table.
    static std::vector<RolePtr> s_roleVec;

    virtual ~Role() = default;
    virtual int getID() const { return id_; }
    virtual int getWidth() const { return width_; }
    virtual int getHeight() const { return height_; }
    virtual int getType() const { return type_; }
    virtual const std::string& getImageName() const { return imageName_; }

    // Exact, case-sensitive: "Boss" is no boss.
    static int getTypeByChar(const std::string& word);
    // Pieces of these types slide left and right; long_ver and long_hor slide up and down.
    static bool slidesHorizontally(int type);
    static bool slidesVertically(int type);

    // Fills this role from one "role" element; false (with the reason) at the first missing attribute.
    bool init(const tinyxml2::XMLElement* element, std::string* why = nullptr);
    // Refills s_roleVec from the root's "role" children; a failing child stops the reading.
    static bool parseData(const tinyxml2::XMLElement* root, std::string* why = nullptr);
    // Parses a whole roles document held in memory.
    static bool parseText(const std::string& text, std::string* why = nullptr);
    // Reads XML_FILE_NAME through the reader and parses it.
    static bool initStatic(const TextReader& reader, std::string* why = nullptr);

  private:
    int id_ = -1;
    std::string imageName_;
    int type_ = kFixed;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace blockgo
