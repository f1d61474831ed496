// Writing the generated files: PNG pictures and Ogg Vorbis sounds, and reading them back for the checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes 8-bit RGBA pixels losslessly in the smallest of the PNG forms that keeps every pixel: a palette
// (1 to 8 bits a pixel) when there are at most 256 colours, RGB when every pixel is opaque, else RGBA.
bool writePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba, std::string& error);
// Width and height from the IHDR chunk; false when the file is no PNG.
bool readPngSize(const std::string& file, int& w, int& h);
// Every pixel as 8-bit RGBA, whatever form the file is in; false when it cannot be decoded.
bool readPng(const std::string& file, int& w, int& h, std::vector<uint8_t>& rgba);

// The Vorbis quality (on its -0.1 .. 1 scale) the sounds are encoded at.
constexpr float kVorbisQuality = 0.4f;
// Mono 16-bit samples as an Ogg Vorbis file; the stream's serial number comes from the file name, so the
// same input gives the same bytes.
bool writeOgg(const std::string& file, const std::vector<int16_t>& samples, int rate, std::string& error);

struct SoundInfo {
    int channels = 0, rate = 0;
    int64_t frames = 0;  // samples a channel
    double seconds = 0;
};
// The header facts of an Ogg Vorbis file; false when it is none.
bool readSoundInfo(const std::string& file, SoundInfo& info);

}  // namespace assetgen
