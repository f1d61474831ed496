// The file reader.
#include "engine/FileUtils.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/Log.h"

namespace ph {
namespace {
using SizeCache = std::unordered_map<std::string, std::optional<Size>>;
}

// The one instance is built on the first call and kept until the program exits, so the root and
// the size cache are shared by all callers.
FileUtils& FileUtils::getInstance() {
    static FileUtils f;
    return f;
}

// The cache sits behind a void pointer, so the header need not know the map type and each use
// casts it back to SizeCache.
FileUtils::FileUtils() : root_("assets"), cache_(new SizeCache()) {}
FileUtils::~FileUtils() {
    // Deleting needs the real type: through a void pointer the map's destructor would not run.
    delete static_cast<SizeCache*>(cache_);
}

void FileUtils::setAssetRoot(const std::string& dir) {
    // Trailing slashes go, since fullPathForFilename adds its own: "assets//" becomes "assets",
    // while a lone "/" stays.
    root_ = dir;
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    // Sizes are cached by asset name, not by full path, so those read under the old root would be
    // wrong under the new one.
    clearCache();
}

void FileUtils::clearCache() {
    static_cast<SizeCache*>(cache_)->clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return "";
    // Refuse any ".." component: asset names never leave the root.
    size_t start = 0;
    // The bound is <= so that the text after the last slash is checked too: "a/.." is refused at
    // its second component, while "a..b" passes because only a whole component counts.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return "";
        start = end + 1;
    }
    return root_ + "/" + name;
}

bool FileUtils::isFileExist(const std::string& name) const {
    std::string p = fullPathForFilename(name);
    if (p.empty()) return false;
    std::ifstream f(p, std::ios::binary);
    return f.good();
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream ss;
    // An empty file puts nothing in the stream but still returns "", so nullopt means only that
    // the file could not be opened.
    ss << f.rdbuf();
    return ss.str();
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::string p = fullPathForFilename(name);
    if (p.empty()) {
        log("file: refused asset name \"%s\" (outside the asset folder)", name.c_str());
        return std::nullopt;
    }
    auto s = readWholeFile(p);
    if (!s) log("file: cannot read \"%s\"", p.c_str());
    return s;
}

std::optional<Size> FileUtils::pictureSize(const std::string& name) {
    auto& cache = *static_cast<SizeCache*>(cache_);
    // Failures are cached as well: a picture that was missing once stays nullopt until clearCache,
    // even if the file appears later.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::optional<Size> result;
    std::string p = fullPathForFilename(name);
    if (!p.empty()) {
        std::ifstream f(p, std::ios::binary);
        unsigned char h[24];
        // A file shorter than 24 bytes fails here. Those bytes hold the signature (0 to 7), the
        // IHDR name (12 to 15), the width (16 to 19) and the height (20 to 23).
        if (f.read(reinterpret_cast<char*>(h), sizeof h)) {
            static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
            bool png =
                std::equal(sig, sig + 8, h) && h[12] == 'I' && h[13] == 'H' && h[14] == 'D' && h[15] == 'R';
            if (png) {
                // Reads four bytes, highest first: 00 00 01 02 gives 258. It captures the byte
                // array h before the height below takes over that name.
                auto be = [&](int o) {
                    return (uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) | (uint32_t(h[o + 2]) << 8) |
                           h[o + 3];
                };
                // A PNG's sides are 1 to 2^31 - 1 pixels; anything else is no PNG.
                const uint32_t w = be(16), h = be(20);
                if (w > 0 && h > 0 && w <= 0x7fffffffu && h <= 0x7fffffffu)
                    result = Size(static_cast<float>(w), static_cast<float>(h));
            }
        }
    }
    cache[name] = result;
    return result;
}

}  // namespace ph
