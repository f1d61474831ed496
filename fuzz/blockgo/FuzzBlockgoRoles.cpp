// Block escape roles documents from anywhere, played with the first shipped levels: a refusal says why,
// and a board is only made from roles it can play.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/blockgo/BoardCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<blockgo::LevelPtr> levels = [] {
        std::string why;
        if (!blockgo::Level::parseText(phfuzz::shippedFile(blockgo::Level::XML_FILE_NAME), &why)) {
            std::fprintf(stderr, "shipped levels: %s\n", why.c_str());
            __builtin_trap();
        }
        auto first = blockgo::Level::s_levelVec;
        first.resize(std::min<size_t>(first.size(), 8));
        return first;
    }();
    std::string why;
    if (!blockgo::Role::parseText(std::string(phfuzz::asText(data, size)), &why)) {
        PH_FUZZ_CHECK(!why.empty());
        return 0;
    }
    for (const blockgo::RolePtr& role : blockgo::Role::s_roleVec) {
        const int type = role->getType();
        PH_FUZZ_CHECK(type >= blockgo::Role::kFixed && type <= blockgo::Role::kShortHor);
    }
    phfuzz::Bytes moves(data, size);
    for (const blockgo::LevelPtr& level : levels) phfuzz::playLevel(*level, moves);
    return 0;
}
