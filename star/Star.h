// One star of the star-popping board: its colour and cell, plus the colour table (pictures, particles).
#pragma once

#include <cstdint>

namespace star {

inline constexpr int kColourCount = 5;
enum StarColour : int { kBlue = 0, kGreen = 1, kPurple = 2, kRed = 3, kYellow = 4 };

struct ParticleColour {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const ParticleColour&) const = default;
};

struct Star {
    int colour = kBlue;
    int column = 0;
    int row = 0;
    bool selected = false;

    int getStarColor() const { return colour; }
    void setStarColor(int c) { colour = c; }
    bool operator==(const Star&) const = default;
};

// The picture of a colour; values outside 0..4 show the yellow one.
const char* starPicture(int colour);
// The removal burst's colour; values outside 0..4 give a fully transparent white.
ParticleColour starParticleColour(int colour);
// Colour from a random draw: k = x mod `colours`, 0 gives yellow, any other k gives k - 1.
int colourFromDraw(uint32_t x, int colours);

}  // namespace star
