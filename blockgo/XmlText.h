// Parsing a level or roles document held in memory.
#pragma once

#include <tinyxml2.h>

#include <string>

namespace blockgo {

// Parses text into doc (entities processed, whitespace kept) and returns its first element, or null
// with the reason when the text is no document or has no root.
const tinyxml2::XMLElement* parseRoot(tinyxml2::XMLDocument& doc, const std::string& text, std::string* why);

inline void setWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

}  // namespace blockgo
