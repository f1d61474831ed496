// Tests of the manifest reader, the generator and the shipped asset folder.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Output.h"
#include "tools/assetgen/Sound.h"
#include "tools/assetgen/Styles.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Tests the asset tool stage by stage: manifest text becomes entries, entries are drawn or
// synthesized, files are written and read back, and the shipped manifest is checked against the
// built asset folder. Parse problems collect in the manifest's error list, so tests look there
// before using its entries. Drawing text needs a font from the machine; the first existing
// fallback is taken, and an empty string means none was found. Tests that write files each work in
// a TempDir, which is removed when the test ends.
std::string defaultFont() {
    for (const char* const* f = fallbackFonts(); *f; ++f)
        if (fs::exists(*f)) return *f;
    return "";
}

// A folder for one test, named after the process and the test so that parallel runs do not share
// it. It must be created inside a running test, because current_test_info() is null outside one.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of the same name, and old files could make
        // a test pass or fail wrongly.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which matters because an exception
        // leaving a destructor ends the program.
        fs::remove_all(path, ec);
    }
};

}  // namespace

TEST(Manifest, ProblemsAreReportedWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;  // part of the message
    };
    const Case cases[] = {
        {"pictur a.png 10x10 button", "unknown entry kind 'pictur'"},
        {"picture a.png 10x10 buton", "unknown style 'buton'"},
        {"picture a.png 10by10 button", "bad size '10by10'"},
        {"picture a.png 0x10 button", "bad size"},
        {"picture a.png 10x10", "picture without a style"},
        {"picture a.png 10x10 button colour=#fff", "unknown option 'colour'"},
        {"picture a.png 10x10 button text=\"open", "unclosed quote"},
        {"picture ../a.png 10x10 button", "must stay inside"},
        {"picture /etc/a.png 10x10 button", "must stay inside"},
        {"picture a%d.png 10x10 button", "needs range"},
        {"picture a%d.png 10x10 button range=3..1", "range needs"},
        {"sound a.wav long", "bad length"},
        {"sound a.wav 0", "bad length"},
        {"atlas n.png 22 color=#ffffff", "bad glyph size"},
        {"picture a.png", "too few words"},
        {"picture a.png 10x10 button\npicture a.png 20x20 panel",
         "duplicate entry 'a.png', first defined at t.txt:1"},
    };
    for (const auto& c : cases) {
        Manifest m;
        m.parse(c.text, "t.txt");
        ASSERT_FALSE(m.errors.empty()) << c.text;
        // The last error is compared, and only a part of its text, so wording around that part can
        // change freely.
        EXPECT_NE(m.errors.back().find(c.error), std::string::npos) << c.text << " -> " << m.errors.back();
        // rfind from position 0 matches only at the start: each message must open with the name
        // given to parse.
        EXPECT_EQ(m.errors.back().rfind("t.txt:", 0), 0u) << m.errors.back();
    }
}

