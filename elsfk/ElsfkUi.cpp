// Small widget helpers the falling-block screens share: set a text, show or hide, find by name.
#include "elsfk/ElsfkUi.h"

#include "elsfk/ElsfkGlobals.h"
#include "engine/AudioPlayer.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "hall/UIUtils.h"

using namespace ph;

namespace elsfk {

// Looks widgets up by name under a root node and acts on them, so a layout that lacks one costs a
// log line and not a crash. setText and setShown go through find and pass its null on as false or
// null. The two sound helpers read global switches before they reach the audio player.
Node* find(Node* root, const std::string& name) {
    if (!root) return nullptr;
    Node* n = UIUtils::seekNodeByName(root, name);
    if (!n) logOnce("elsfk: the widget \"%s\" is missing from the layout", name.c_str());
    return n;
}

bool setText(Node* root, const std::string& name, const std::string& text) {
    Node* n = find(root, name);
    if (!n) return false;
    // The widget's real type picks the cast, and a node of none of the three types is logged and
    // refused.
    if (auto* t = dynamic_cast<Text*>(n)) {
        t->setString(text);
    } else if (auto* a = dynamic_cast<TextAtlas*>(n)) {
        a->setString(text);
    } else if (auto* l = dynamic_cast<Label*>(n)) {
        l->setString(text);
    } else {
        logOnce("elsfk: the widget \"%s\" holds no text", name.c_str());
        return false;
    }
    return true;
}

Node* setShown(Node* root, const std::string& name, bool shown) {
    Node* n = find(root, name);
    if (n) n->setVisible(shown);
    return n;
}

Button* onClick(Node* root, const std::string& name, std::function<void()> fn) {
    // This path does not go through find, so it needs its own null test.
    if (!root) return nullptr;
    return UIUtils::initButtonClick(root, name, [fn = std::move(fn)](Ref*) { fn(); });
}

void playEffect(const char* file) {
    if (g_isSetSound) AudioPlayer::getInstance().playEffect(file);
}

void stopEffectsIfMusic() {
    if (g_isSetMusic) AudioPlayer::getInstance().stopAllEffects();
}

}  // namespace elsfk
