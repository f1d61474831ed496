// The calendar clock.
#include "engine/Clock.h"

#include <ctime>
#include <optional>

#include "engine/Director.h"

namespace ph {
namespace {
struct Fixed {
    int64_t start;
    unsigned long frame;  // the director's frame count when it was fixed
};
std::optional<Fixed>& fixed() {
    static std::optional<Fixed> f;
    return f;
}
}  // namespace

int64_t wallSeconds() {
    if (auto& f = fixed()) {
        auto& d = SceneDirector::getInstance();
        unsigned long now = d.getFrameCount();  // a director reset starts the count again
        double frames = now > f->frame ? static_cast<double>(now - f->frame) : 0.0;
        return f->start + static_cast<int64_t>(frames * d.getAnimationInterval());
    }
    return static_cast<int64_t>(std::time(nullptr));
}

void fixWallClock(int64_t start) {
    fixed() = Fixed{start, SceneDirector::getInstance().getFrameCount()};
}

void releaseWallClock() {
    fixed().reset();
}

}  // namespace ph