TEST(Manifest, ReadsEntriesExpandsRangesAndKeepsQuotedWords) {
    Manifest m;
    m.parse(
        "# a comment\n"
        "picture \"fonts dir/x.png\" 120x60 button color=#ff8800 text=\"开 始\"  # trailing comment\n"
        "picture game_online/ball%d.png 80x80 ball range=0..3 palette=#ff0000,#00ff00 text=%d\n"
        "atlas suduGame/9gong.png 22x30 color=#ffffff\n"
        "sound music/bg.mp3 4 notes=C5,E5,-,G5 wave=bell\n"
        "font \"Marker Felt.ttf\" /usr/share/fonts/x.ttc\n",
        "t.txt");
    ASSERT_TRUE(m.errors.empty()) << m.errors.front();
    // Five lines give eight entries because range=0..3 expands one line into four: index 0 is the
    // first picture, 1 to 4 are the balls, then come the atlas, the sound and the font.
    ASSERT_EQ(m.entries.size(), 8u);
    EXPECT_EQ(m.entries[0].path, "fonts dir/x.png");
    EXPECT_EQ(m.entries[0].option("color"), "#ff8800");
    EXPECT_EQ(m.entries[0].option("text"), "开 始");
    EXPECT_EQ(m.entries[1].path, "game_online/ball0.png");
    EXPECT_EQ(m.entries[4].path, "game_online/ball3.png");
    EXPECT_EQ(m.entries[3].option("color"), "#ff0000");  // ball2: the palette wraps
    // Ball 3 takes colour 3 % 2 = 1 of the two in the palette, counted from 0.
    EXPECT_EQ(m.entries[4].option("color"), "#00ff00");
    EXPECT_EQ(m.entries[4].option("text"), "3");
    // An atlas line gives the size of one glyph; the file holds ten side by side, so 10 x 22 = 220
    // wide and 30 high.
    EXPECT_EQ(m.entries[5].fileWidth(), 220);
    EXPECT_EQ(m.entries[5].fileHeight(), 30);
    EXPECT_EQ(m.entries[6].seconds, 4.0);
    EXPECT_EQ(m.entries[7].kind, Kind::Font);
    EXPECT_EQ(m.entries[7].path, "Marker Felt.ttf");
    EXPECT_EQ(m.entries[7].target, "/usr/share/fonts/x.ttc");
}

TEST(Manifest, BadLinesDoNotStopTheGoodOnes) {
    Manifest m;
    // The good line stands between two bad ones, so the parser must both go on after an error and
    // keep what it already read when a later line fails.
    m.parse("picture a.png 10x10 nosuchstyle\npicture b.png 10x10 tile\n\x01\x02 garbage\n", "t.txt");
    EXPECT_EQ(m.errors.size(), 2u);
    ASSERT_EQ(m.entries.size(), 1u);
    EXPECT_EQ(m.entries[0].path, "b.png");
}

TEST(Sound, NoteNames) {
    EXPECT_NEAR(noteFrequency("A4"), 440.0, 1e-9);
    // Notes are counted in semitones from A4: C5 is three up, 440 x 2^(3/12) = 523.25, and F#4 is
    // three down. Bb3 is eleven down, which also checks the octave and the flat sign.
    EXPECT_NEAR(noteFrequency("C5"), 523.2511, 1e-3);
    EXPECT_NEAR(noteFrequency("F#4"), 369.9944, 1e-3);
    EXPECT_NEAR(noteFrequency("Bb3"), 233.0819, 1e-3);
    // A rest is a valid note of frequency 0, so errors need a negative result; callers must not
    // treat 0 as failure.
    EXPECT_EQ(noteFrequency("-"), 0.0);
    EXPECT_EQ(noteFrequency("300"), 300.0);
    EXPECT_LT(noteFrequency("H4"), 0);
    EXPECT_LT(noteFrequency("C"), 0);
    EXPECT_LT(noteFrequency("C44"), 0);
}

