// The block escape screens: the piece node, the hall layout's widgets and the play layer's refusals.
#include <gtest/gtest.h>

#include "blockgo/BlockgoGameLayer.h"
#include "blockgo/BlockgoHallScene.h"
#include "blockgo/BlockgoPlay.h"
#include "blockgo/Profile.h"
#include "blockgo/RoleSprite.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "hall/UIUtils.h"

using namespace blockgo;

namespace {

// Builds the block escape screens without a window and checks them through their nodes, widgets,
// log lines and simulated touches. Each test starts from a reset director, an in-memory settings
// store and freshly loaded role and level tables, because these are shared by the whole process.
// The play layer takes its level from the Profile singleton, so a test selects the level before
// creating the layer or scene. Tests that send touches or measure boxes first run the scene for a
// frame.
class BlockgoScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        ph::Log::setEcho(false);
        ph::Log::clear();
        ph::SceneDirector::getInstance().reset();
        ph::SettingsStore::getInstance().openInMemory();
        // The build's asset folder has the drawn pictures; without it, the committed files (pictures
        // then take their placeholder size).
        ph::FileUtils& files = ph::FileUtils::getInstance();
        files.setAssetRoot(PH_ASSET_BUILD_DIR);
        if (!files.isFileExist(Level::XML_FILE_NAME)) files.setAssetRoot(PH_SOURCE_DIR "/assets");
        // Has to follow the choice of asset root, from which the tables are loaded. Loading them
        // for every test also undoes a test that has shortened the role table.
        BlockgoHallScene::loadLevelData();
        Profile::initStatic();
    }
    void TearDown() override { ph::SceneDirector::getInstance().reset(); }
    static void frames(int n) {
        // Each frame advances a sixtieth of a second, so frames(6) lets a tenth of a second pass.
        for (int i = 0; i < n; ++i) ph::SceneDirector::getInstance().mainLoop(1.0f / 60);
    }
};

}  // namespace

TEST_F(BlockgoScreens, RoleSpriteSitsOnItsRectangle) {
    ASSERT_FALSE(Role::s_roleVec.empty());
    auto parent = ph::Node::create();
    // The arguments after the role are row 3 and column 2, then the rectangle in pixels. The
    // rectangle is used as given: 214 by 107 is not two 75-pixel cells, yet the node must take
    // that width.
    auto piece = RoleSprite::create(Role::s_roleVec[0], 3, 2, ph::Rect(190, 465, 214, 107), parent, 4);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->getParent(), parent.get());
    EXPECT_EQ(piece->getLocalZOrder(), 4);
    EXPECT_EQ(piece->getAnchorPoint(), ph::Vec2(0, 0));
    EXPECT_EQ(piece->getPosition(), ph::Vec2(190, 465));
    EXPECT_EQ(piece->getContentSize().width, 214);
    EXPECT_EQ(piece->getRow(), 3);
    EXPECT_EQ(piece->getCol(), 2);
    EXPECT_EQ(piece->getWidth(), 2);
    // Width and height here are in cells and come from the role, unlike the content size, which is
    // in pixels.
    EXPECT_EQ(piece->getHeight(), 1);
    ASSERT_EQ(piece->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<ph::Sprite*>(piece->getChildren()[0].get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture(), Role::s_roleVec[0]->getImageName());
    // The node's anchor is its lower left corner, so the picture is centred by placing it at half
    // the size: 214 / 2 and 107 / 2.
    EXPECT_EQ(picture->getPosition(), ph::Vec2(107, 53.5f));
    EXPECT_FALSE(RoleSprite::create(nullptr, 0, 0, ph::Rect(0, 0, 1, 1), parent, 0));
}

