// The block escape hall.
#include "blockgo/BlockgoHallScene.h"

#include <algorithm>

#include "blockgo/BlockgoGameLayer.h"
#include "blockgo/Level.h"
#include "blockgo/Profile.h"
#include "blockgo/Role.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "hall/HallScene.h"
#include "hall/PlatformBridge.h"
#include "hall/UIUtils.h"

namespace blockgo {

namespace {

// Builds the hall where a level is picked and starts the play screen for it. Opening the hall
// loads the level and role tables through readAsset, then reads the stored progress, and only then
// fills the grid, because the progress decides which cells are buttons and where the marker goes.
// A click stores the chosen index in the profile, from which the play layer takes its level.
std::optional<std::string> readAsset(const std::string& name) {
    ph::FileUtils& files = ph::FileUtils::getInstance();
    // Asked quietly first: a missing file is reported once, by the caller.
    if (!files.isFileExist(name)) return std::nullopt;
    return files.getStringFromFile(name);
}

void backToCollection() {
    xGetNative();
    ph::SceneDirector::getInstance().replaceScene(ph::HallScene::createScene());
}

}  // namespace

ph::RefPtr<ph::Scene> BlockgoHallScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = ph::Scene::create();
    scene->addChild(layer);
    return scene;
}

// The two tables load independently: a failure is logged with the count that remains, and the hall
// still opens.
void BlockgoHallScene::loadLevelData() {
    std::string why;
    if (!Level::initStatic(readAsset, &why))
        ph::log("blockgo: %s (%zu levels kept)", why.c_str(), Level::s_levelVec.size());
    if (!Role::initStatic(readAsset, &why))
        ph::log("blockgo: %s (%zu kinds of pieces kept)", why.c_str(), Role::s_roleVec.size());
}