// Every form the writer picks gives the exact pixels back: palettes of each bit depth (odd widths pack
// rows that end inside a byte), RGB for many opaque colours, RGBA for many translucent ones.
TEST(Output, PicturesComeBackPixelForPixelInTheirForm) {
    TempDir dir;
    struct Case {
        const char* name;
        int w, h, colours;
        bool translucent;
        // Type 3 is a palette, 2 is RGB and 6 is RGBA. For a palette the depth is the bits per
        // index, so 2 bits hold four colours and 4 bits hold sixteen; 257 colours no longer fit in
        // 8 and need another form.
        int colorType, depth;  // of the file's IHDR
    } cases[] = {
        {"one pixel", 1, 1, 1, true, 3, 1},           {"two colours", 13, 5, 2, false, 3, 1},
        {"four translucent", 7, 3, 4, true, 3, 2},    {"sixteen", 21, 9, 16, true, 3, 4},
        {"256 colours", 40, 40, 256, false, 3, 8},    {"257 opaque", 40, 40, 257, false, 2, 8},
        {"400 translucent", 40, 40, 400, true, 6, 8}, {"many translucent", 97, 61, 5000, true, 6, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rgba;
        for (int i = 0; i < c.w * c.h; ++i) {
            // Colours repeat in turn, so a case needs at least as many pixels as colours: 40 x 40
            // = 1600 is enough for 400.
            const int k = i % c.colours;
            // One colour in five becomes fully clear with all channels 0, so those fall together.
            // The 400 case keeps 320 others plus that one, 321 in all, still more than a palette's
            // 256.
            const bool clear = c.translucent && k % 5 == 1;
            const uint8_t alpha = c.translucent ? static_cast<uint8_t>(40 + k % 200) : 255;
            rgba.insert(rgba.end(),
                        {static_cast<uint8_t>(clear ? 0 : k & 0xFF),
                         static_cast<uint8_t>(clear ? 0 : (k >> 8) * 40 + 7),
                         static_cast<uint8_t>(clear ? 0 : 200 - k % 150), clear ? uint8_t{0} : alpha});
        }
        const std::string file = (dir.path / "p.png").string();
        std::string error;
        ASSERT_TRUE(writePng(file, c.w, c.h, rgba, error)) << error;
        std::ifstream in(file, std::ios::binary);
        // A PNG starts with an 8-byte signature, then 4 bytes of length, 4 of chunk type, 4 of
        // width and 4 of height. Depth is therefore byte 24 and colour type byte 25.
        unsigned char head[26] = {};
        in.read(reinterpret_cast<char*>(head), sizeof head);
        EXPECT_EQ(head[25], c.colorType);
        EXPECT_EQ(head[24], c.depth);
        int w = 0, h = 0;
        std::vector<uint8_t> back;
        ASSERT_TRUE(readPng(file, w, h, back));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_TRUE(back == rgba);
    }
}

// A sound decodes to exactly as many samples as were synthesized, at the same rate, and close to them.
TEST(Output, SoundsDecodeToTheirSamplesAndLength) {
    TempDir dir;
    Manifest m;
    // The three cover a single note shorter than a tenth of a second, a chord, and a longer tune
    // with bass, so exact length is checked on quite different signals.
    m.parse(
        "sound a.mp3 0.07 notes=440 wave=triangle\n"
        "sound b.mp3 0.4 notes=C6,E6,G6 mode=chord wave=bell\n"
        "sound c.mp3 2 notes=A4,C5,E5,C5,G4,B4,D5,B4 beat=0.25 wave=square bass=0.2 vol=0.3\n",
        "t.txt");
    ASSERT_TRUE(m.errors.empty());
    for (const Entry& e : m.entries) {
        SCOPED_TRACE(e.path);
        std::string error;
        const auto samples = synthesize(e, error);
        ASSERT_FALSE(samples.empty()) << error;
        const std::string file = (dir.path / e.path).string();
        ASSERT_TRUE(writeOgg(file, samples, kSampleRate, error)) << error;
        SoundInfo info;
        ASSERT_TRUE(readSoundInfo(file, info));
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.rate, kSampleRate);
        // Vorbis codes sound in blocks, so the exact count depends on the end position stored in
        // the stream, which tells a decoder how much of the last block to drop.
        EXPECT_EQ(info.frames, static_cast<int64_t>(samples.size()));
        {  // a cut file is no sound
            std::ifstream in(file, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The temporary stream is closed at the end of this statement, so the shortened file
            // is complete on disk before it is read. Losing 40 bytes damages the end of the
            // stream.
            std::ofstream(file + ".cut", std::ios::binary) << bytes.substr(0, bytes.size() - 40);
            SoundInfo cut;
            EXPECT_FALSE(readSoundInfo(file + ".cut", cut));
        }

        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(file.c_str(), &vf), 0);
        EXPECT_EQ(ov_info(&vf, -1)->rate, kSampleRate);
        std::vector<int16_t> decoded;
        char buffer[4096];
        int section = 0;
        // ov_read returns bytes, often fewer than asked for, with 0 at the end and a negative
        // value on error. The arguments ask for little-endian signed 16-bit samples, so got / 2 is
        // the sample count for one channel. An error also ends the loop and then shows up as a
        // wrong total.
        for (long got; (got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
            const auto* s = reinterpret_cast<const int16_t*>(buffer);
            decoded.insert(decoded.end(), s, s + got / 2);
        }
        ov_clear(&vf);
        // This must stop the test on failure, since the loop below indexes both vectors by the
        // same position.
        ASSERT_EQ(decoded.size(), samples.size());
        double signal = 0, noise = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            signal += double(samples[i]) * samples[i];
            noise += (double(samples[i]) - decoded[i]) * (double(samples[i]) - decoded[i]);
        }
        // The floor of 1 avoids dividing by zero if the decoded samples match exactly. The 20 dB
        // limit below means the error holds less than a hundredth of the signal's energy.
        const double snr = 10 * std::log10(signal / std::max(noise, 1.0));
        std::printf("%s: %zu samples, %.1f dB signal to noise\n", e.path.c_str(), samples.size(), snr);
        EXPECT_GT(snr, 20.0);
    }
}

