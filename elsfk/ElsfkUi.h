// Small widget helpers the falling-block screens share: set a text, show or hide, find by name.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace elsfk {

// Sets the text of a Text, TextAtlas or Label named so; false (and one log line) when there is none.
bool setText(ph::Node* root, const std::string& name, const std::string& text);
// Shows or hides the named node; the node, or null (one log line) when it is missing.
ph::Node* setShown(ph::Node* root, const std::string& name, bool shown);
ph::Node* find(ph::Node* root, const std::string& name);
// Binds a click handler to the named button.
ph::Button* onClick(ph::Node* root, const std::string& name, std::function<void()> fn);
// Sound effects obey the falling-block sound switch.
void playEffect(const char* file);
// Stops every effect when the music switch is on (the end panels do so on leaving).
void stopEffectsIfMusic();

}  // namespace elsfk
