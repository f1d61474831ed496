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

// The screens a run went through, by class ("tzfe::GameScene_1"), in the order first seen: the running
// scene's own layers (the screen) and every visible layer below them (overlay halls, dialogs).
class ScreensSeen {
  public:
    void clear();
    void look(const Node* scene);
    // {"screens": [...], "layers": [...]}
    Json json() const;

  private:
    std::vector<std::string> screens_, layers_;
};

}  // namespace ph
