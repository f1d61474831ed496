// The Sudoku result dialog.
#include "sudu/SuduGameOver.h"

#include <algorithm>
#include <limits>

#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/SettingsStore.h"
#include "hall/HallScene.h"
#include "hall/PlatformBridge.h"
#include "sudu/SuduGameScene.h"
#include "sudu/SuduKeys.h"
#include "sudu/SuduSelectLevel.h"
#include "sudu/SuduShape.h"

using namespace ph;

// Books a finished Sudoku level and shows the result. init() reads the level and type once,
// updates the stored progress, and only then builds the dialog and fills in its texts. From there
// on level_ means the level just finished, while the stored level is already one further. onAgain
// and onNext store the level they want before they open the game scene.
bool SuduGameOver::init() {
    if (!Layer::init()) return false;
    setName("SuduGameOver");
    auto& store = SettingsStore::getInstance();
    level_ = store.getIntegerForKey(kSuduLevelKey);
    type_ = SuduSelectLevel::storedType();

    // The counted win comes first: the coin progress built by initDialog shows it.
    const std::string maxKey = suduMaxLevelKey(type_);
    // Counts a win only the first time a level is passed. With level 5 and a stored maximum of 5,
    // the win counts and the maximum becomes 6; playing level 5 again then changes neither. The
    // last level never counts here.
    if (level_ < suduLastLevel(type_) && store.getIntegerForKey(maxKey) < level_ + 1) {
        // A damaged counter: a negative one starts again, the top of int stays there (a full count).
        int wins = std::max(store.getIntegerForKey(kSuduWinCountKey), 0);
        if (wins < std::numeric_limits<int>::max()) ++wins;
        store.setIntegerForKey(kSuduWinCountKey, wins);
        store.setIntegerForKey(maxKey, level_ + 1);
    }
    store.setIntegerForKey(kSuduLevelKey, level_ + 1);
    // The finished level is no longer continuable, even when the layout below fails to load.
    store.setIntegerForKey(suduContinueKey(type_, level_), level_);
    AudioPlayer::getInstance().playEffect("music/win.mp3");
    // A failure here ends init(), but the progress written above stays stored.
    if (!initDialog(kSuduWinCountKey)) return false;
    xGetInsert(level_);
    if (levelText_) levelText_->setString(std::to_string(level_));
    game_time();

    auto swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims every touch, and swallowing keeps it from listeners behind the dialog.
    swallow->onTouchBegan = [](Touch*, Event*) { return true; };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(swallow, this);
    return true;
}

void SuduGameOver::game_time() {
    const int seconds = SettingsStore::getInstance().getIntegerForKey(suduTimeKey(type_, level_));
    if (timeText_) timeText_->setString(formatTime(seconds));
}

void SuduGameOver::onBack() {
    SceneDirector::getInstance().replaceScene(HallScene::createScene());
}

void SuduGameOver::onAgain() {
    // init() has already moved the stored level on, so it is set back to replay this one.
    SettingsStore::getInstance().setIntegerForKey(kSuduLevelKey, level_);
    SceneDirector::getInstance().replaceScene(SuduGameScene::createScene());
}

void SuduGameOver::onNext() {
    // After the last level there is nothing to go on to, so the press does nothing.
    if (level_ >= suduLastLevel(type_)) return;
    auto& store = SettingsStore::getInstance();
    const bool batch = store.beginBatch();
    store.setIntegerForKey(kSuduLevelKey, level_ + 1);
    const std::string maxKey = suduMaxLevelKey(type_);
    // Never lowers the maximum: replaying level 4 with 9 stored keeps 9.
    store.setIntegerForKey(maxKey, std::max(store.getIntegerForKey(maxKey), level_ + 1));
    if (batch) store.commitBatch();
    SceneDirector::getInstance().replaceScene(SuduGameScene::createScene());
}
