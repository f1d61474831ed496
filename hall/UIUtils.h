// Widget lookups used across the collection: by name or tag, and binding button handlers.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace ph {

class UIUtils {
  public:
    // Depth-first, pre-order: the root itself first, then each child in child order; first match.
    static Node* seekNodeByName(Node* root, const std::string& name);
    static Node* seekNodeByTag(Node* root, int tag);
    // Finds the named button and attaches the click handler (the sender is the button). Null and one
    // log line when the node is missing or not a button.
    static Button* initButtonClick(Node* root, const std::string& name, std::function<void(Ref*)> handler);
    static Button* initButtonTouch(Node* root, const std::string& name,
                                   std::function<void(Ref*, Widget::TouchEventType)> handler);
    // The named node as a given widget type, or null with one log line.
    template <class T>
    static T* seek(Node* root, const std::string& name) {
        Node* n = seekNodeByName(root, name);
        auto* t = dynamic_cast<T*>(n);
        if (!t) missing(name, n != nullptr);
        return t;
    }

  private:
    static void missing(const std::string& name, bool wrongKind);
};

}  // namespace ph
