// The star game's process-wide values and shared helpers.
#include "star/StarGlobals.h"

#include <climits>
#include <memory>

#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "star/StarKeys.h"
#include "star/StarLevels.h"

namespace star {

// Holds the values that outlive a single scene and the helpers the star screens share. Screens are
// replaced whole, so the level, score and continues live here and the next screen reads them;
// lasting values go through the settings store. The level file is loaded on first use and then
// kept.
int level = 1;
int grade = 0;
int starReviveNum = 3;
int wh_property = 0;
int max_level = 1;
bool starBackLock = false;

// Must repeat the initial values above; a new global needs a line in both places.
void resetGlobals() {
    level = 1;
    grade = 0;
    starReviveNum = 3;
    wh_property = 0;
    max_level = 1;
    starBackLock = false;
}

ph::KeyValue& settings() {
    return ph::SettingsStore::getInstance();
}

void storeInt(const std::string& key, int value) {
    auto& store = ph::SettingsStore::getInstance();
    store.setIntegerForKey(key, value);
    // Flushed on each call, so callers need no flush of their own.
    store.flush();
}

void storeBool(const std::string& key, bool value) {
    auto& store = ph::SettingsStore::getInstance();
    store.setBoolForKey(key, value);
    store.flush();
}

int readInt(const std::string& key, int def) {
    return ph::SettingsStore::getInstance().getIntegerForKey(key, def);
}
bool readBool(const std::string& key, bool def) {
    return ph::SettingsStore::getInstance().getBoolForKey(key, def);
}

bool soundOffSetting() {
    return readInt(kSoundOffKey) != 0;
}

void playEffectUnlessOff(bool soundOff, const std::string& file) {
    if (!soundOff) ph::AudioPlayer::getInstance().playEffect(file);
}

StarDraw platformDraw() {
    // randomInt covers 0 to INT_MAX, so the cast to unsigned never meets a negative number.
    return [] { return static_cast<uint32_t>(ph::randomInt(0, INT_MAX)); };
}

ph::Size visibleSize() {
    return ph::SceneDirector::getInstance().getVisibleSize();
}

namespace {
std::unique_ptr<StarLevels>& levelFile() {
    static std::unique_ptr<StarLevels> levels;
    return levels;
}
}  // namespace

const StarLayout* levelLayout(int levelNumber) {
    auto& levels = levelFile();
    if (!levels) {
        // A failed read is not tried again: levels is filled either way, and its errors are logged
        // this once. Only forgetLevelFile brings a new read.
        auto text = ph::FileUtils::getInstance().getStringFromFile(kLevelFile);
        levels = std::make_unique<StarLevels>(StarLevels::parse(text ? *text : std::string()));
        for (const auto& error : levels->errors()) ph::log("%s: %s", kLevelFile, error.c_str());
    }
    const StarLayout* layout = levels->layout(levelNumber);
    if (!layout) ph::log("star level %d: no board to play (see %s)", levelNumber, kLevelFile);
    return layout;
}

void forgetLevelFile() {
    levelFile().reset();
}

ph::RefPtr<ph::Button> actionButton(const std::string& name, const std::string& normal,
                                    const std::string& pressed, ph::Vec2 at, std::function<void()> action,
                                    float scale) {
    auto b = ph::Button::create(normal, pressed);
    b->setName(name);
    b->setPosition(at);
    b->setScale(scale);
    // The action is moved into the handler, so it lives as long as the button keeps it.
    b->addClickEventListener([action = std::move(action)](ph::Ref*) { action(); });
    return b;
}

}  // namespace star
