// Loads our JSON layout files (".csb" and ".ExportJson" names) into node trees.
#pragma once

#include <string>

#include "engine/Json.h"
#include "engine/Node.h"

namespace ph {

class LayoutLoader {
  public:
    // Reads an asset and builds its tree; null and one log line naming the file and the fault.
    static RefPtr<Node> createNode(const std::string& file);
    // Builds a tree from text; null with error set ("line L, column C: ..." or "<path>: ...").
    static RefPtr<Node> createNodeFromText(const std::string& text, std::string& error);
    // Depth-first, root first, first match.
    static Node* seekWidgetByName(Node* root, const std::string& name);
    static const std::string& lastError();
};

}  // namespace ph
