// Widget lookups.
#include "hall/UIUtils.h"

#include "engine/Log.h"

namespace ph {

// Searches a node tree recursively and stops at the first match, so a parent hides descendants of
// the same name or tag. The button helpers go through seek, which turns a missing or wrongly typed
// node into null and a report.
Node* UIUtils::seekNodeByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (auto& c : root->getChildren())
        if (Node* f = seekNodeByName(c.get(), name)) return f;
    return nullptr;
}

Node* UIUtils::seekNodeByTag(Node* root, int tag) {
    if (!root) return nullptr;
    if (root->getTag() == tag) return root;
    for (auto& c : root->getChildren())
        if (Node* f = seekNodeByTag(c.get(), tag)) return f;
    return nullptr;
}

// seek casts only the first node bearing the name. The wrong-kind message can therefore also mean
// that a node of another type comes before the wanted one.
void UIUtils::missing(const std::string& name, bool wrongKind) {
    if (wrongKind) {
        logOnce("widget \"%s\" is not of the expected kind", name.c_str());
    } else {
        logOnce("widget \"%s\" not found", name.c_str());
    }
}

Button* UIUtils::initButtonClick(Node* root, const std::string& name, std::function<void(Ref*)> handler) {
    auto* b = seek<Button>(root, name);
    if (b) b->addClickEventListener(std::move(handler));
    return b;
}

Button* UIUtils::initButtonTouch(Node* root, const std::string& name,
                                 std::function<void(Ref*, Widget::TouchEventType)> handler) {
    auto* b = seek<Button>(root, name);
    if (b) b->addTouchEventListener(std::move(handler));
    return b;
}

}  // namespace ph
