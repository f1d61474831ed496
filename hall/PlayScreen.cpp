// The listeners every play screen hangs on its node.
#include "hall/PlayScreen.h"

#include <utility>

#include "engine/Director.h"

namespace ph {

// Registers both listeners with the screen node's scene-graph priority and hands them back, so
// that stopListening can remove exactly these two. PlayScreen's callbacks capture the screen
// itself, so its onExit takes them off again.
PlayListeners listenPlayScreen(Node* screen, std::function<void()> onBack, std::function<void()> onStore) {
    auto& events = EventDispatcher::getInstance();
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [back = std::move(onBack)](KeyCode code, Event*) {
        if (code == KeyCode::Back || code == KeyCode::Escape) back();
    };
    events.addEventListenerWithSceneGraphPriority(keys, screen);
    auto store =
        EventListenerCustom::create(kStoreStateEvent, [store = std::move(onStore)](Event*) { store(); });
    events.addEventListenerWithSceneGraphPriority(store, screen);
    return {keys, store};
}

void stopListening(PlayListeners& listeners) {
    auto& events = EventDispatcher::getInstance();
    events.removeEventListener(listeners.backKey.get());
    events.removeEventListener(listeners.store.get());
    // PlayScreen::onEnter also calls this before listening, so both pointers may already be empty
    // on entry.
    listeners = {};
}

}  // namespace ph
