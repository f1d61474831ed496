// The file reader: asset lookups under one root that no path may escape, and picture sizes.
#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace ph {

class FileUtils {
  public:
    static FileUtils& getInstance();

    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return root_; }
    // The full path of an asset, or "" when the name is absolute, climbs out with "..", or is empty.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whole file as bytes; nullopt (and one log line) when it cannot be read.
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    // Pixel size of a PNG picture, read from its header; nullopt when missing or not a PNG.
    std::optional<Size> pictureSize(const std::string& name);
    void clearCache();

  private:
    FileUtils();
    std::string root_;
    struct CacheEntry;
    void* cache_ = nullptr;  // name → size, owned
  public:
    ~FileUtils();
};

// Reads a file outside the asset root (data folder, test fixtures).
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace ph
