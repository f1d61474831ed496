// Reads the manifest lines into entries, expanding %d ranges and catching unknown or duplicate entries.
#include "tools/assetgen/Manifest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/assetgen/Styles.h"

namespace assetgen {

namespace {

// The first number must end right at the "x" and the second at the end of the word, so "64x48px"
// is refused. A missing number reads as 0 and fails the lower bound. w and h are set only on
// success.
bool parseSize(const std::string& word, int& w, int& h) {
    auto x = word.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long a = std::strtol(word.c_str(), &end, 10);
    if (end != word.c_str() + x) return false;
    long b = std::strtol(word.c_str() + x + 1, &end, 10);
    if (*end != '\0' || a < 1 || b < 1 || a > 4096 || b > 4096) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

bool parseRange(const std::string& text, int& from, int& to) {
    auto dots = text.find("..");
    if (dots == std::string::npos) return false;
    char* end = nullptr;
    from = static_cast<int>(std::strtol(text.c_str(), &end, 10));
    if (end != text.c_str() + dots) return false;
    to = static_cast<int>(std::strtol(text.c_str() + dots + 2, &end, 10));
    // The difference below 100 limits one manifest line to 100 entries.
    return *end == '\0' && from <= to && to - from < 100;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever. The searched text must not be empty.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Manifest::parse refuses keys that are not in the set for the entry's kind, so a new option has
// to be added here before the drawing code can receive it.
const std::set<std::string> kPictureKeys = {
    "color",     "color2", "border",  "text",  "textcolor", "textsize",  "outline",    "icon",
    "iconcolor", "radius", "pressed", "deco",  "shape",     "cells",     "range",      "palette",
    "mood",      "hair",   "glow",    "inner", "points",    "textpos",   "alpha",      "width",
    "locked",    "icony",  "textx",   "texty", "labels",    "labelsize", "labelcolor", "frame"};
const std::set<std::string> kAtlasKeys = {"chars", "color", "outline", "range", "palette"};
const std::set<std::string> kSoundKeys = {"notes", "wave", "mode", "vol", "beat", "bass", "range"};

}  // namespace

// Quotes may open in the middle of a word and are dropped: text="Two words" becomes the single
// word text=Two words. There is no escape for a quote character. error is set only on failure and
// never cleared, so pass in an empty string.
std::vector<std::string> splitWords(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    std::string cur;
    // have tells an empty quoted word, which is kept, from a run of blanks, which yields nothing.
    bool inQuote = false, have = false;
    for (char c : line) {
        if (c == '"') {
            inQuote = !inQuote;
            have = true;
        } else if (!inQuote && (c == ' ' || c == '\t' || c == '\r')) {
            if (have) words.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (inQuote) error = "unclosed quote";
    if (have) words.push_back(cur);
    return words;
}

std::string Entry::option(const std::string& key, const std::string& fallback) const {
    auto it = options.find(key);
    return it == options.end() ? fallback : it->second;
}

// Text after the number is ignored, so "12px" reads as 12, while a value with no number at its
// start gives the fallback.
double Entry::number(const std::string& key, double fallback) const {
    auto it = options.find(key);
    if (it == options.end()) return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    // No option means anything near a million (sizes are pixels of a picture of at most 4096): inf, nan
    // and the like read as not given.
    return end == it->second.c_str() || !(std::fabs(v) <= 1e6) ? fallback : v;
}

bool Entry::flag(const std::string& key) const {
    // An option written without a value is stored as "1" by parse, so the bare word turns the flag
    // on.
    auto v = option(key);
    return v == "1" || v == "yes" || v == "true";
}

int Entry::fileWidth() const {
    if (kind != Kind::Atlas) return width;
    // For an atlas, width is that of one cell, and there is one cell for each byte of chars. Cells
    // 32 wide with the ten default digits make a file 320 wide.
    return width * static_cast<int>(option("chars", "0123456789").size());
}

int Entry::fileHeight() const {
    return height;
}

// generate hashes this text to decide whether a file is up to date, so any new field that affects
// the output must be added. source is left out, so moving a line within the manifest redraws
// nothing.
std::string Entry::signature() const {
    std::ostringstream s;
    s << static_cast<int>(kind) << '|' << path << '|' << width << 'x' << height << '|' << style << '|'
      << seconds << '|' << target << '|' << index;
    for (const auto& [k, v] : options) s << '|' << k << '=' << v;
    return s.str();
}

// Appends to entries and errors, and may be called once per file: seen outlives the call, so
// duplicates are found across files too. A bad line is reported and skipped, and parsing goes on
// with the next.
void Manifest::parse(const std::string& text, const std::string& sourceName) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string where = sourceName + ":" + std::to_string(lineNo);
        // A '#' at the start of a word begins a comment; inside a word (a colour) or quotes it does not.
        bool quoted = false;
        for (size_t k = 0; k < line.size(); ++k) {
            // Quotes toggle here just as in splitWords, so both agree on which text is quoted.
            if (line[k] == '"') quoted = !quoted;
            if (line[k] == '#' && !quoted && (k == 0 || line[k - 1] == ' ' || line[k - 1] == '\t')) {
                line.resize(k);
                break;
            }
        }
        std::string err;
        auto words = splitWords(line, err);
        if (!err.empty()) {
            errors.push_back(where + ": " + err);
            continue;
        }
        if (words.empty()) continue;
        if (words.size() < 3) {
            errors.push_back(where + ": too few words in '" + line + "'");
            continue;
        }
        Entry e;
        e.source = where;
        e.path = words[1];
        // Words 0 to 2 are the kind, the path and a size, length or font file. A picture has its
        // style as word 3, so its options start one later.
        size_t firstOption = 3;
        const std::set<std::string>* keys = nullptr;
        const std::string& kind = words[0];
        if (kind == "picture") {
            e.kind = Kind::Picture;
            if (!parseSize(words[2], e.width, e.height)) {
                errors.push_back(where + ": bad size '" + words[2] + "' (want WIDTHxHEIGHT)");
                continue;
            }
            if (words.size() < 4) {
                errors.push_back(where + ": picture without a style");
                continue;
            }
            e.style = words[3];
            if (!isKnownStyle(e.style)) {
                errors.push_back(where + ": unknown style '" + e.style + "'");
                continue;
            }
            firstOption = 4;
            keys = &kPictureKeys;
        } else if (kind == "atlas") {
            e.kind = Kind::Atlas;
            if (!parseSize(words[2], e.width, e.height)) {
                errors.push_back(where + ": bad glyph size '" + words[2] + "' (want WIDTHxHEIGHT)");
                continue;
            }
            keys = &kAtlasKeys;
        } else if (kind == "sound") {
            e.kind = Kind::Sound;
            char* end = nullptr;
            e.seconds = std::strtod(words[2].c_str(), &end);
            // Written as !(x > 0) so that NaN is refused along with zero and negative lengths. An
            // empty word also passes the end test but reads as 0 and fails here.
            if (*end != '\0' || !(e.seconds > 0.0) || e.seconds > 60.0) {
                errors.push_back(where + ": bad length '" + words[2] + "' (seconds, up to 60)");
                continue;
            }
            keys = &kSoundKeys;
        } else if (kind == "font") {
            e.kind = Kind::Font;
            e.target = words[2];
            // With no key set, the loop below rejects any option on a font line.
            keys = nullptr;
        } else {
            errors.push_back(where + ": unknown entry kind '" + kind + "'");
            continue;
        }
        bool bad = false;
        for (size_t i = firstOption; i < words.size(); ++i) {
            // Splits at the first "=", so a value may itself contain one. If a key is repeated,
            // the last value wins.
            auto eq = words[i].find('=');
            std::string key = eq == std::string::npos ? words[i] : words[i].substr(0, eq);
            std::string value = eq == std::string::npos ? "1" : words[i].substr(eq + 1);
            if (!keys || !keys->count(key)) {
                errors.push_back(where + ": unknown option '" + key + "'");
                bad = true;
                break;
            }
            e.options[key] = value;
        }
        if (bad) continue;
        // Any ".." is refused, even inside a name such as "a..b". Checking before the expansion is
        // enough, since that only puts whole numbers into the path.
        if (e.path.empty() || e.path[0] == '/' || e.path.find("..") != std::string::npos) {
            errors.push_back(where + ": path '" + e.path + "' must stay inside the asset folder");
            continue;
        }
        std::vector<Entry> expanded;
        if (e.options.count("range")) {
            int from = 0, to = 0;
            if (!parseRange(e.option("range"), from, to) || e.path.find("%d") == std::string::npos) {
                errors.push_back(where + ": range needs FROM..TO and a %d in the path");
                continue;
            }
            std::vector<std::string> palette;
            std::string pal = e.option("palette");
            // The <= lets a trailing comma add an empty last colour: "a," gives "a" and "". An
            // empty palette gives no colours and leaves color as it was.
            for (size_t at = 0; !pal.empty() && at <= pal.size();) {
                auto comma = pal.find(',', at);
                palette.push_back(
                    pal.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
            for (int d = from; d <= to; ++d) {
                Entry x = e;
                x.index = d;
                std::string ds = std::to_string(d);
                x.path = replaceAll(x.path, "%d", ds);
                // Both are removed so that they stay out of signature(). Extending range=0..4 to
                // 0..9 thus leaves the stamps of the first five files unchanged.
                x.options.erase("range");
                x.options.erase("palette");
                // Values are filled in as well, so text=%d puts each file's own number on its
                // picture.
                for (auto& [k, v] : x.options) v = replaceAll(v, "%d", ds);
                // Colours are counted from the start of the range and repeat. With range=1..4 and
                // two colours, d = 3 gives (3 - 1) % 2 = 0, the first one again. This overrides a
                // color given on the line.
                if (!palette.empty()) x.options["color"] = palette[(d - from) % palette.size()];
                expanded.push_back(x);
            }
        } else if (e.path.find("%d") != std::string::npos) {
            errors.push_back(where + ": a path with %d needs range=FROM..TO");
            continue;
        } else {
            expanded.push_back(e);
        }
        // The first definition wins. A clash drops only that one path, and the rest of an expanded
        // range is still added.
        for (auto& x : expanded) {
            auto prev = seen.find(x.path);
            if (prev != seen.end()) {
                errors.push_back(where + ": duplicate entry '" + x.path + "', first defined at " +
                                 prev->second);
                continue;
            }
            // Must come before the move below, which empties x.
            seen[x.path] = where;
            entries.push_back(std::move(x));
        }
    }
}

// False means only that the folder could not be listed. Unreadable files and bad lines still
// return true, so callers must look at errors as well.
bool Manifest::loadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".txt") files.push_back(it->path());
    if (ec) {
        errors.push_back(folder + ": cannot read the manifest folder (" + ec.message() + ")");
        return false;
    }
    // Directory order is unspecified. Sorting keeps the entry order, and which of two duplicates
    // counts as the first, the same on every machine.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        // Binary mode passes on the bytes as they are; a "\r" left at the end of a line counts as
        // a blank in splitWords.
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            errors.push_back(f.string() + ": cannot be read");
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        parse(text.str(), "manifest/" + f.filename().string());
    }
    return true;
}

}  // namespace assetgen
