// The hall opens whatever game is registered under a layout button's name, and logs a button no game claims.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Games.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "hall/GameRegistry.h"
#include "hall/HallScene.h"
#include "hall/UIUtils.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;
namespace fs = std::filesystem;

namespace {

// A game of the tests only: its entry puts a marker node on the hall it is opened from.
namespace fixturegame {
void openFromHall(Layer* hall) {
    auto marker = Node::create();
    marker->setName("FixtureGame");
    hall->addChild(marker);
}
}  // namespace fixturegame

// Into ROOT: the committed assets, with a hall layout holding two more buttons, the fixture game's and one
// no game claims.
void writeAssetsWithExtraButtons(const fs::path& root) {
    const fs::path source = PH_SOURCE_DIR "/assets";
    fs::remove_all(root);
    fs::create_directories(root / "publicHall");
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "publicHall")
            fs::create_symlink(entry.path(), root / entry.path().filename());
    std::ifstream in(source / "publicHall/hallNode.csb");
    std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string opening = "\"children\": [";
    size_t at = layout.find(opening);
    ASSERT_NE(at, std::string::npos);
    layout.insert(
        at + opening.size(),
        R"({"type": "Button", "name": "fixture", "normal": "publicHall/btn_2048.png", "x": 100, "y": 100},)"
        R"({"type": "Button", "name": "unclaimed", "normal": "publicHall/btn_2048.png", "x": 620, "y": 100},)");
    std::ofstream(root / "publicHall/hallNode.csb") << layout;
}

class HallGames : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeAssetsWithExtraButtons(root_);
        FileUtils::getInstance().setAssetRoot(root_.string());
        registerGames();
        GameRegistry::add("fixture", fixturegame::openFromHall);
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(root_);
    }
    // A fresh hall, running; the button named is tapped at its centre.
    HallScene* openHall() {
        SceneDirector::getInstance().reset();
        Scene* scene = start(HallScene::createScene());
        return dynamic_cast<HallScene*>(scene->getChildren().front().get());
    }
    static void press(Node* hall, const std::string& name) {
        Node* button = UIUtils::seekNodeByName(hall, name);
        ASSERT_NE(button, nullptr) << name;
        Rect box = button->getWorldBoundingBox();
        tap(box.midX(), box.midY());
        frames(2);
    }
    static int logLinesNaming(const std::string& text) {
        int n = 0;
        for (const std::string& line : Log::lines()) n += line.find(text) != std::string::npos;
        return n;
    }

    const fs::path root_ = fs::path(::testing::TempDir()) / ("hall_games_" + std::to_string(getpid()));
};

}  // namespace

TEST_F(HallGames, FixtureGameOpensFromItsLayoutButton) {
    HallScene* hall = openHall();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(UIUtils::seekNodeByName(hall, "FixtureGame"), nullptr);
    press(hall, "fixture");
    Node* marker = UIUtils::seekNodeByName(hall, "FixtureGame");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getParent(), hall);
    EXPECT_EQ(logLinesNaming("not part of this build"), 0);
}

// One line per press of the unclaimed button and nothing opened; the seven games still open beside it.
TEST_F(HallGames, UnclaimedButtonLogsOneLineAndTheGamesStillOpen) {
    HallScene* hall = openHall();
    ASSERT_NE(hall, nullptr);
    size_t children = hall->getChildrenCount();
    press(hall, "unclaimed");
    EXPECT_EQ(logLinesNaming("hall: the game \"unclaimed\" is not part of this build"), 1);
    EXPECT_EQ(hall->getChildrenCount(), children);
    EXPECT_EQ(SceneDirector::getInstance().getRunningScene(), hall->getParent());

    for (const char* game : {"2048", "sudu", "hr", "elsfk", "star", "blockgo", "lianxian"}) {
        SCOPED_TRACE(game);
        hall = openHall();
        ASSERT_NE(hall, nullptr);
        // Held, so the hall outlives a game that replaces the scene.
        RefPtr<Node> scene(hall->getParent());
        children = hall->getChildrenCount();
        press(hall, game);
        bool opened = SceneDirector::getInstance().getRunningScene() != scene.get() ||
                      hall->getChildrenCount() > children;
        EXPECT_TRUE(opened);
    }
    EXPECT_EQ(logLinesNaming("not part of this build"), 1);
}
