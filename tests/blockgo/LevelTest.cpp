// Reading levels and kinds of pieces from XML text.
#include <gtest/gtest.h>

#include <map>

#include "blockgo/BlockgoBoard.h"
#include "blockgo/BlockgoSolver.h"
#include "blockgo/LenientInt.h"
#include "blockgo/Level.h"
#include "blockgo/Profile.h"
#include "blockgo/Role.h"

using namespace blockgo;

namespace {

std::string levelXml(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<levels>\n" + body + "</levels>\n";
}

// The two lists are read in step: piece 0 has row 3 and column 0, piece 1 has row 0 and column 5.
// The values differ between rows and columns so that swapping them would show.
const char* const kLevel = R"(<level id="7" role_id="0,1" row="3,0" col="0,5" exit_col="4" exit_row="3"/>)";

}  // namespace

// An empty text gives one empty item, not none, so the number of items is one more than the number
// of separators.
TEST(LevelSplit, SplitStringKeepsEmptyItems) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"1,2,3", {"1", "2", "3"}},
        {"1,,2", {"1", "", "2"}},
        {"1,2,", {"1", "2", ""}},
        {"", {""}},
        {",", {"", ""}},
    };
    for (const auto& [text, items] : cases) EXPECT_EQ(Level::splitString(text, ","), items) << text;
    EXPECT_EQ(Level::splitString("a::b", "::"), (std::vector<std::string>{"a", "b"}));
}

TEST(LevelSplit, SplitIntReadsNumbersLeniently) {
    // Empty items become 0 and keep their place; dropping them would shift later entries against
    // the parallel id, row and column lists.
    EXPECT_EQ(Level::splitInt("1,2,,", ","), (std::vector<int>{1, 2, 0, 0}));
    // Leading blanks and a sign are accepted and reading stops at the first character that is no
    // digit, so "7x" gives 7 while "x7" has no digits to start with and gives 0.
    EXPECT_EQ(Level::splitInt(" 4, -2,+3,7x,x7", ","), (std::vector<int>{4, -2, 3, 7, 0}));
    EXPECT_EQ(Level::splitInt("", ","), (std::vector<int>{0}));
    EXPECT_EQ(lenientInt("99999999999999"), 2147483647);
    // Numbers too large for an int stop at its limits instead of wrapping. The lowest int is
    // written as a subtraction because 2147483648 by itself does not fit an int.
    EXPECT_EQ(lenientInt("-99999999999999"), -2147483647 - 1);
    EXPECT_EQ(lenientInt("\t 12 3"), 12);
    EXPECT_EQ(lenientInt("-"), 0);
}

TEST(LevelRead, ElementGivesPiecesInOrder) {
    ASSERT_TRUE(Level::parseText(levelXml(kLevel)));
    ASSERT_EQ(Level::s_levelVec.size(), 1u);
    const Level& level = *Level::s_levelVec[0];
    EXPECT_EQ(level.getID(), 7);
    EXPECT_EQ(level.getRoleID(), (std::vector<int>{0, 1}));
    // A RolePos takes the column first and the row second, the reverse of the attribute order in
    // the element.
    EXPECT_EQ(level.getRolePos(), (std::vector<RolePos>{{0, 3}, {5, 0}}));
    EXPECT_EQ(level.getExitRow(), 3);
    EXPECT_EQ(level.getExitCol(), 4);
}

TEST(LevelRead, MissingAttributeStopsWithEarlierLevelsKept) {
    const std::string bad = R"(<level id="2" role_id="0" row="3" col="0" exit_col="4"/>)";
    std::string why;
    EXPECT_FALSE(Level::parseText(levelXml(std::string(kLevel) + "\n" + bad + "\n" + kLevel + "\n"), &why));
    ASSERT_EQ(Level::s_levelVec.size(), 1u);
    EXPECT_EQ(Level::s_levelVec[0]->getID(), 7);
    EXPECT_NE(why.find("exit_row"), std::string::npos) << why;
    EXPECT_NE(why.find("line 4"), std::string::npos) << why;
}

