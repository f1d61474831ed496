// Block escape level documents from anywhere, played with the shipped roles: a refusal says why, and
// every level the board accepts is sound and stays so.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/blockgo/BoardCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool roles = [] {
        std::string why;
        if (!blockgo::Role::parseText(phfuzz::shippedFile(blockgo::Role::XML_FILE_NAME), &why)) {
            std::fprintf(stderr, "shipped roles: %s\n", why.c_str());
            __builtin_trap();
        }
        return true;
    }();
    (void)roles;
    std::string why;
    if (!blockgo::Level::parseText(std::string(phfuzz::asText(data, size)), &why)) {
        PH_FUZZ_CHECK(!why.empty());
        return 0;
    }
    phfuzz::Bytes moves(data, size);
    int played = 0;
    for (const blockgo::LevelPtr& level : blockgo::Level::s_levelVec) {
        PH_FUZZ_CHECK(level->getRolePos().size() == level->getRoleID().size());
        if (played++ < 8) phfuzz::playLevel(*level, moves);
    }
    return 0;
}
