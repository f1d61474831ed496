// The window program's backend: SDL window and renderer, event translation, frame pacing and PNG screenshots.
#include "engine/sdl/SdlWindow.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

namespace ph {

// Runs the game's desktop window on SDL. open() must succeed first: it creates the window, the SDL
// renderer, the SdlRenderer drawing through it, and the sound. After that, pollEvents() turns SDL
// events into touches, keys and lifecycle calls, present() draws the director's frame letterboxed,
// and waitFrame() paces the loop. Mouse input and drawing share viewport(), so a click lands on
// the design point drawn beneath it. Screenshots redraw the same scene into a texture instead of
// the window.
std::unique_ptr<WindowBackend> createSdlWindow() {
    return std::make_unique<SdlWindow>();
}

// The order matters: the sound and the SdlRenderer go while SDL and the renderer they use still
// exist. Left to the automatic member destruction, they would go only after this body, so after
// SDL_Quit.
SdlWindow::~SdlWindow() {
    audio_.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (opened_) {
        // Everything SDL and its helpers set up goes (the desktop's message bus connection included).
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

bool SdlWindow::open(const std::string& title, float scale) {
    // This program is the only user of the desktop's message bus, so SDL may close it down at the end.
    SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("no window: %s", SDL_GetError());
        return false;
    }
    // Set before the window exists, so the destructor shuts SDL down even when a later step of
    // open() fails.
    opened_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Size d = SceneDirector::getInstance().getWinSize();
    // A 540 × 960 design at scale 0.5 opens as 270 × 480; the lower bound of 1 keeps a tiny scale
    // from asking for an empty window.
    int w = std::max(1, static_cast<int>(d.width * scale)),
        h = std::max(1, static_cast<int>(d.height * scale));
    const char* soft = std::getenv("PH_SOFTWARE_RENDERER");
    // Unset, empty or starting with 0 means no; "1" or "yes" forces software drawing.
    const bool software = soft && *soft && *soft != '0';
    // Without this SDL backs a software-drawn window with a test GL context and a texture.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log("no window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (!software)
        sdl_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // Reached both when software drawing was asked for and when the accelerated renderer could not
    // be created, since sdl_ is still null in either case.
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) {
        log("no renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window_);
        // Must be null again, or the destructor would destroy the window a second time and
        // pollEvents() would take it for open.
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
    audio_ = SdlAudio::open();  // a missing sound device leaves the game silent
    // The first waitFrame() measures from here.
    lastFrame_ = SDL_GetPerformanceCounter();
    return true;
}

// Worked out afresh on each call, so resizing the window needs no event handling of its own.
Viewport SdlWindow::viewport() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return Viewport::fit(w, h, SceneDirector::getInstance().getWinSize());
}

// The half aims at the middle of the clicked point. With a 540 × 960 window, a 1080 × 1920 output
// and the same design size, x = 100 gives 100.5 · 1080 / 540 = 201 output pixels, and at scale 2
// design x = 100.5.
Vec2 SdlWindow::toDesign(int x, int y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    // Mouse positions are in window points; on a high-density screen the output has more pixels.
    float px = (x + 0.5f) * ow / std::max(ww, 1), py = (y + 0.5f) * oh / std::max(wh, 1);
    return viewport().toDesign(px, py);
}

void SdlWindow::handle(const SDL_Event& e) {
    auto& events = EventDispatcher::getInstance();
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // mouseDown_ pairs the phases: one Began, then any Moved, then one Ended or Cancelled.
            // Other buttons never start a touch.
            if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                events.dispatchTouch(TouchPhase::Began, toDesign(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) events.dispatchTouch(TouchPhase::Moved, toDesign(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                events.dispatchTouch(TouchPhase::Ended, toDesign(e.button.x, e.button.y));
            }
            break;
        case SDL_WINDOWEVENT:
            // A touch held while the pointer leaves the window ends there.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
                // Cleared here so that the button's later release is not sent as an Ended after
                // the Cancelled.
                mouseDown_ = false;
                events.dispatchTouch(TouchPhase::Cancelled, Vec2(-1, -1));
            }
            // A minimised window is the application in the background.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && onLifecycle) onLifecycle(false);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED && onLifecycle) onLifecycle(true);
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            if (onLifecycle) onLifecycle(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (onLifecycle) onLifecycle(true);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer_->clearCaches();  // the textures are gone; they are made again as they are drawn
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so holding a key gives one press and one release.
            if (e.key.repeat) break;
            // Keys without a case below are still dispatched, as Other.
            KeyCode k = KeyCode::Other;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK:
                    k = KeyCode::Back;
                    break;
                case SDLK_LEFT:
                    k = KeyCode::Left;
                    break;
                case SDLK_RIGHT:
                    k = KeyCode::Right;
                    break;
                case SDLK_UP:
                    k = KeyCode::Up;
                    break;
                case SDLK_DOWN:
                    k = KeyCode::Down;
                    break;
                case SDLK_SPACE:
                    k = KeyCode::Space;
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    k = KeyCode::Enter;
                    break;
                // Letters are matched by the symbol of the keyboard layout, not by the key's
                // physical position.
                case SDLK_a:
                    k = KeyCode::A;
                    break;
                case SDLK_d:
                    k = KeyCode::D;
                    break;
                case SDLK_s:
                    k = KeyCode::S;
                    break;
                case SDLK_w:
                    k = KeyCode::W;
                    break;
                default:
                    break;
            }
            events.dispatchKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        default:
            break;
    }
}

// Empties the whole queue before answering, so events queued behind a quit are still handled.
// False means stop: no window, or a quit was received.
bool SdlWindow::pollEvents() {
    if (!window_) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !closed_;
}

void SdlWindow::present() {
    if (!sdl_) return;
    SDL_SetRenderTarget(sdl_, nullptr);
    // Blackens the whole output, which is what leaves the letterbox bars black around the design
    // area.
    renderer_->clear(SDL_Color{0, 0, 0, 255});
    renderer_->begin(viewport());
    SceneDirector::getInstance().drawFrame(*renderer_);
    renderer_->end();
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderPresent(sdl_);
}

// The caller owns the returned surface and must free it. The frame goes into a temporary texture,
// and the previous render target is put back whether or not reading the pixels worked.
SDL_Surface* renderDesignFrame(SDL_Renderer* r, SdlRenderer& renderer) {
    Size d = SceneDirector::getInstance().getWinSize();
    int w = static_cast<int>(d.width), h = static_cast<int>(d.height);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        log("screenshot: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, target);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderClear(r);
    // The output has the design's own size, so 540 × 960 gives scale 1 and offsets 0: no bars in
    // the picture.
    renderer.begin(Viewport::fit(w, h, d));
    SceneDirector::getInstance().drawFrame(renderer);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    // Reads from the current render target, so this has to come before the previous one is
    // restored.
    if (shot && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) != 0) {
        log("screenshot: %s", SDL_GetError());
        SDL_FreeSurface(shot);
        shot = nullptr;
    }
    SDL_SetRenderTarget(r, previous);
    SDL_DestroyTexture(target);
    return shot;
}

bool writeDesignFrame(SDL_Renderer* r, SdlRenderer& renderer, const std::string& file) {
    SDL_Surface* shot = renderDesignFrame(r, renderer);
    if (!shot) return false;
    bool ok = IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok) log("screenshot %s cannot be written: %s", file.c_str(), IMG_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

bool SdlWindow::screenshot(const std::string& file) {
    if (!sdl_) return false;
    // The frame is drawn again at design size, so the picture does not depend on the window's size.
    return writeDesignFrame(sdl_, *renderer_, file);
}

// Sleeps until one frame length after the last planned frame time. Counting from the plan and not
// from the actual wake-up keeps small oversleeps from adding up.
void SdlWindow::waitFrame(double seconds) {
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 target = lastFrame_ + static_cast<Uint64>(seconds * freq);
    Uint64 now = SDL_GetPerformanceCounter();
    // Counter ticks to whole milliseconds, rounded down: at 1,000,000 ticks a second with 6,666
    // left, this sleeps 6 ms. Subtracting is only valid when now < target, as the values are
    // unsigned.
    if (now < target) SDL_Delay(static_cast<Uint32>((target - now) * 1000 / freq));
    now = SDL_GetPerformanceCounter();
    // After a long stall (a dragged window) start counting afresh instead of rushing frames.
    lastFrame_ = (now > target + freq / 4) ? now : std::max(target, lastFrame_);
}

// Empty until open() has made the renderer. The values are passed by position, so their order has
// to follow CacheFacts.
std::optional<WindowBackend::CacheFacts> SdlWindow::caches() const {
    if (!renderer_) return std::nullopt;
    return CacheFacts{renderer_->cacheBytes(), renderer_->peakCacheBytes(), renderer_->cacheLimit(),
                      renderer_->loadedCacheBytes(), renderer_->cacheOverBound()};
}

}  // namespace ph
