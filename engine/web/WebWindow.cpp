// The browser backend's window: the canvas, its events and screenshots (library_web_window.js).
#include "engine/web/WebWindow.h"

#include <cstdlib>
#include <fstream>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

extern "C" {
// Connects the game to the page through four C calls: open the canvas, fit its size, fetch queued
// events and fetch a screenshot. The page's events are pulled by pollEvents, turned into design
// points and passed to the dispatcher. present and screenshot both draw the director's frame
// through one renderer, which exists only after open succeeds, so they do nothing before that.
int ph_web_canvas_open(void (*lifecycle)(void*, int), void* arg);
void ph_web_canvas_fit(int* size);
int ph_web_next_event(void* event);
unsigned char* ph_web_shot_png(int* len);
}

namespace ph {

namespace {

// The page fills this struct through a bare pointer, so field order and size are a contract with
// the script: type at byte 0, x at 4, y at 8, key at 12.
struct PageEvent {
    int type;  // 1 down, 2 move, 3 up, 4 cancel, 5 key down, 6 key up
    float x, y;
    int key;
};
static_assert(sizeof(PageEvent) == 16);

// The page's key numbers.
constexpr KeyCode kKeys[] = {KeyCode::Back, KeyCode::Left,  KeyCode::Right, KeyCode::Up,
                             KeyCode::Down, KeyCode::Space, KeyCode::Enter, KeyCode::A,
                             KeyCode::D,    KeyCode::S,     KeyCode::W};

}  // namespace

std::unique_ptr<WindowBackend> createWebWindow() {
    return std::make_unique<WebWindow>();
}

bool WebWindow::open(const std::string& /*title*/, float /*scale*/) {
    if (opened_) return true;
    // The page's own size decides the canvas's size; the title is the page's.
    if (!ph_web_canvas_open(&WebWindow::lifecycle, this)) {
        log("no window: the page has no 2D canvas");
        return false;
    }
    opened_ = true;
    renderer_ = std::make_unique<WebRenderer>();
    audio_ = WebAudio::open();  // without Web Audio the game goes on silent
    return true;
}

// Static because the page calls back through a plain C function pointer. self is the window given
// to ph_web_canvas_open, so it must stay alive as long as the page may call.
void WebWindow::lifecycle(void* self, int foreground) {
    auto* w = static_cast<WebWindow*>(self);
    if (w->onLifecycle) w->onLifecycle(foreground != 0);
}

Viewport WebWindow::viewport() const {
    return Viewport::fit(width_, height_, SceneDirector::getInstance().getWinSize());
}

bool WebWindow::pollEvents() {
    if (!opened_) return false;
    auto& events = EventDispatcher::getInstance();
    PageEvent e{};
    // Drains the queue, so input gathered between two frames is handled in one call.
    while (ph_web_next_event(&e)) {
        switch (e.type) {
            case 1:
                events.dispatchTouch(TouchPhase::Began, toDesign(e.x, e.y));
                break;
            case 2:
                events.dispatchTouch(TouchPhase::Moved, toDesign(e.x, e.y));
                break;
            case 3:
                events.dispatchTouch(TouchPhase::Ended, toDesign(e.x, e.y));
                break;
            case 4:
                // A cancelled touch has no meaningful position, so a point off the design area is
                // sent.
                events.dispatchTouch(TouchPhase::Cancelled, Vec2(-1, -1));
                break;
            case 5:
            case 6: {
                // Guards the table lookup: key 4 gives Down, while 11 or a negative number gives
                // Other.
                const bool known = e.key >= 0 && e.key < static_cast<int>(std::size(kKeys));
                events.dispatchKey(known ? kKeys[e.key] : KeyCode::Other, e.type == 5);
                break;
            }
            default:
                break;
        }
    }
    return true;  // a page is never closed from inside
}

void WebWindow::present() {
    if (!opened_) return;
    int size[2] = {width_, height_};
    // Passes the current size in and reads the fitted one back. This must come before begin(),
    // because viewport() is computed from width_ and height_.
    ph_web_canvas_fit(size);
    width_ = size[0];
    height_ = size[1];
    renderer_->begin(viewport(), false);
    SceneDirector::getInstance().drawFrame(*renderer_);
    renderer_->end();
}

bool WebWindow::screenshot(const std::string& file) {
    if (!opened_) return false;
    const Size d = SceneDirector::getInstance().getWinSize();
    const int w = static_cast<int>(d.width), h = static_cast<int>(d.height);
    // The output has the design size in whole pixels, so the picture does not depend on the
    // canvas's current size.
    renderer_->begin(Viewport::fit(w, h, d), true);
    SceneDirector::getInstance().drawFrame(*renderer_);
    renderer_->end();
    int len = 0;
    unsigned char* png = ph_web_shot_png(&len);
    if (!png) {
        log("screenshot %s: the page gave no picture", file.c_str());
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png), len);
    // Closing flushes the stream, so a late write error also shows in the check below. The buffer
    // is freed before that check, so both outcomes release it.
    out.close();
    std::free(png);
    if (!out) {
        log("screenshot %s cannot be written", file.c_str());
        return false;
    }
    return true;
}

}  // namespace ph
