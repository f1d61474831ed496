// The shipped roles and level files: read as the game reads them, every level proved by the solver.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "blockgo/BlockgoBoard.h"
#include "blockgo/BlockgoSolver.h"
#include "blockgo/Level.h"
#include "blockgo/Role.h"

using namespace blockgo;

namespace {

// Loads the real asset files through the same initStatic calls as the game and checks that roles,
// pictures and levels agree with each other. The fixture fills both static tables before each
// test, with readAsset as the file source. The level test then builds a board from each level,
// solves it, compares the length with the number stated in the file and replays the path step by
// step. An unreadable file comes back as an empty optional, which makes the fixture's setup fail.
std::optional<std::string> readAsset(const std::string& name) {
    std::ifstream in(std::string(PH_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "moves" attribute of each level element: the optimal move count the file states.
std::vector<int> statedMoves() {
    std::vector<int> moves;
    tinyxml2::XMLDocument doc;
    const auto text = readAsset(Level::XML_FILE_NAME);
    // A file that cannot be read or parsed gives an empty list, which the caller catches by asking
    // for 200 entries. A level without the attribute gets -1, which no solution length can equal.
    if (!text || doc.Parse(text->c_str(), text->size()) != tinyxml2::XML_SUCCESS) return moves;
    for (auto* e = doc.RootElement()->FirstChildElement("level"); e; e = e->NextSiblingElement("level"))
        moves.push_back(e->IntAttribute("moves", -1));
    return moves;
}

class ShippedLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        // A failed assertion here keeps the test body from running, so the tests may index the
        // tables.
        ASSERT_TRUE(Level::initStatic(readAsset, &why)) << why;
        ASSERT_TRUE(Role::initStatic(readAsset, &why)) << why;
    }
};

}  // namespace

TEST_F(ShippedLevels, RolesFitTheirAxis) {
    ASSERT_EQ(Role::s_roleVec.size(), 5u);
    int bosses = 0;
    for (const RolePtr& role : Role::s_roleVec) {
        const int w = role->getWidth(), h = role->getHeight();
        const std::string name = role->getImageName();
        // One side is exactly one cell and the other two or three, so a piece has a single long
        // axis. The type must slide along that axis.
        EXPECT_TRUE((w == 1 && (h == 2 || h == 3)) || (h == 1 && (w == 2 || w == 3))) << name;
        if (h == 1)
            EXPECT_TRUE(Role::slidesHorizontally(role->getType())) << name;
        else
            EXPECT_TRUE(Role::slidesVertically(role->getType())) << name;
        EXPECT_FALSE(name.empty());
        if (role->getType() == Role::kBoss) {
            ++bosses;
            EXPECT_EQ(w, 2);
        }
    }
    EXPECT_EQ(bosses, 1);
    // The boss must be the first role in the file as well as the only one of its kind.
    EXPECT_EQ(Role::s_roleVec[0]->getType(), Role::kBoss);
}

// Pieces are shown at 0.7 with one cell 75 pixels, so each picture is 75 / 0.7 pixels a cell.
TEST_F(ShippedLevels, RolePicturesAreSizedForTheirCells) {
    std::ifstream in(std::string(PH_SOURCE_DIR) + "/assets/manifest/blockgo.txt");
    ASSERT_TRUE(in);
    std::map<std::string, std::pair<int, int>> sizes;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind, path, size;
        int w = 0, h = 0;
        char x = 0;
        // A size such as 214x107 is read as number, character, number. Lines of another kind or
        // with too few words are passed over.
        if (words >> kind >> path >> size && kind == "picture" && (std::istringstream(size) >> w >> x >> h))
            sizes[path] = {w, h};
    }
    for (const RolePtr& role : Role::s_roleVec) {
        const auto found = sizes.find(role->getImageName());
        ASSERT_NE(found, sizes.end()) << role->getImageName();
        // For a piece two cells wide, 75 * 2 / 0.7 is about 214.3, so 214 passes; the tolerance of
        // one pixel leaves room for rounding to whole pixels.
        EXPECT_NEAR(found->second.first, 75.0 * role->getWidth() / 0.7, 1.0) << role->getImageName();
        EXPECT_NEAR(found->second.second, 75.0 * role->getHeight() / 0.7, 1.0) << role->getImageName();
    }
}

TEST_F(ShippedLevels, EveryLevelIsSolvableInItsStatedMoves) {
    ASSERT_EQ(Level::s_levelVec.size(), 200u);
    const std::vector<int> stated = statedMoves();
    ASSERT_EQ(stated.size(), 200u);
    std::set<std::vector<std::tuple<int, int, int>>> positions;
    int previous = 0;
    for (size_t i = 0; i < Level::s_levelVec.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const Level& level = *Level::s_levelVec[i];
        EXPECT_EQ(level.getID(), static_cast<int>(i + 1));
        std::string why;
        const auto board = BlockgoBoard::fromLevel(level, Role::s_roleVec, &why);
        ASSERT_TRUE(board) << why;
        const BlockgoPiece& boss = board->pieces()[board->bossIndex()];
        EXPECT_EQ(boss.row, 3);
        EXPECT_EQ(board->exitRow(), 3);
        // The exit column is that of the boss's left cell on a board six cells wide: a boss of
        // width 2 must reach column 4.
        EXPECT_EQ(board->exitCol(), 6 - boss.width);
        EXPECT_FALSE(board->isWon());
        const auto solution = BlockgoSolver(*board).solve();
        ASSERT_TRUE(solution);
        EXPECT_EQ(solution->moves, stated[i]);
        // The levels must not get easier from one to the next; equal lengths are allowed.
        EXPECT_GE(solution->moves, previous);
        previous = solution->moves;
        // The solution replays through the game's own one-cell move test.
        BlockgoBoard replay = *board;
        for (const BlockgoSolver::Move& m : solution->path) {
            const bool horizontal = Role::slidesHorizontally(replay.pieces()[m.piece].type);
            // A move covers several cells at once, and its sign gives the direction. It is
            // replayed cell by cell, so a piece cannot jump over another one.
            for (int k = 0; k < std::abs(m.cells); ++k)
                ASSERT_TRUE(replay.step(m.piece, horizontal, m.cells > 0));
        }
        EXPECT_TRUE(replay.isWon());
        std::vector<std::tuple<int, int, int>> sorted;
        // Sorting makes the order of the pieces in the file irrelevant: the same layout listed in
        // another order still counts as a repeat. The start position is taken from board, which
        // the replay on a copy left alone.
        for (const BlockgoPiece& p : board->pieces()) sorted.emplace_back(p.roleID, p.row, p.col);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_TRUE(positions.insert(sorted).second) << "same position as an earlier level";
    }
    EXPECT_LE(stated.front(), 4);
    for (size_t i = stated.size() - 20; i < stated.size(); ++i)
        EXPECT_GE(stated[i], 40) << "level " << i + 1 << " is one of the last twenty";
}
