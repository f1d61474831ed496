// Parsing a level or roles document held in memory.
#include "blockgo/XmlText.h"

namespace blockgo {

const tinyxml2::XMLElement* parseRoot(tinyxml2::XMLDocument& doc, const std::string& text, std::string* why) {
    if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        setWhy(why, std::string("not an XML document: ") + doc.ErrorStr());
        return nullptr;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement();
    if (!root) setWhy(why, "no root element");
    return root;
}

}  // namespace blockgo
