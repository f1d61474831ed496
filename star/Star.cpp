// The star colour table.
#include "star/Star.h"

namespace star {

namespace {
// Maps colour numbers to pictures and particle colours through a table whose rows must stay in
// StarColour order, as the number is the index.
struct ColourRow {
    const char* picture;
    ParticleColour particle;
};
constexpr ColourRow kColours[kColourCount] = {
    {"star/game/star_blue.png", {123, 164, 255, 255}},   {"star/game/star_green.png", {69, 208, 90, 255}},
    {"star/game/star_purple.png", {212, 129, 255, 255}}, {"star/game/star_red.png", {228, 77, 120, 255}},
    {"star/game/star_yellow.png", {255, 200, 86, 255}},
};
bool known(int colour) {
    return colour >= 0 && colour < kColourCount;
}
}  // namespace

const char* starPicture(int colour) {
    return known(colour) ? kColours[colour].picture : kColours[kYellow].picture;
}

ParticleColour starParticleColour(int colour) {
    return known(colour) ? kColours[colour].particle : ParticleColour{255, 255, 255, 0};
}

// With 4 colours, x = 7 leaves 3 and gives purple; red comes from a remainder of 4 and so needs 5
// colours. colours must not be 0.
int colourFromDraw(uint32_t x, int colours) {
    int k = static_cast<int>(x % static_cast<uint32_t>(colours));
    return k == 0 ? kYellow : k - 1;
}

}  // namespace star
