// Writing the generated files: RGBA PNG pictures and 16-bit PCM WAV sounds, and reading their headers back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

bool writePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba, std::string& error);
// Width and height from the IHDR chunk; false when the file is no PNG.
bool readPngSize(const std::string& file, int& w, int& h);

struct WavInfo {
    int channels = 0, rate = 0, bits = 0;
    double seconds = 0;
};
bool writeWav(const std::string& file, const std::vector<int16_t>& samples, int rate, std::string& error);
bool readWavInfo(const std::string& file, WavInfo& info);

}  // namespace assetgen
