// The level tool is deterministic and the shipped level sets are exactly what it writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "hr/HRLevelSet.h"
#include "tools/hrgen/HRGenerator.h"

TEST(HRGenerator, ShippedFilesAreTheToolsOutput) {
    const HR3Solver three;
    for (int n = 3; n <= 10; ++n) {
        std::ifstream f(std::string(PH_SOURCE_DIR) + "/assets/" + hrLevelSetFile(n), std::ios::binary);
        std::ostringstream shipped;
        shipped << f.rdbuf();
        const HRGeneratedSet set = hrGenerateSize(n, kHRGenSeed, three);
        EXPECT_EQ(hrLevelSetText(set.levels), shipped.str()) << "size " << n << ": run hrgen again";
    }
}