TEST_F(BlockgoScreens, HallLayoutHoldsItsWidgets) {
    const auto text = ph::readWholeFile(PH_SOURCE_DIR "/assets/hallScene/hallLayer.csb");
    ASSERT_TRUE(text);
    std::string error;
    auto root = ph::LayoutLoader::createNodeFromText(*text, error);
    ASSERT_TRUE(root) << error;
    // The cast checks the widget's type as well as its name: a widget of another type under the
    // right name gives null and fails.
    EXPECT_TRUE(dynamic_cast<ph::ScrollView*>(ph::LayoutLoader::seekWidgetByName(root, "ScrollView_1")));
    EXPECT_TRUE(dynamic_cast<ph::ImageView*>(ph::LayoutLoader::seekWidgetByName(root, "Image_bg")));
    for (const char* name : {"panel_main", "panel_jieshao", "panel_1"})
        EXPECT_TRUE(dynamic_cast<ph::Panel*>(ph::LayoutLoader::seekWidgetByName(root, name))) << name;
    for (const char* name : {"main_back", "main_jieshao", "jieshao_back"})
        EXPECT_TRUE(dynamic_cast<ph::Button*>(ph::LayoutLoader::seekWidgetByName(root, name))) << name;
    // The grid's items (80 high) are centred from y 20 to y 3530 of "panel_1": the scrolled content
    // must hold every one of them whole.
    auto* scroll = dynamic_cast<ph::ScrollView*>(ph::LayoutLoader::seekWidgetByName(root, "ScrollView_1"));
    ph::Node* grid = ph::LayoutLoader::seekWidgetByName(root, "panel_1");
    ASSERT_TRUE(scroll && grid);
    // The lowest item reaches 40 below its centre at 20, that is 20 below the panel's origin, so
    // the panel must stand at y 20 or higher. The topmost item ends 3570 above the origin.
    EXPECT_GE(grid->getPositionY() + 20 - 40, 0);
    EXPECT_LE(grid->getPositionY() + 3530 + 40, scroll->getInnerContainerSize().height);
}

TEST_F(BlockgoScreens, PlayLayerRefusesWhatCannotBePlayed) {
    // Indexes start at 0 while level numbers start at 1, so 200 is the first index past level 200.
    for (int index : {-1, 200, 100000}) {
        Profile::getInstance()->setSeleLevelID(index);
        // Emptied before each attempt, so that the single line expected below can only come from
        // this refusal.
        ph::Log::clear();
        EXPECT_FALSE(BlockgoGameLayer::create()) << index;
        const auto lines = ph::Log::take();
        ASSERT_EQ(lines.size(), 1u) << index;
        EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
    }
    // The index is valid again, which leaves the shortened role table as the only reason for the
    // next refusal.
    Profile::getInstance()->setSeleLevelID(0);
    Role::s_roleVec.resize(1);  // only the boss kind: every other piece's role ID is outside the table
    EXPECT_FALSE(BlockgoGameLayer::create());
    BlockgoHallScene::loadLevelData();
    auto layer = BlockgoGameLayer::create();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->pieces().size(), Level::s_levelVec[0]->getRoleID().size());
}

TEST_F(BlockgoScreens, DragMovesTheNodeOneCellPerMoveEvent) {
    Profile::getInstance()->setSeleLevelID(0);
    auto scene = BlockgoGameLayer::createScene();
    ASSERT_TRUE(scene);
    ph::SceneDirector::getInstance().runWithScene(scene);
    frames(1);
    auto* layer = dynamic_cast<BlockgoGameLayer*>(scene->getChildren()[0].get());
    ASSERT_NE(layer, nullptr);
    // Find a piece that can step right or up and drag it there by one move event.
    for (size_t i = 0; i < layer->pieces().size(); ++i) {
        // A copy, because the drag changes the board's piece and the old row and column are needed
        // for the comparison at the end.
        const BlockgoPiece p = layer->play().board().pieces()[i];
        const bool horizontal = Role::slidesHorizontally(p.type);
        if (!layer->play().board().isCanMove(static_cast<int>(i), horizontal, true)) continue;
        RoleSprite* node = layer->pieces()[i];
        const ph::Vec2 from = node->getPosition();
        const ph::Vec2 at(from.x + 10, from.y + 10);  // inside even a placeholder picture
        auto& events = ph::EventDispatcher::getInstance();
        events.dispatchTouch(ph::TouchPhase::Began, at);
        // Three pixels along the piece's own axis stay below the drag threshold, so neither a step
        // nor a slide may start.
        events.dispatchTouch(ph::TouchPhase::Moved,
                             {at.x + (horizontal ? 3.0f : 0.0f), at.y + (horizontal ? 0.0f : 3.0f)});
        EXPECT_EQ(node->getPosition(), from);  // under the threshold
        events.dispatchTouch(ph::TouchPhase::Moved,
                             {at.x + (horizontal ? 20.0f : 0.0f), at.y + (horizontal ? 0.0f : 20.0f)});
        // The same move event again, with no frame run in between: the first slide is still under
        // way, so this one must not add a second cell.
        events.dispatchTouch(ph::TouchPhase::Moved,
                             {at.x + (horizontal ? 20.0f : 0.0f), at.y + (horizontal ? 0.0f : 20.0f)});
        // Lets the slide finish before the touch ends, so the node's position can be compared
        // exactly: one cell is 75 pixels.
        frames(6);
        events.dispatchTouch(ph::TouchPhase::Ended, at);
        EXPECT_EQ(node->getPosition(),
                  ph::Vec2(from.x + (horizontal ? 75.0f : 0.0f), from.y + (horizontal ? 0.0f : 75.0f)));
        EXPECT_EQ(horizontal ? node->getCol() : node->getRow(), (horizontal ? p.col : p.row) + 1);
        // Steps are counted when the touch ends, so this check has to come after the Ended event.
        EXPECT_EQ(layer->play().steps(), 1);
        // One movable piece is enough; the failure after the loop is reached only when no piece of
        // the level can move right or up.
        return;
    }
    FAIL() << "level 1 has no piece that can move right or up";
}

