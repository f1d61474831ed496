// Turns the manifest into files under the asset folder, regenerating only what changed.
#pragma once

#include <ostream>
#include <string>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

struct GenerateResult {
    int written = 0;  // files made in this run
    int kept = 0;     // files already up to date
    int failed = 0;
};

// fontFile draws the captions; codeStamp changes whenever the drawing code does (it is part of every
// file's stamp, so a new generator redraws everything).
GenerateResult generate(const Manifest& manifest, const std::string& outDir, const std::string& fontFile,
                        const std::string& codeStamp, std::ostream& log);

// The installed font files tried, in order, when an entry's file is missing.
const char* const* fallbackFonts();

}  // namespace assetgen
