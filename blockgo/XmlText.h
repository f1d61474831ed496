// Parsing a level or roles document held in memory.
#pragma once

#include <tinyxml2.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blockgo/TextReader.h"

namespace blockgo {

// Parses text into doc (entities processed, whitespace kept) and returns its first element, or null
// with the reason when the text is no document or has no root.
const tinyxml2::XMLElement* parseRoot(tinyxml2::XMLDocument& doc, const std::string& text, std::string* why);

inline void setWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

// Refills table from the root's children named element, each read by T::init; the first that fails
// stops the reading (the earlier ones are kept) and gives its number, first (0 or 1), and line.
template <class T>
bool readTable(std::vector<std::shared_ptr<T>>& table, const tinyxml2::XMLElement* root, const char* element,
               int first, std::string* why) {
    table.clear();
    if (!root) {
        setWhy(why, "no root element");
        return false;
    }
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(element); e;
         e = e->NextSiblingElement(element)) {
        auto item = std::make_shared<T>();
        std::string reason;
        if (!item->init(e, &reason)) {
            setWhy(why, std::string(element) + " " +
                            std::to_string(table.size() + static_cast<size_t>(first)) + " (line " +
                            std::to_string(e->GetLineNum()) + "): " + reason);
            return false;
        }
        table.push_back(std::move(item));
    }
    return true;
}

// Parses a whole document into table (emptied when the text is no document).
template <class T>
bool readTableText(std::vector<std::shared_ptr<T>>& table, const std::string& text, const char* element,
                   int first, std::string* why) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = parseRoot(doc, text, why);
    if (!root) {
        table.clear();
        return false;
    }
    return readTable(table, root, element, first, why);
}

// Reads file through reader and parses it; the reason names the file.
template <class T>
bool readTableFile(std::vector<std::shared_ptr<T>>& table, const TextReader& reader, const char* file,
                   const char* element, int first, std::string* why) {
    std::optional<std::string> text = reader ? reader(file) : std::nullopt;
    std::string reason;
    bool ok = false;
    if (!text) {
        table.clear();
        reason = "cannot be read";
    } else {
        ok = readTableText(table, *text, element, first, &reason);
    }
    if (!ok) setWhy(why, std::string(file) + ": " + reason);
    return ok;
}

}  // namespace blockgo
