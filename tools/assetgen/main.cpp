// assetgen: draws the pictures, digit atlases and sounds of the manifest into the build's asset folder.
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Output.h"
#include "tools/assetgen/Styles.h"
#include "tools/assetgen/Text.h"

namespace {

// Reads the command line, loads the manifest folder and brings the asset folder up to date,
// printing a summary at the end. Manifest problems go to the error stream first; a check run then
// stops with its verdict before anything is written. Otherwise the optional contact sheets are
// drawn, and after them the generator runs with the chosen font and a stamp of the running binary.
// Wrong usage exits with 2, a check that found problems with 1, and a finished generating run with
// 0 even if some entries failed.
void usage() {
    std::cout << "usage: assetgen --manifest DIR --out DIR [--font FILE] [--check]\n"
                 "  --manifest DIR  folder of manifest *.txt files\n"
                 "  --out DIR       asset folder to fill (files are redrawn only when their entry changed)\n"
                 "  --font FILE     font for captions (default: the installed CJK font)\n"
                 "  --check         only read the manifest and report problems (exit 1 if any)\n"
                 "  --sheets DIR    also write one contact sheet per manifest file into DIR, for review\n";
}

// One picture per manifest file showing every picture of it, shrunk into a cell with its name below.
void writeSheets(const assetgen::Manifest& m, const std::string& dir, const std::string& font) {
    using namespace assetgen;
    std::filesystem::create_directories(dir);
    TextPainter text(font);
    std::map<std::string, std::vector<const Entry*>> groups;
    // Entries are grouped by the part of their source before the first colon. The groups hold
    // pointers into the manifest, which must stay unchanged while the sheets are drawn.
    for (const auto& e : m.entries)
        if (e.kind == Kind::Picture || e.kind == Kind::Atlas)
            groups[e.source.substr(0, e.source.find(':'))].push_back(&e);
    const int cell = 200, cols = 8, label = 28;
    for (const auto& [source, list] : groups) {
        // Rounds up, so 17 pictures in 8 columns take 3 rows.
        int rows = static_cast<int>((list.size() + cols - 1) / cols);
        Canvas sheet(cols * cell, rows * (cell + label));
        // A checkerboard of 16 px squares makes transparent parts of the pictures visible.
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                sheet.blend(
                    x, y, ((x / 16 + y / 16) % 2) ? RGBA{0.8f, 0.8f, 0.8f, 1} : RGBA{0.6f, 0.6f, 0.6f, 1}, 1);
        for (size_t i = 0; i < list.size(); ++i) {
            const Entry& e = *list[i];
            // Each picture is drawn at its full file size and only then reduced, so the sheet
            // shows the real drawing.
            Canvas c(e.fileWidth(), e.fileHeight());
            if (e.kind == Kind::Atlas)
                drawAtlas(e, c, text);
            else
                drawPicture(e, c, text);
            // Small pictures are never enlarged. One of 400 × 100 gets k = min(1, 0.48, 1.92) =
            // 0.48 and becomes 192 × 48, centred in its cell.
            float k = std::min(1.0f, std::min(float(cell - 8) / c.width(), float(cell - 8) / c.height()));
            int ox = static_cast<int>(i % cols) * cell, oy = static_cast<int>(i / cols) * (cell + label);
            int tw = std::max(1, static_cast<int>(c.width() * k)),
                th = std::max(1, static_cast<int>(c.height() * k));
            int bx = ox + (cell - tw) / 2, by = oy + (cell - th) / 2;
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) {
                    // box filter over the source pixels of this thumbnail pixel
                    int sx0 = static_cast<int>(x / k), sx1 = std::max(sx0 + 1, static_cast<int>((x + 1) / k));
                    int sy0 = static_cast<int>(y / k), sy1 = std::max(sy0 + 1, static_cast<int>((y + 1) / k));
                    RGBA sum{};
                    int n = 0;
                    for (int sy = sy0; sy < std::min(sy1, c.height()); ++sy)
                        for (int sx = sx0; sx < std::min(sx1, c.width()); ++sx) {
                            RGBA p = c.at(sx, sy);
                            // Colours are weighted by alpha so that the hidden colour of
                            // transparent pixels does not tint the edges. One opaque red and one
                            // clear pixel give pure red at alpha 0.5.
                            sum.r += p.r * p.a, sum.g += p.g * p.a, sum.b += p.b * p.a, sum.a += p.a;
                            ++n;
                        }
                    // Skips fully transparent spots, which would otherwise divide by zero below.
                    if (n == 0 || sum.a <= 0) continue;
                    sheet.blend(bx + x, by + y, RGBA{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n},
                                1);
                }
            TextStyle st;
            st.size = 14;
            st.color = RGBA{0, 0, 0, 1};
            st.shadow = false;
            std::string name =
                e.path.substr(e.path.rfind('/') == std::string::npos ? 0 : e.path.rfind('/') + 1);
            text.draw(sheet, name, ox + cell / 2.0f, oy + cell + label / 2.0f, cell - 4.0f, label - 4.0f, st);
        }
        std::string err;
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        std::string base = source.substr(source.rfind('/') + 1);
        // Cuts the four characters of the .txt ending, so the name must be at least that long;
        // common.txt becomes common.png.
        writePng(dir + "/" + base.substr(0, base.size() - 4) + ".png", sheet.width(), sheet.height(),
                 sheet.toRGBA8(), err);
    }
}

// Changes whenever the binary does, so a new drawing code redraws every file.
std::string codeStamp(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // On Linux this link names the running binary even when it was started through PATH; argv0 is
    // the fallback where the link cannot be read.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = argv0;
    auto size = fs::file_size(self, ec);
    auto time = fs::last_write_time(self, ec).time_since_epoch().count();
    return std::to_string(size) + ":" + std::to_string(time);
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifestDir, outDir, font, sheets;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read the value as an option.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::cerr << "assetgen: " << a << " needs a value\n";
                std::exit(2);
            }
            into = argv[++i];
        };
        if (a == "--manifest")
            value(manifestDir);
        else if (a == "--out")
            value(outDir);
        else if (a == "--font")
            value(font);
        else if (a == "--check")
            check = true;
        else if (a == "--sheets")
            value(sheets);
        else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::cerr << "assetgen: unknown option " << a << "\n";
            usage();
            return 2;
        }
    }
    // A check run writes nothing and therefore needs no output folder.
    if (manifestDir.empty() || (outDir.empty() && !check)) {
        usage();
        return 2;
    }
    if (font.empty()) {
        // The list ends with a null pointer and its first existing file wins. If none exists, font
        // stays empty.
        for (const char* const* f = assetgen::fallbackFonts(); *f; ++f)
            if (std::filesystem::exists(*f)) {
                font = *f;
                break;
            }
    }
    assetgen::Manifest manifest;
    manifest.loadFolder(manifestDir);
    for (const auto& err : manifest.errors) std::cerr << err << "\n";
    // Must come before the sheets and the generator, so that a check leaves the disk untouched.
    if (check) return manifest.errors.empty() ? 0 : 1;
    if (!sheets.empty()) writeSheets(manifest, sheets, font);
    // Started after the sheets, so the reported time covers the generator alone.
    auto start = std::chrono::steady_clock::now();
    auto r = assetgen::generate(manifest, outDir, font, codeStamp(argv[0]), std::cerr);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "assetgen: " << r.written << " written, " << r.kept << " up to date, " << r.failed
              << " failed, " << manifest.errors.size() << " manifest problems (" << secs << " s)\n";
    // Problems are reported but do not stop the build of the others; the asset test fails on them.
    return 0;
}
