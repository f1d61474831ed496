// Generating the Sudoku tables again with the default seed gives the shipped files.
#include <gtest/gtest.h>

#include "sudu/SuduShape.h"
#include "tests/sudu/SuduTestFiles.h"
#include "tools/sudugen/SuduGenerator.h"

TEST(Sudugen, RegeneratesTheShippedTables) {
    for (int type : {kSuduFour, kSuduSix, kSuduNine, kSuduX}) {
        EXPECT_EQ(suduGenerateTable(type, 1), readShippedTable(type)) << suduTableFile(type);
    }
}

TEST(Sudugen, OtherSeedGivesOtherPuzzlesWithTheSameLevelOne) {
    const std::string a = suduGenerateTable(kSuduSix, 1);
    const std::string b = suduGenerateTable(kSuduSix, 2);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.substr(0, a.find('\n')), b.substr(0, b.find('\n')));
}
