// Reading the kinds of pieces of the block escape puzzle.
#include "blockgo/Role.h"

#include "blockgo/LenientInt.h"
#include "blockgo/XmlText.h"

namespace blockgo {

// Loads the kinds of pieces from XML into a static table and settles along which axis each kind
// slides. The word in the "type" attribute becomes a code once, while the element is read, and the
// two slide tests work on that code alone.
const char* const Role::XML_FILE_NAME = "blockgo/roles_1.xml";
std::vector<RolePtr> Role::s_roleVec;

// An unlisted word is no error: it yields kFixed, which neither slide test accepts.
int Role::getTypeByChar(const std::string& word) {
    if (word == "boss") return kBoss;
    if (word == "short_ver") return kShortVer;
    if (word == "long_ver") return kLongVer;
    if (word == "short_hor") return kShortHor;
    if (word == "long_hor") return kLongHor;
    return kFixed;
}

// The axis does not follow the constant's name: kShortVer slides sideways and kLongHor up and
// down. A code belongs in one of the two tests at most.
bool Role::slidesHorizontally(int type) {
    return type == kBoss || type == kShortVer || type == kShortHor;
}

bool Role::slidesVertically(int type) {
    return type == kLongVer || type == kLongHor;
}

bool Role::init(const tinyxml2::XMLElement* element, std::string* why) {
    static const char* const kNames[] = {"id", "image_name", "type", "width", "height"};
    const char* values[5];
    for (int i = 0; i < 5; ++i) {
        values[i] = element->Attribute(kNames[i]);
        if (!values[i]) {
            setWhy(why, std::string("no \"") + kNames[i] + "\" attribute");
            return false;
        }
    }
    id_ = lenientInt(values[0]);
    imageName_ = values[1];
    type_ = getTypeByChar(values[2]);
    // Sizes are not checked: text without a number reads as 0.
    width_ = lenientInt(values[3]);
    height_ = lenientInt(values[4]);
    return true;
}

bool Role::parseData(const tinyxml2::XMLElement* root, std::string* why) {
    // Numbering from 0 makes the number in a failure message equal the role ID.
    return readTable(s_roleVec, root, "role", 0, why);
}

bool Role::parseText(const std::string& text, std::string* why) {
    return readTableText(s_roleVec, text, "role", 0, why);
}

bool Role::initStatic(const TextReader& reader, std::string* why) {
    return readTableFile(s_roleVec, reader, XML_FILE_NAME, "role", 0, why);
}

}  // namespace blockgo
