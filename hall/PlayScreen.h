// What every play screen shares: the banner while it is on screen, the back key and the background step.
#pragma once

#include <functional>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "hall/PlatformBridge.h"

namespace ph {

// The two listeners a play screen hangs on its node while it is entered.
struct PlayListeners {
    RefPtr<EventListener> backKey;  // Back or Escape, on release
    RefPtr<EventListener> store;    // the background step (kStoreStateEvent)
};
PlayListeners listenPlayScreen(Node* screen, std::function<void()> onBack, std::function<void()> onStore);
void stopListening(PlayListeners& listeners);

// A play screen on a Layer or, where the screen is itself a scene, on a Scene. While it is entered the
// banner is shown and the back key and the background step reach it.
template <class Base>
class PlayScreen : public Base {
  public:
    void onEnter() override {
        Base::onEnter();
        xGetBanner();
        stopListening(listeners_);
        listeners_ = listenPlayScreen(
            this, [this] { onBackKey(); }, [this] { onStoreState(); });
    }
    void onExit() override {
        xCloseBanner();
        stopListening(listeners_);
        Base::onExit();
    }

  protected:
    // The back key was released.
    virtual void onBackKey() = 0;
    // The application goes to the background or is closed: store what the continue path needs and has
    // not stored yet. Screens that store at every change have nothing left to do here.
    virtual void onStoreState() {}

  private:
    PlayListeners listeners_;
};

using PlayLayer = PlayScreen<Layer>;

}  // namespace ph