TEST(LevelRead, ShortRowOrColumnListIsRefused) {
    std::string why;
    // Three role ids need three rows, but the row list has two. The refusal concerns the second
    // element, so the level before it stays in the table.
    EXPECT_FALSE(Level::parseText(
        levelXml(std::string(kLevel) +
                 R"(<level id="2" role_id="0,1,2" row="3,1" col="0,1,2" exit_col="4" exit_row="3"/>)"),
        &why));
    EXPECT_EQ(Level::s_levelVec.size(), 1u);
    // Extra entries beyond the pieces are ignored.
    ASSERT_TRUE(Level::parseText(
        levelXml(R"(<level id="1" role_id="0" row="3,1,1" col="0,2" exit_col="4" exit_row="3"/>)")));
    EXPECT_EQ(Level::s_levelVec[0]->getRolePos(), (std::vector<RolePos>{{0, 3}}));
}

TEST(LevelRead, OtherElementsAreSkipped) {
    // The reader passes over a foreign element and a comment between two levels, and does not mind
    // that both levels carry the same id 7.
    ASSERT_TRUE(
        Level::parseText(levelXml(std::string(kLevel) + "<note/><!-- x -->" + kLevel + "<role id=\"1\"/>")));
    EXPECT_EQ(Level::s_levelVec.size(), 2u);
}

TEST(LevelRead, UnreadableOrBrokenFilesLeaveTheTableEmpty) {
    ASSERT_TRUE(Level::parseText(levelXml(kLevel)));
    std::string why;
    // The reader returns no text, standing for a file that cannot be opened. The table held one
    // level before this call, so its emptiness shows that a failed load also drops the old levels.
    EXPECT_FALSE(Level::initStatic([](const std::string&) { return std::optional<std::string>(); }, &why));
    EXPECT_TRUE(Level::s_levelVec.empty());
    EXPECT_NE(why.find("blockgo/level_2.xml"), std::string::npos) << why;
    const std::vector<std::string> broken = {"", "<levels><level id=\"1\"", "just text",
                                             "<?xml version=\"1.0\"?>"};
    for (const std::string& text : broken) {
        // The table is filled again in each round; otherwise it would already be empty from the
        // round before and the check below would prove nothing.
        ASSERT_TRUE(Level::parseText(levelXml(kLevel)));
        EXPECT_FALSE(Level::parseText(text)) << text;
        EXPECT_TRUE(Level::s_levelVec.empty()) << text;
    }
}

TEST(LevelRead, InitStaticAsksForTheLevelFile) {
    std::string asked;
    EXPECT_TRUE(Level::initStatic([&](const std::string& name) {
        asked = name;
        return std::optional<std::string>(levelXml(kLevel));
    }));
    EXPECT_EQ(asked, "blockgo/level_2.xml");
    EXPECT_EQ(Level::s_levelVec.size(), 1u);
}

// The match is exact in case and blanks: "Boss" and "boss " both give 0, the same code as an empty
// word.
TEST(RoleRead, TypeWordsAreExact) {
    const std::map<std::string, int> words = {{"boss", 1},      {"short_ver", 4}, {"long_ver", 2},
                                              {"short_hor", 5}, {"long_hor", 3},  {"Boss", 0},
                                              {"", 0},          {"boss ", 0}};
    for (const auto& [word, code] : words) EXPECT_EQ(Role::getTypeByChar(word), code) << word;
}

TEST(RoleRead, SecondFileReplacesTheFirst) {
    const std::string first = R"(<roles><role id="0" image_name="a.png" type="boss" width="2" height="1"/>
        <role id="1" image_name="b.png" type="long_ver" width="1" height="2"/></roles>)";
    const std::string second =
        R"(<kinds><role id="9" image_name="c.png" type="Boss" width="3" height="1"/></kinds>)";
    // The second text has another root name, kinds instead of roles, and is still accepted. Its
    // type word "Boss" is unknown, which is no reading error: the role is kept with the type
    // kFixed.
    ASSERT_TRUE(Role::parseText(first));
    ASSERT_EQ(Role::s_roleVec.size(), 2u);
    EXPECT_EQ(Role::s_roleVec[1]->getImageName(), "b.png");
    EXPECT_EQ(Role::s_roleVec[1]->getType(), Role::kLongVer);
    ASSERT_TRUE(Role::parseText(second));
    ASSERT_EQ(Role::s_roleVec.size(), 1u);
    const Role& role = *Role::s_roleVec[0];
    EXPECT_EQ(role.getID(), 9);
    EXPECT_EQ(role.getImageName(), "c.png");
    EXPECT_EQ(role.getType(), Role::kFixed);
    EXPECT_EQ(role.getWidth(), 3);
    EXPECT_EQ(role.getHeight(), 1);
}