TEST_F(BlockgoScreens, ButtonsAndExitSitAroundTheBoardFrameInsideTheScreen) {
    Profile::getInstance()->setSeleLevelID(0);
    auto scene = BlockgoGameLayer::createScene();
    ASSERT_TRUE(scene);
    ph::SceneDirector::getInstance().runWithScene(scene);
    frames(1);
    auto box = [&](const char* name) {
        ph::Node* n = ph::UIUtils::seekNodeByName(scene.get(), name);
        EXPECT_NE(n, nullptr) << name;
        // A missing node is reported by name and gives an empty rectangle, so the test does not
        // read through a null pointer.
        return n ? n->getWorldBoundingBox() : ph::Rect();
    };
    const ph::Rect frame = box("blockgo_backdrop");
    // Stops here if the frame is missing or empty, since the overlap checks below would then prove
    // nothing.
    ASSERT_GT(frame.size.width, 0);
    for (const char* button : {"blockgo_pause", "blockgo_back", "blockgo_again"})
        EXPECT_FALSE(box(button).intersects(frame)) << button << " overlaps the board's frame";
    // The exit opens at the board's right edge, through the frame, and ends inside the screen.
    const ph::Rect exit = box("blockgo_exit");
    // The board starts at x 40, y 240 with 75-pixel cells: its right edge is 40 + 6 * 75 = 490,
    // and the exit's row 3 begins at 240 + 3 * 75 = 465.
    EXPECT_FLOAT_EQ(exit.origin.x, 490);
    EXPECT_FLOAT_EQ(exit.origin.y, 465);
    EXPECT_FLOAT_EQ(exit.size.height, 75);
    EXPECT_GE(exit.origin.x + exit.size.width, frame.origin.x + frame.size.width - 4);
    EXPECT_LE(exit.origin.x + exit.size.width, 540);
    // Every piece lies on the board, none on the frame.
    const auto& layer = *dynamic_cast<BlockgoGameLayer*>(scene->getChildren()[0].get());
    for (auto* piece : layer.pieces()) {
        const ph::Rect p = piece->getWorldBoundingBox();
        // The six cells span 40 to 490 across and 240 to 690 upwards; half a pixel is allowed for
        // rounding.
        EXPECT_GE(p.origin.x, 40 - 0.5f);
        EXPECT_LE(p.origin.x + p.size.width, 490 + 0.5f);
        EXPECT_GE(p.origin.y, 240 - 0.5f);
        EXPECT_LE(p.origin.y + p.size.height, 690 + 0.5f);
    }
}

TEST_F(BlockgoScreens, HallOpensScrolledToTheCurrentLevel) {
    for (int level : {1, 23, 150, 200}) {
        // Both settings are written before the hall is created, so that it opens with this level
        // as the current one.
        ph::SettingsStore::getInstance().setIntegerForKey(BlockgoProgress::kMaxLevelKey, level);
        ph::SettingsStore::getInstance().setIntegerForKey(BlockgoProgress::kParentLevelKey, level);
        auto scene = BlockgoHallScene::createScene();
        ASSERT_TRUE(scene);
        ph::SceneDirector::getInstance().runWithScene(scene);
        frames(1);
        ph::Node* view = ph::UIUtils::seekNodeByName(scene.get(), "ScrollView_1");
        ph::Node* marked = ph::UIUtils::seekNodeByName(scene.get(), "blockgo_level_" + std::to_string(level));
        ASSERT_TRUE(view && marked) << level;
        const ph::Rect v = view->getWorldBoundingBox(), b = marked->getWorldBoundingBox();
        // The marked button must lie wholly inside the view from top to bottom. Levels 1 and 200
        // test the two ends of the list, where the scrolling can go no further.
        EXPECT_GE(b.origin.y, v.origin.y) << "level " << level;
        EXPECT_LE(b.origin.y + b.size.height, v.origin.y + v.size.height) << "level " << level;
    }
}