TEST(Generator, WritesRealFilesAndRedrawsOnlyWhatChanged) {
    TempDir dir;
    std::string font = defaultFont();
    ASSERT_FALSE(font.empty()) << "no CJK font installed";
    // One entry of each kind, with a second picture named .jpg, so a single run goes through every
    // writer.
    const std::string base =
        "picture ui/ok.png 160x64 button color=#3aa0ff text=确定\n"
        "picture ui/bg.jpg 72x128 gradient color=#204080 color2=#102040\n"
        "atlas ui/num.png 22x30 color=#ffffff outline=#000000\n"
        "sound sfx/pop.mp3 0.2 notes=C6,G6 mode=chord\n"
        "font \"fonts/Marker Felt.ttf\" " +
        font + "\n";
    Manifest m;
    m.parse(base, "t.txt");
    ASSERT_TRUE(m.errors.empty());
    std::ostringstream log;
    auto r = generate(m, dir.path.string(), font, "v1", log);
    EXPECT_EQ(r.failed, 0) << log.str();
    EXPECT_EQ(r.written, 5);

    int w = 0, h = 0;
    ASSERT_TRUE(readPngSize((dir.path / "ui/ok.png").string(), w, h));
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 64);
    ASSERT_TRUE(readPngSize((dir.path / "ui/bg.jpg").string(), w, h));  // PNG content whatever the ending
    EXPECT_EQ(w, 72);
    ASSERT_TRUE(readPngSize((dir.path / "ui/num.png").string(), w, h));
    EXPECT_EQ(w, 220);
    EXPECT_EQ(h, 30);
    SoundInfo info;
    ASSERT_TRUE(readSoundInfo((dir.path / "sfx/pop.mp3").string(), info));  // Ogg Vorbis under an ".mp3" name
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.rate, kSampleRate);
    EXPECT_NEAR(info.seconds, 0.2, 0.001);
    // What is on disk is what was drawn, pixel for pixel.
    {
        // Draws the same entry again straight to a canvas. The comparison needs the same size,
        // font and entry as the generator used, and drawing that gives the same result each time.
        Canvas c(160, 64);
        TextPainter text(font);
        drawPicture(m.entries[0], c, text);
        std::vector<uint8_t> pixels;
        ASSERT_TRUE(readPng((dir.path / "ui/ok.png").string(), w, h, pixels));
        EXPECT_TRUE(pixels == c.toRGBA8());
    }
    EXPECT_TRUE(fs::exists(dir.path / "fonts/Marker Felt.ttf"));

    // Second run: nothing to draw. A changed entry redraws that file alone.
    r = generate(m, dir.path.string(), font, "v1", log);
    // Four of the five entries count as kept. Changing one picture must bring that to three, which
    // shows that the others were not redrawn along with it.
    EXPECT_EQ(r.kept, 4);
    Manifest changed;
    std::string text = base;
    // The replacement is tied to the literal size in the base text: if that changes, find returns
    // npos and replace throws. The path stays the same, so the new picture must overwrite the old
    // file.
    text.replace(text.find("160x64"), 6, "200x80");
    changed.parse(text, "t.txt");
    r = generate(changed, dir.path.string(), font, "v1", log);
    EXPECT_EQ(r.kept, 3);
    ASSERT_TRUE(readPngSize((dir.path / "ui/ok.png").string(), w, h));
    EXPECT_EQ(w, 200);
    // A new generator redraws everything.
    r = generate(changed, dir.path.string(), font, "v2", log);
    EXPECT_EQ(r.kept, 0);
}