TEST(RoleRead, MissingAttributeStopsTheReading) {
    std::string why;
    // The second role lacks its height. The third is complete but comes after the fault, so just
    // the first one remains.
    EXPECT_FALSE(Role::parseText(R"(<roles><role id="0" image_name="a.png" type="boss" width="2" height="1"/>
        <role id="1" image_name="b.png" type="boss" width="2"/><role id="2" image_name="a.png" type="boss" width="2" height="1"/></roles>)",
                                 &why));
    EXPECT_EQ(Role::s_roleVec.size(), 1u);
    EXPECT_NE(why.find("height"), std::string::npos) << why;
}

TEST(ProfileTest, FreshProfileStartsAtLevelZero) {
    Profile::initStatic();
    Profile::getInstance()->setSeleLevelID(36);
    EXPECT_EQ(Profile::getInstance()->getSeleLevelID(), 36);
    Profile::initStatic();
    EXPECT_EQ(Profile::getInstance()->getSeleLevelID(), 0);
    // With the stored profile gone, getInstance must make a new one by itself, again at level 0.
    Profile::s_pProfile.reset();
    EXPECT_NE(Profile::getInstance(), nullptr);
    EXPECT_EQ(Profile::getInstance()->getSeleLevelID(), 0);
}

// Damaged level and roles texts never crash the reading or the level check; whatever is refused says why.
TEST(LevelRead, MutatedFilesAreReadOrRefusedCleanly) {
    const std::string roles = R"(<roles><role id="0" image_name="b.png" type="boss" width="2" height="1"/>
        <role id="1" image_name="v.png" type="long_ver" width="1" height="2"/></roles>)";
    const std::string levels = levelXml(
        R"(<level id="1" role_id="0,1,1" row="3,2,0" col="0,4,5" exit_col="4" exit_row="3"/>
           <level id="2" role_id="1,0" row="0,3" col="2,1" exit_col="4" exit_row="3"/>)");
    const char alphabet[] = "0123456789,-+ <>/=\"abcdefghijklmnopqrstuvwxyz_";
    const unsigned seed = 20261230;
    SCOPED_TRACE("seed " + std::to_string(seed));
    uint64_t state = seed;
    // A small generator of its own gives the same edits on each platform. The unsigned arithmetic
    // wraps, and the shift drops the low 33 bits, since the low bits of such a generator repeat
    // after short periods. The caller must pass a count above zero.
    auto next = [&state](uint64_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<size_t>((state >> 33) % n);
    };
    for (int round = 0; round < 3000; ++round) {
        std::string l = levels, r = roles;
        // One round in three damages the roles and the others the levels; the other text stays
        // whole, so that later stages are reached as well.
        std::string& text = round % 3 == 0 ? r : l;
        for (int edits = 1 + static_cast<int>(next(4)); edits > 0; --edits) {
            // The text cannot run empty here: each round starts from fresh copies and four edits
            // remove at most twelve characters. The position is therefore valid for all three
            // kinds of edit, and erase stops at the end of the text by itself.
            const size_t at = next(text.size());
            switch (next(3)) {
                case 0:
                    // The size of the array counts the closing zero character, so one is taken off
                    // to draw from the visible characters.
                    text[at] = alphabet[next(sizeof alphabet - 1)];
                    break;
                case 1:
                    text.insert(at, 1, alphabet[next(sizeof alphabet - 1)]);
                    break;
                default:
                    text.erase(at, 1 + next(3));
                    break;
            }
        }
        std::string why;
        // Either result is accepted. A refused levels text can still leave the levels before the
        // fault, and these go through the board check below.
        Role::parseText(r, &why);
        Level::parseText(l, &why);
        for (const LevelPtr& level : Level::s_levelVec) {
            // Cleared so that a text found below comes from fromLevel and not from an earlier
            // refusal.
            why.clear();
            const auto board = BlockgoBoard::fromLevel(*level, Role::s_roleVec, &why);
            if (!board) {
                EXPECT_FALSE(why.empty());
                continue;
            }
            BlockgoSolver(*board).solve(20000);
        }
    }
}
