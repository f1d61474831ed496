// Short synthesized tones, chords and loops for the sound entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

constexpr int kSampleRate = 22050;

// A frequency in Hz from "440" or a note name such as "C5", "F#4", "Bb3"; 0 for a rest ("-").
// Returns a negative value for a word that is neither.
double noteFrequency(const std::string& word);
// The samples of a sound entry; error is set (and nothing returned) for a bad notes list.
std::vector<int16_t> synthesize(const Entry& e, std::string& error);

}  // namespace assetgen