TEST(Styles, EveryStyleDrawsSomethingAndEveryAtlasCellHoldsAGlyph) {
    std::string font = defaultFont();
    ASSERT_FALSE(font.empty());
    TextPainter text(font);
    ASSERT_TRUE(text.ok()) << text.error();
    for (const auto& style : styleNames()) {
        Manifest m;
        // Text and icon are given to every style, so one that draws little else still has
        // something to show.
        m.parse("picture p.png 96x64 " + style + " text=星 icon=music", "t.txt");
        ASSERT_TRUE(m.errors.empty()) << style;
        Canvas c(96, 64);
        drawPicture(m.entries[0], c, text);
        int ink = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 96; ++x) ink += c.at(x, y).a > 0.1f;
        // A low bar on purpose: 40 of 6144 pixels tells a drawn style from one that left the
        // canvas empty, without fixing how it looks.
        EXPECT_GT(ink, 40) << style;
    }
    Manifest m;
    m.parse("atlas n.png 26x43 color=#ffcc00", "t.txt");
    Canvas c(m.entries[0].fileWidth(), 43);
    drawAtlas(m.entries[0], c, text);
    for (int cell = 0; cell < 10; ++cell) {
        int ink = 0;
        for (int y = 0; y < 43; ++y)
            for (int x = cell * 26; x < cell * 26 + 26; ++x) ink += c.at(x, y).a > 0.5f;
        EXPECT_GT(ink, 15) << "glyph " << cell;
        // the glyph stays inside its own cell
        for (int y = 0; y < 43; ++y) {
            // A glyph spilling over its right side lands in this first column of the next cell, so
            // the check also catches most overlaps from the left neighbour.
            EXPECT_LT(c.at(cell * 26, y).a, 0.5f) << "glyph " << cell << " touches its left edge";
        }
    }
}

TEST(Styles, ChineseCaptionsAreGlyphsNotBoxes) {
    std::string font = defaultFont();
    ASSERT_FALSE(font.empty());
    TextPainter text(font);
    // Size, position and style are the same for each call, so any difference between two results
    // comes from the characters alone.
    auto render = [&](const std::string& s) {
        Canvas c(120, 60);
        TextStyle st;
        st.size = 40;
        text.draw(c, s, 60, 30, 120, 60, st);
        return c.toRGBA8();
    };
    // A font without the glyphs draws the same empty box for every character.
    EXPECT_NE(render("数"), render("独"));
    EXPECT_NE(render("数"), render("\xEE\x80\x80"));  // a private-use code point
}

