// The size choice: back, introduction, the five size buttons and each size's progress.
#include "flow/CFlowSelectSectionLayer.h"

#include <algorithm>
#include <string>

#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "flow/CFlowManagement.h"
#include "flow/CMydata.h"
#include "flow/FlowGlobals.h"
#include "flow/FlowLevelTable.h"
#include "hall/HallScene.h"
#include "hall/PlatformBridge.h"

using namespace ph;

// Prepares the stored data, builds the size choice on one content layer and leads on to the level
// choice or back to the hall. The settings store must be filled before the widgets are made,
// because the progress labels read their numbers from it. Choosing a size writes the shared
// whichGame and then changes the scene. The introduction panel is added to this layer itself,
// above the scroll view, and removes itself when closed.
void CFlowSelectSectionLayer::initUserData() {
    SettingsStore& store = SettingsStore::getInstance();
    // The result is kept so that only a batch opened here is committed; without one the values are
    // still written one by one.
    const bool batch = store.beginBatch();
    for (int s = 0; s < kFlowSizes; ++s) {
        // Only a key that reads 0 is set, so a size that has reached level 12 keeps its 12 each
        // time this screen is built.
        if (store.getIntegerForKey(flowMaxLevelKey(s)) == 0) {
            store.setIntegerForKey(flowMaxLevelKey(s), 1);
            store.flush();
        }
    }
    if (batch) store.commitBatch();
}

bool CFlowSelectSectionLayer::init() {
    if (!Layer::init()) return false;
    // This runs whenever the screen is built and returns early once the store holds the whole
    // table. On a first start it also switches on the sound setting that the size buttons read.
    CMydata data;
    data.isHaveSaveFile();
    initUserData();

    const Size vs = SceneDirector::getInstance().getVisibleSize();
    const float w = vs.width, h = vs.height;
    // Everything sits on one content layer shown through a scroll view that does not scroll.
    auto scroll = ScrollView::create();
    scroll->setContentSize(vs);
    scroll->setTouchEnabled(false);
    scroll->setDirection(ScrollView::Direction::NONE);
    scroll->setScrollBarEnabled(false);
    scroll->setName("flow_section_scroll");
    addChild(scroll);
    auto content = Layer::create();
    content->setContentSize({1080, 800});
    // A plain pointer is enough here, since the scroll view's container holds the layer from the
    // next line on. It must be set before displayLabel, which adds to it.
    content_ = content.get();
    scroll->getInnerContainer()->addChild(content);

    auto bg = Sprite::create("selectsection/bg.jpg");
    bg->setTexture("hallScene/hall_bg.png");
    bg->setPosition(w / 2, h / 2);
    bg->setScale(0.75f);
    content_->addChild(bg, 0);

    auto back = Button::create("hallScene/hall_4.png", "hallScene/hall_5.png");
    back->setName("flow_hall_back");
    back->setPosition(80, 0.9f * h);
    back->setScale(0.75f);
    back->addClickEventListener([this](Ref*) { backToHall(); });
    content_->addChild(back, 1);

    auto intro = Button::create("hallScene/hall_8.png", "hallScene/hall_9.png");
    intro->setName("flow_intro");
    intro->setPosition(w - 80, 0.9f * h);
    intro->setScale(0.75f);
    intro->addClickEventListener([this](Ref*) { addJieshao(); });
    content_->addChild(intro, 1);

    auto logo = Sprite::create("selectsection/logo.png");
    logo->setName("flow_logo");
    logo->setScale(0.75f);
    logo->setPosition(w / 2, h - 120);
    content_->addChild(logo, 1);

    // The menu is scaled to 0.75 about the window's centre; an item's position is the size it stands for.
    auto menu = Menu::create();
    menu->setName("flow_sizes");
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setPosition(w / 2, h / 2);
    menu->setScale(0.75f);
    const float heights[kFlowSizes] = {300, 100, -100, -300, -500};
    for (int s = 0; s < kFlowSizes; ++s) {
        const std::string n = std::to_string(s + 1);
        // The size is captured by value, so each button keeps its own number after the loop has
        // ended.
        auto item = MenuItemImage::create("selectsection/but" + n + ".png",
                                          "selectsection/but" + n + "_1.png", [s](Ref*) {
                                              if (SettingsStore::getInstance().getBoolForKey(kFlowSoundKey))
                                                  AudioPlayer::getInstance().playEffect("music/menu.mp3");
                                              // The size is stored before the scene change,
                                              // because the level choice is built at once inside
                                              // that call and shows the size held in whichGame.
                                              whichGame = s;
                                              CFlowManagement().goSectionSelectLayer();
                                          });
        item->setName("flow_size_" + std::to_string(s));
        // The menu's scale shortens these offsets on screen: 300 becomes 225 above the centre, and
        // -500 becomes 375 below it.
        item->setPosition(w / 2, h / 2 + heights[s]);
        menu->addChild(item);
    }
    content_->addChild(menu, 2);
    displayLabel();

    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode k, Event*) {
        if (k == KeyCode::Back) backToHall();
    };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void CFlowSelectSectionLayer::backToHall() {
    xGetNative();
    SceneDirector::getInstance().replaceScene(HallScene::createScene());
}