bool BlockgoHallScene::init() {
    if (!Layer::init()) return false;
    loadLevelData();
    Profile::initStatic();

    auto& store = ph::SettingsStore::getInstance();
    maxLevel_ = store.getIntegerForKey(BlockgoProgress::kMaxLevelKey);
    // Keeps at least level 1 open; unlike the current level below, the corrected value is not
    // written back to the store.
    if (maxLevel_ < 1) maxLevel_ = 1;
    parentLevel_ = store.getIntegerForKey(BlockgoProgress::kParentLevelKey);
    // A stored 0 is replaced by level 1 and saved at once, so later readers of the key find a real
    // level number.
    if (parentLevel_ == 0) {
        parentLevel_ = 1;
        store.setIntegerForKey(BlockgoProgress::kParentLevelKey, 1);
        store.flush();
    }

    root_ = ph::LayoutLoader::createNode("hallScene/hallLayer.csb");
    // The layout is the one part the hall cannot do without. The scroll view, the grid and the
    // panels are each tested before use, so a layout lacking one of them still opens.
    if (!root_) return false;
    root_->setScale(0.75f);
    addChild(root_);
    auto* scroll = ph::UIUtils::seek<ph::ScrollView>(root_, "ScrollView_1");
    if (scroll) {
        scroll->setScrollBarEnabled(false);
        scroll->jumpToTop();
    }
    if (auto* bg = ph::UIUtils::seek<ph::ImageView>(root_, "Image_bg"))
        bg->loadTexture("hallScene/hall_bg.png");
    ph::UIUtils::seek<ph::Panel>(root_, "panel_main");
    intro_ = ph::UIUtils::seek<ph::Panel>(root_, "panel_jieshao");
    if (auto* grid = ph::UIUtils::seek<ph::Panel>(root_, "panel_1")) {
        // Needs maxLevel_ and parentLevel_, so the store has to be read before this call.
        initItem(grid);
        if (scroll) showLevel(scroll, grid, parentLevel_);
    }
    ph::UIUtils::initButtonClick(root_, "main_back", [](ph::Ref*) { backToCollection(); });
    ph::UIUtils::initButtonClick(root_, "main_jieshao", [this](ph::Ref*) {
        if (intro_) intro_->setVisible(true);
    });
    ph::UIUtils::initButtonClick(root_, "jieshao_back", [this](ph::Ref*) {
        if (intro_) intro_->setVisible(false);
    });

    auto keys = ph::EventListenerKeyboard::create();
    keys->onKeyReleased = [](ph::KeyCode code, ph::Event*) {
        if (code == ph::KeyCode::Back) backToCollection();
    };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

ph::Vec2 BlockgoHallScene::cellPlace(int level) {
    // Levels fill each row from the left, and rows run downwards. Level 7 is row 1, column 1, at
    // (175, 3440); level 200 is row 39, column 4, at (475, 20).
    const int row = (level - 1) / kColumns, col = (level - 1) % kColumns;
    return {75.0f + 100.0f * col, 3530.0f - 90.0f * row};
}

// The level is clamped to 1 to 200, so a stored number beyond the grid still scrolls to a real
// cell. The place goes through world space because the grid may be offset or scaled inside the
// scrolled container.
void BlockgoHallScene::showLevel(ph::ScrollView* scroll, ph::Node* grid, int level) {
    // The level's row in the middle of the view, as far as the grid's ends allow.
    const ph::Vec2 at = scroll->getInnerContainer()->convertToNodeSpace(
        grid->convertToWorldSpace(cellPlace(std::clamp(level, 1, kLevels))));
    // The container is shifted until the cell lies at half the view's height: with at.y 3000 and a
    // view 800 high, y becomes -2600 and the cell shows at 400. The horizontal position is kept.
    scroll->setInnerContainerPosition(
        {scroll->getInnerContainerPosition().x, scroll->getContentSize().height / 2 - at.y});
}

void BlockgoHallScene::initItem(ph::Node* panel) {
    for (int row = 0; row < kLevels / kColumns; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const int level = kColumns * row + col + 1;
            const ph::Vec2 at = cellPlace(level);
            const std::string number = std::to_string(level);
            // The highest open level itself is still a button. Levels above it get a plain picture
            // with no click listener, so they cannot be started from here.
            if (level > maxLevel_) {
                auto locked = ph::Sprite::create("hallScene/blockgo_item2.png");
                locked->setName("blockgo_locked_" + number);
                locked->setPosition(at);
                panel->addChild(locked);
            } else {
                auto button =
                    ph::Button::create("hallScene/blockgo_item1.png", "hallScene/blockgo_item2.png");
                button->setName("blockgo_level_" + number);
                // menuCallback reads the level back from this tag, so it has to hold the number
                // counted from 1.
                button->setTag(level);
                button->setPosition(at);
                button->addClickEventListener([this](ph::Ref* sender) { menuCallback(sender); });
                panel->addChild(button);
                // The marker is placed only on an open level, near the button's upper right
                // corner. Its order of 2 puts it above the number, which is added at 1.
                if (level == parentLevel_) {
                    const ph::Size size = button->getContentSize();
                    auto marker = ph::Sprite::create("hallScene/blockgo_hall_1.png");
                    marker->setName("blockgo_marker");
                    marker->setPosition(at.x + size.width / 2 - 10, at.y + size.height / 2 - 10);
                    panel->addChild(marker, 2);
                }
            }
            // The digits are cut from a picture strip in cells of 23 by 40, starting with '0'.
            // Open and locked levels both get their number.
            auto label = ph::LabelAtlas::create(number, "hallScene/blockgo_num1.png", 23, 40, '0');
            label->setName("blockgo_num_" + number);
            label->setPosition(at);
            panel->addChild(label, 1);
        }
    }
}

void BlockgoHallScene::menuCallback(ph::Ref* sender) {
    auto* button = dynamic_cast<ph::Node*>(sender);
    if (!button) return;
    const int level = button->getTag();
    ph::log("...%d", level);
    // The tag counts from 1 and the profile from 0, so level 1 is stored as index 0. It has to be
    // set before openLevel, whose play layer reads it in init.
    Profile::getInstance()->setSeleLevelID(level - 1);
    // A refused level leaves the hall on screen; the refusal is logged by the play layer.
    BlockgoGameLayer::openLevel();
}

}  // namespace blockgo