TEST(ShippedAssets, ManifestIsCleanAndEveryFileExistsWithItsSize) {
    Manifest m;
    ASSERT_TRUE(m.loadFolder(std::string(PH_SOURCE_DIR) + "/assets/manifest"));
    // Each manifest error becomes its own failure without ending the test, so one run lists them
    // all.
    for (const auto& e : m.errors) ADD_FAILURE() << e;
    // Guards against an empty or wrong folder, where the loop below would have nothing to check
    // and would pass.
    EXPECT_GT(m.entries.size(), 300u);
    fs::path root(PH_ASSET_BUILD_DIR);
    for (const auto& e : m.entries) {
        fs::path file = root / e.path;
        ASSERT_TRUE(fs::exists(file)) << e.source << ": " << file;
        if (e.kind == Kind::Sound) {
            SoundInfo info;
            ASSERT_TRUE(readSoundInfo(file.string(), info)) << e.path;
            EXPECT_EQ(info.rate, kSampleRate) << e.path;
            // The product is cut to a whole number, so a 2 second entry must have exactly 2 x
            // kSampleRate frames. No rounding slack is allowed.
            EXPECT_EQ(info.frames, static_cast<int64_t>(e.seconds * kSampleRate)) << e.path;
        } else if (e.kind != Kind::Font) {
            // Pictures and atlases both end up here. For an atlas, fileWidth() covers all its
            // glyphs, not one cell. Fonts are only checked for existence.
            int w = 0, h = 0;
            ASSERT_TRUE(readPngSize(file.string(), w, h)) << e.path;
            EXPECT_EQ(w, e.fileWidth()) << e.path;
            EXPECT_EQ(h, e.fileHeight()) << e.path;
        }
        if (e.kind == Kind::Picture) {
            for (const char* key : {"icon"}) {
                auto icon = e.option(key);
                // An icon is optional, so an empty value passes and only a name the generator does
                // not know fails.
                EXPECT_TRUE(icon.empty() || isKnownIcon(icon)) << e.source << ": unknown icon " << icon;
            }
            for (const char* key :
                 {"color", "color2", "border", "textcolor", "outline", "iconcolor", "inner", "hair"}) {
                // Options left out are skipped, so only colours written in the manifest are
                // parsed. The parsed value is dropped; ok alone carries the verdict.
                if (!e.options.count(key)) continue;
                bool ok = true;
                parseColor(e.option(key), RGBA{}, &ok);
                EXPECT_TRUE(ok) << e.source << ": bad colour " << key << "=" << e.option(key);
            }
        }
    }
}

namespace {

// The pointer refers into the manifest's own entries, so it is valid only while that manifest
// lives and its list does not change. Null means no entry has this path.
const Entry* shippedEntry(const Manifest& m, const std::string& path) {
    for (const auto& e : m.entries)
        if (e.path == path) return &e;
    return nullptr;
}

}  // namespace

// Digits fill their cells across and down, so a number reads as one word with narrow gaps, and no glyph
// touches its neighbour's cell.
TEST(ShippedAssets, AtlasDigitsFillTheirCells) {
    TextPainter text(defaultFont());
    ASSERT_TRUE(text.ok());
    Manifest m;
    ASSERT_TRUE(m.loadFolder(std::string(PH_SOURCE_DIR) + "/assets/manifest"));
    int atlases = 0;
    for (const auto& e : m.entries) {
        if (e.kind != Kind::Atlas) continue;
        ++atlases;
        Canvas c(e.fileWidth(), e.height);
        drawAtlas(e, c, text);
        const int glyphs = e.fileWidth() / e.width;
        float across = 0, down = 0;
        for (int g = 0; g < glyphs; ++g) {
            // The box starts inside out, so the first solid pixel sets all four sides. For a blank
            // glyph x1 stays at -1, which the assertion after the scan catches.
            int x0 = e.width, x1 = -1, y0 = e.height, y1 = -1;
            for (int y = 0; y < e.height; ++y)
                for (int x = 0; x < e.width; ++x)
                    if (c.at(g * e.width + x, y).a > 0.5f) {
                        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                        y1 = std::max(y1, y);
                    }
            ASSERT_GE(x1, 0) << e.path << " glyph " << g;
            // At least one column and one row at each side must be free of solid pixels, so
            // neighbouring digits never join when cells are placed edge to edge.
            EXPECT_GT(x0, 0) << e.path << " glyph " << g << " touches its left edge";
            EXPECT_LT(x1, e.width - 1) << e.path << " glyph " << g << " touches its right edge";
            EXPECT_GT(y0, 0) << e.path << " glyph " << g << " touches its top edge";
            EXPECT_LT(y1, e.height - 1) << e.path << " glyph " << g << " touches its bottom edge";
            // Only the widest and the tallest glyph of an atlas count, so a narrow 1 may leave its
            // cell mostly empty. Both ends are inclusive, hence the + 1: columns 1 to 20 of a 22
            // wide cell fill 20 / 22 = 0.91.
            across = std::max(across, (x1 - x0 + 1.0f) / e.width);
            down = std::max(down, (y1 - y0 + 1.0f) / e.height);
        }
        // Together with the free edge columns this sets a smallest cell: 14 wide can reach 12 / 14
        // = 0.857, but 13 wide only 11 / 13 = 0.846.
        EXPECT_GE(across, 0.85f) << e.path << ": the widest glyph fills " << across << " of its cell's width";
        EXPECT_GE(down, 0.75f) << e.path << ": the tallest glyph fills " << down << " of its cell's height";
    }
    // Without this, a manifest that lost its atlases would pass, since the loop would check none.
    EXPECT_GT(atlases, 10);
}

