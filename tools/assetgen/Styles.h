// Drawing styles of the manifest's pictures and digit atlases.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Text.h"

namespace assetgen {

bool isKnownStyle(const std::string& style);
const std::vector<std::string>& styleNames();
bool isKnownIcon(const std::string& icon);

// Draws a picture entry into a canvas of the entry's size.
void drawPicture(const Entry& e, Canvas& canvas, TextPainter& text);
// Draws a digit atlas: one glyph cell per character, left to right.
void drawAtlas(const Entry& e, Canvas& canvas, TextPainter& text);
// Draws an icon centred on (cx, cy) filling about size × size.
void drawIcon(Canvas& c, const std::string& name, float cx, float cy, float size, RGBA color);

}  // namespace assetgen
