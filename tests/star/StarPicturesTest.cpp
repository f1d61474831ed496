// The star pictures as the asset generator draws them from the shipped manifest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Styles.h"
#include "tools/assetgen/Text.h"

namespace {

double channel(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(double r, double g, double b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::string fontFile() {
    for (const char* const* f = assetgen::fallbackFonts(); *f; ++f)
        if (std::filesystem::exists(*f)) return *f;
    return "";
}

assetgen::Manifest shippedManifest() {
    std::ifstream in(std::filesystem::path(PH_SOURCE_DIR) / "assets/manifest/star.txt");
    std::stringstream text;
    text << in.rdbuf();
    assetgen::Manifest manifest;
    manifest.parse(text.str(), "star.txt");
    return manifest;
}

}  // namespace

// The level badge holds the level number (digits 44 wide at 0.55, the badge at 0.75) between its two words:
// a three-digit number must find no letter of the badge under it.
TEST(StarPictures, LevelBadgeLeavesRoomForThreeDigits) {
    assetgen::Manifest manifest = shippedManifest();
    ASSERT_TRUE(manifest.errors.empty());
    int checked = 0;
    for (const auto& e : manifest.entries) {
        if (e.path != "star/game/level.png") continue;
        ++checked;
        assetgen::Canvas canvas(e.fileWidth(), e.fileHeight());
        assetgen::TextPainter painter(fontFile());
        ASSERT_TRUE(painter.ok());
        assetgen::drawPicture(e, canvas, painter);
        const int w = canvas.width(), h = canvas.height();
        const int half = static_cast<int>(std::ceil(3 * 44 * 0.55 / 0.75 / 2));
        int letters = 0, lettersElsewhere = 0;
        for (int y = h / 4; y < h * 3 / 4; ++y)
            for (int x = 0; x < w; ++x) {
                assetgen::RGBA p = canvas.at(x, y);
                bool letter = p.a > 0.5f && p.r > 0.8f && p.g > 0.8f && p.b > 0.8f;
                if (!letter) continue;
                if (std::abs(x - w / 2) <= half)
                    ++letters;
                else
                    ++lettersElsewhere;
            }
        EXPECT_EQ(letters, 0) << "letters under the number";
        EXPECT_GT(lettersElsewhere, 0) << "the badge's words are drawn";
        EXPECT_LE(e.fileWidth() * 0.75, 2 * (540 / 4 - 60)) << "the badge stays on the screen";
    }
    EXPECT_EQ(checked, 1);
}

// The hall's level-mode button carries the highest level, "/" and 75 in blue (13, 148, 255): the button's
// face under those labels must not be a blue of the same lightness.
TEST(StarPictures, LevelModeButtonLetsItsBlueLabelsRead) {
    std::ifstream in(std::filesystem::path(PH_SOURCE_DIR) / "assets/manifest/star.txt");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    assetgen::Manifest manifest;
    manifest.parse(text.str(), "star.txt");
    ASSERT_TRUE(manifest.errors.empty());
    const double label = luminance(13 / 255.0, 148 / 255.0, 1.0);
    int checked = 0;
    for (const auto& e : manifest.entries) {
        if (e.path != "star/starUI/but3.png" && e.path != "star/starUI/but3_3.png") continue;
        ++checked;
        assetgen::Canvas canvas(e.fileWidth(), e.fileHeight());
        assetgen::TextPainter painter(fontFile());
        assetgen::drawPicture(e, canvas, painter);
        const int w = canvas.width(), h = canvas.height();
        // Labels stand at (w/2 - 50 ... w/2 + 20, h/4 + 5) from the bottom; rows of the canvas run down.
        const int row = h - (h / 4 + 5);
        std::vector<double> faces;
        for (int y = row - 6; y <= row + 6; ++y)
            for (int x = w / 2 - 60; x <= w / 2 + 30; ++x) {
                assetgen::RGBA p = canvas.at(x, y);
                ASSERT_GT(p.a, 0.9f) << e.path << " is not solid under its labels at " << x << "," << y;
                faces.push_back(luminance(p.r, p.g, p.b));
            }
        std::nth_element(faces.begin(), faces.begin() + faces.size() / 2, faces.end());
        EXPECT_GE(contrast(faces[faces.size() / 2], label), 2.0) << e.path;
    }
    EXPECT_EQ(checked, 2);
}
