// The overlays both 2048 play screens show: the free-prop offer, the exit dialog and the game-over layer.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"

namespace tzfe {

// A full-screen layer over a translucent colour (60, 80, 60, opacity 80) that swallows every touch.
ph::RefPtr<ph::Layer> makeCurtain(const std::string& name);

// Adds the offer "AdLayer" at z-order 10 unless one is open. Accept calls onAccept; close removes it.
void showFreePropOffer(ph::Node* screen, const std::string& text, std::function<void()> onAccept);

// Adds the exit dialog "ExitLayer" at z-order 15 unless one is open. Confirm calls onConfirm.
void showExitDialog(ph::Node* screen, std::function<void()> onConfirm);

// Adds the game-over layer at z-order 5 with the best and the final score; its buttons "back" and
// "again" call onButton with their name.
void showGameOverPanel(ph::Node* screen, int best, int score,
                       std::function<void(const std::string&)> onButton);

// Adds the "stop" button and the "boom", "reorder" and "undo" prop buttons with their count badges
// ("<name>_count") to a play screen of size w × h; returns the three badges in that order.
std::array<ph::Label*, 3> addPropButtons(ph::Node* screen, float w, float h,
                                         std::function<void(ph::Ref*)> onStop,
                                         std::array<std::function<void(ph::Ref*)>, 3> onProp);

// A stored count or score as the screens show it: kept within 0 .. most, a value outside logged once.
int readShown(const std::string& key, int most);
// The largest prop count a badge shows.
inline constexpr int kMaxShownProps = 99;
// The bomb, reorder and undo counts as the badges show them; an armed bomb, still in the stored count, is
// left out.
std::array<int, 3> readShownProps(bool bombArmed);
// A prop count on its badge, at most kMaxShownProps.
void showPropCount(ph::Label* badge, int count);

// Scales a number label to `scale`, or less when it would grow wider than maxWidth.
void fitWidth(ph::Node* label, float scale, float maxWidth);
// The widest a score or best label on the play screens may be: they stand 140 pixels apart.
inline constexpr float kScoreLabelWidth = 126;

// Removes the child of that name; false when there is none.
bool removeOverlay(ph::Node* screen, const std::string& name);

// The screen's cell square: lower-left (25, 200), side = visible width - 50.
float boardSide();

}  // namespace tzfe