void CFlowSelectSectionLayer::displayLabel() {
    const Size vs = SceneDirector::getInstance().getVisibleSize();
    const float w = vs.width, h = vs.height;
    struct Place {
        float x, y;
    };
    // These offsets are not scaled, because the labels sit on the content layer and not in the
    // menu. Each row lies 5 above its button's centre: the first button ends up at 225 and its
    // label at 230. A change to the menu's heights or scale needs a matching change here.
    const Place places[kFlowSizes] = {{30, 230}, {30, 80}, {30, -70}, {60, -220}, {60, -370}};
    SettingsStore& store = SettingsStore::getInstance();
    for (int s = 0; s < kFlowSizes; ++s) {
        // Winning the last level stores 81; the progress never reads past 80.
        int max = store.getIntegerForKey(flowMaxLevelKey(s));
        // The lower bound makes a key that still reads 0 show as level 1.
        max = std::clamp(max, 1, kFlowLevelsPerSize);
        auto reached = LabelAtlas::create(std::to_string(max), "selectlevel/num.png", 26, 43, '0');
        reached->setName("flow_max_" + std::to_string(s));
        reached->setAnchorPoint({0.5f, 0.5f});
        reached->setScale(0.75f);
        reached->setPosition(w / 2 + places[s].x, h / 2 + places[s].y);
        content_->addChild(reached, 10);
        auto of = LabelAtlas::create(std::to_string(kFlowLevelsPerSize), "selectlevel/num.png", 26, 43, '0');
        of->setName("flow_of_" + std::to_string(s));
        of->setAnchorPoint({0.5f, 0.5f});
        of->setScale(0.75f);
        // The total stands 60 to the right of the reached level in the same row, so the first size
        // has its numbers at 30 and 90 from the centre.
        of->setPosition(w / 2 + places[s].x + 60, h / 2 + places[s].y);
        content_->addChild(of, 10);
    }
}

void CFlowSelectSectionLayer::addJieshao() {
    // A second press while the panel is open adds nothing; closing removes the panel, so the name
    // is free again.
    if (getChildByName("flow_intro_panel")) return;
    const Size vs = SceneDirector::getInstance().getVisibleSize();
    auto panel = Panel::create();
    panel->setName("flow_intro_panel");
    panel->setContentSize(vs);
    panel->setBackGroundColorType(Panel::BackGround::SOLID);
    panel->setBackGroundColor(Color3B::GRAY);
    panel->setBackGroundColorOpacity(150);
    panel->setTouchEnabled(true);  // nothing behind the panel takes touches while it is open
    addChild(panel, 100);

    auto picture = Sprite::create("selectsection/jieshao.png");
    picture->setName("flow_jieshao");
    picture->setPosition(vs.width / 2, vs.height / 2 - 50);
    picture->setScale(0.75f);
    panel->addChild(picture);
    const Size ps = picture->getContentSize();
    auto close = Button::create("hallScene/hall_2.png", "hallScene/hall_3.png");
    close->setName("flow_intro_close");
    // The position is in the picture's own unscaled coordinates, so the 50 from its top right
    // corner shows as 37.5 on screen.
    close->setPosition(ps.width - 50, ps.height - 50);
    // The listener holds a plain pointer because a counted one would form a ring: the panel owns
    // the picture, which owns the button, which owns the listener. The panel outlives its button,
    // so the pointer is valid whenever a click arrives.
    Panel* raw = panel.get();
    close->addClickEventListener([raw](Ref*) { raw->removeFromParent(); });
    picture->addChild(close);
}
