// JSON pictures of the running program for the driver: the node tree, audio, bridge calls, settings.
#pragma once

#include "engine/Json.h"
#include "engine/Node.h"

namespace ph {

Json dumpTree(const Node* node);
Json dumpAudio();
Json dumpBridge();
Json dumpSettings();
Json dumpLog();
// Frontmost node of that name that is visible, in drawing order; null when none.
Node* findFrontmostVisible(Node* root, const std::string& name);
// First node of that name, depth-first.
Node* findFirst(Node* root, const std::string& name);

}  // namespace ph
