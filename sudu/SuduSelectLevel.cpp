// The Sudoku level choice and its continue prompt.
#include "sudu/SuduSelectLevel.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "hall/HallScene.h"
#include "hall/UIUtils.h"
#include "sudu/SuduGameScene.h"
#include "sudu/SuduKeys.h"
#include "sudu/SuduShape.h"

using namespace ph;

namespace {
constexpr float W = 540;
constexpr float H = 960;
constexpr int kTypes[] = {kSuduFour, kSuduSix, kSuduNine, kSuduX};
}  // namespace

RefPtr<Scene> SuduSelectLevel::createScene() {
    auto layer = SuduSelectLevel::create();
    if (!layer) return HallScene::createScene();
    auto scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

RefPtr<SuduSelectLevel> SuduSelectLevel::create() {
    return createNode<SuduSelectLevel>();
}

int SuduSelectLevel::storedType() {
    const int type = SettingsStore::getInstance().getIntegerForKey(kSuduTypeKey);
    if (suduShapeOf(type)) return type;
    logOnce("sudoku: \"su_WhichGame\" holds %d, not a board type; using 200", type);
    return kSuduFour;
}

bool SuduSelectLevel::init() {
    if (!Layer::init()) return false;
    setName("SuduSelectLevel");
    root_ = LayoutLoader::createNode("suduHall/suduLelLayer.csb");
    if (!root_) {
        log("sudoku: the level choice layout is missing; back to the hall");
        return false;
    }
    root_->setScale(0.75f);
    addChild(root_);
    if (Node* bg = UIUtils::seekNodeByName(root_, "hall_bg_1")) {
        if (auto* sprite = dynamic_cast<Sprite*>(bg)) sprite->setTexture("hallScene/hall_bg.png");
        if (auto* image = dynamic_cast<ImageView*>(bg)) image->loadTexture("hallScene/hall_bg.png");
    }
    if (auto* scroll = UIUtils::seek<ScrollView>(root_, "ScrollView_2")) {
        scroll->setScrollBarEnabled(false);
        scroll->setClippingEnabled(true);
        scroll->jumpToTop();
    }
    panel_ = UIUtils::seekNodeByName(root_, "Panel_4");
    if (!panel_) {
        log("sudoku: the level choice layout has no \"Panel_4\"; back to the hall");
        return false;
    }

    type_ = storedType();
    const int slot = type_ == kSuduFour ? 0 : type_ == kSuduSix ? 1 : type_ == kSuduNine ? 2 : 3;
    for (int i = 0; i < 4; ++i) {
        if (Node* text = UIUtils::seekNodeByName(root_, "Text_" + std::to_string(i + 1)))
            text->setVisible(i == slot);
    }
    rows_ = type_ == kSuduFour ? 32 : 20;
    maxLevel_ = SettingsStore::getInstance().getIntegerForKey(suduMaxLevelKey(type_));
    if (maxLevel_ < 1) maxLevel_ = 1;
    initItem();

    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode code, Event*) {
        if (code == KeyCode::Back) leaveTo(&HallScene::createScene);
    };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void SuduSelectLevel::initItem() {
    for (int j = 0; j < rows_; ++j) {
        for (int i = 1; i <= 5; ++i) {
            const int level = i + 5 * j;
            const Vec2 at(50.f + 100 * (i - 1), 2830.f - 90 * j);
            if (level > maxLevel_) {
                auto locked = Sprite::create("suduHall/sudulel_item2.png");
                locked->setName("locked_" + std::to_string(level));
                locked->setPosition(at);
                panel_->addChild(locked);
            } else {
                auto button = Button::create("suduHall/sudulel_item1.png", "suduHall/sudulel_item2.png");
                button->setName("level_" + std::to_string(level));
                button->setTag(level);
                button->setPosition(at);
                button->addClickEventListener([this, level](Ref*) { menuCallback(level); });
                if (level == maxLevel_) {
                    auto marker = Sprite::create("suduHall/sudulel_hall_1.png");
                    marker->setName("marker");
                    const Size s = button->getContentSize();
                    marker->setPosition(s.width - 10, s.height - 10);
                    button->addChild(marker);
                }
                panel_->addChild(button);
            }
            auto number = LabelAtlas::create(std::to_string(level), "suduHall/num.png", 26, 43, '0');
            number->setName("num_" + std::to_string(level));
            number->setAnchorPoint({0.5f, 0.5f});
            number->setPosition(at);
            panel_->addChild(number, 1);
        }
    }
}

void SuduSelectLevel::menuCallback(int level) {
    if (promptOpen_ || leaving_) return;
    chosen_ = level;
    auto& store = SettingsStore::getInstance();
    for (int i = 0; i < 4; ++i) continues_[i] = store.getIntegerForKey(suduContinueKey(kTypes[i], level));
    const int slot = type_ == kSuduFour ? 0 : type_ == kSuduSix ? 1 : type_ == kSuduNine ? 2 : 3;
    if (continues_[slot] == kSuduContinued) {
        ContinueLayer(level);
    } else {
        enterGame(level);
    }
}

void SuduSelectLevel::enterGame(int level) {
    if (leaving_) return;
    auto& store = SettingsStore::getInstance();
    const bool batch = store.beginBatch();
    store.setIntegerForKey(kSuduLevelKey, level);
    store.setIntegerForKey(suduContinueKey(type_, level), level);
    if (batch) store.commitBatch();
    leaveTo(&SuduGameScene::createScene);
}

void SuduSelectLevel::continueGame(int level) {
    if (leaving_) return;
    auto& store = SettingsStore::getInstance();
    const bool batch = store.beginBatch();
    store.setIntegerForKey(kSuduLevelKey, level);
    store.setIntegerForKey(suduContinueKey(type_, level), kSuduContinued);
    if (batch) store.commitBatch();
    leaveTo(&SuduGameScene::createScene);
}

void SuduSelectLevel::ContinueLayer(int level) {
    // The shade and the panel are siblings, so the shade's opacity does not fade the panel too.
    auto prompt = Layer::create();
    prompt->setName("continue_prompt");
    prompt->addChild(LayerColor::create(Color4B(60, 80, 60, 80), W, H));
    auto swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](Touch*, Event*) { return true; };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(swallow, prompt);
    addChild(prompt, 10, kPromptTag);
    promptOpen_ = true;

    auto panel = Sprite::create("suduHall/continue_bg.png");
    panel->setPosition(W / 2, H / 2);
    panel->setScale(0.55f);
    prompt->addChild(panel);
    const Size s = panel->getContentSize();
    auto add = [&panel](const char* name, const char* normal, const char* pressed, Vec2 at) {
        auto b = Button::create(normal, pressed);
        b->setName(name);
        b->setPosition(at);
        panel->addChild(b);
        return b.get();
    };
    add("continue_back", "suduHall/continue_back.png", "suduHall/continue_back1.png",
        {s.width - 50, s.height - 50})
        ->addClickEventListener([this](Ref*) {
            removeChildByTag(kPromptTag);
            promptOpen_ = false;
        });
    add("continue_new", "suduHall/continue_new.png", "suduHall/continue_new1.png",
        {s.width / 2 + 130, s.height / 2 - 150})
        ->addClickEventListener([this, level](Ref*) { enterGame(level); });
    add("continue_jixu", "suduHall/continue_jixu.png", "suduHall/continue_jixu1.png",
        {s.width / 2 - 130, s.height / 2 - 150})
        ->addClickEventListener([this, level](Ref*) { continueGame(level); });
}

void SuduSelectLevel::leaveTo(RefPtr<Scene> (*makeScene)()) {
    if (leaving_) return;
    leaving_ = true;
    SceneDirector::getInstance().replaceScene(makeScene());
}