// The block escape backdrop, shown at 0.78 centred on (270, 465): its body is the board (x 40 to 490,
// y 240 to 690) and its frame begins right outside it.
TEST(ShippedAssets, BlockEscapeBackdropFramesTheBoard) {
    TextPainter text(defaultFont());
    Manifest m;
    ASSERT_TRUE(m.loadFolder(std::string(PH_SOURCE_DIR) + "/assets/manifest"));
    const Entry* e = shippedEntry(m, "game/blockgo_gameBg.png");
    ASSERT_NE(e, nullptr);
    Canvas c(e->width, e->height);
    drawPicture(*e, c, text);
    // Screen position of the picture's upper left corner. y grows upwards on screen but downwards
    // on the canvas, so half the height is added here and y is subtracted from top below. The
    // centre (270, 465) maps back to the middle pixel.
    const float scale = 0.78f, left = 270 - e->width * scale / 2, top = 465 + e->height * scale / 2;
    auto at = [&](float x, float y) {
        const int px = static_cast<int>((x - left) / scale), py = static_cast<int>((top - y) / scale);
        EXPECT_TRUE(px >= 0 && py >= 0 && px < e->width && py < e->height) << x << "," << y;
        // EXPECT does not stop the test, so a point outside the picture is clamped to keep the
        // lookup in range after the failure is reported.
        return c.at(std::clamp(px, 0, e->width - 1), std::clamp(py, 0, e->height - 1));
    };
    auto differ = [](RGBA a, RGBA b) {
        // Sums the differences of red, green and blue and leaves alpha out. The 0.12 limit is thus
        // an average of 0.04 for each channel.
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    };
    // The board's middle, (40 + 490) / 2 = 265 across, gives the reference colour. The picture
    // itself is centred 5 further right.
    const RGBA board = at(265, 465);
    // Points on the board lie 2 inside its edges and the others 4 outside. At 0.78 that is about
    // 2.6 and 5 picture pixels, so a small shift or a changed frame width in the manifest makes
    // some point fail.
    const struct {
        float x, y;
        bool onBoard;
    } points[] = {
        {42, 242, true},  {488, 242, true},  {42, 688, true},   {488, 688, true}, {265, 242, true},
        {36, 465, false}, {265, 236, false}, {265, 694, false}, {36, 242, false},
    };
    for (const auto& p : points) {
        if (p.onBoard) {
            EXPECT_LT(differ(at(p.x, p.y), board), 0.12f) << p.x << "," << p.y << " is not board-coloured";
        } else {
            EXPECT_GT(differ(at(p.x, p.y), board), 0.12f) << p.x << "," << p.y << " is not on the frame";
        }
    }
}
