// Timers and per-frame updates.
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/Node.h"

namespace ph {
namespace {
// Frame times are float sums: a one-second timer fed sixty 1/60 s frames must fire on the sixtieth.
constexpr double kEpsilon = 1e-5;
}  // namespace

// The per-frame update is matched by its flag alone, a timer by flag and name, so a timer with an
// empty name is not taken for the update.
Scheduler::Entry* Scheduler::find(const Node* target, const std::string& name, bool isUpdate) const {
    for (auto it : entries_.of(target))
        if (it->value.isUpdate == isUpdate && (isUpdate || it->value.name == name)) return &it->value;
    return nullptr;
}

void Scheduler::schedule(Node* target, std::function<void(float)> fn, float interval, unsigned repeat,
                         float delay, const std::string& name, bool paused) {
    if (Entry* e = find(target, name, false)) {
        e->fn = std::move(fn);
        e->interval = std::max(0.0f, interval);
        e->repeat = repeat;
        e->delay = std::max(0.0f, delay);
        // The delay stands in for the first interval: delay 2 with interval 0.5 fires at 2, 2.5
        // and 3 seconds.
        e->useDelay = delay > 0;
        e->elapsed = 0;
        e->fired = 0;
        return;
    }
    entries_.add(target, Entry{target, name, std::move(fn), std::max(0.0f, interval), std::max(0.0f, delay),
                               0, repeat, 0, delay > 0, paused, false});
}

void Scheduler::unschedule(Node* target, const std::string& name) {
    auto list = entries_.of(target);
    for (auto it : list)
        if (!it->value.isUpdate && it->value.name == name) entries_.kill(it);
}

bool Scheduler::isScheduled(const Node* target, const std::string& name) const {
    return find(target, name, false) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    // A second call leaves the present entry as it is, its paused state included.
    if (find(target, "", true)) return;
    entries_.add(target, Entry{target, "", nullptr, 0, 0, 0, kRepeatForever, 0, false, paused, true});
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto list = entries_.of(target);
    for (auto it : list)
        if (it->value.isUpdate) entries_.kill(it);
}

void Scheduler::unscheduleAll(Node* target) {
    entries_.killAll(target);
}

void Scheduler::pauseTarget(Node* target) {
    // Elapsed time is kept, so a resumed timer goes on from where it stopped.
    for (auto it : entries_.of(target)) it->value.paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (auto it : entries_.of(target)) it->value.paused = false;
}

size_t Scheduler::timerCount() const {
    return entries_.live();
}

void Scheduler::update(float rawDt) {
    const double dt = static_cast<double>(rawDt) * timeScale_;
    auto& slots = entries_.slots();
    if (!slots.empty()) {
        entries_.beginWalk();
        // Entries added while running wait for the next frame.
        auto last = std::prev(slots.end());
        for (auto it = slots.begin();; ++it) {
            if (!it->dead && !it->value.paused) run(it, dt);
            // Tested after the run, so the last entry gets its turn too.
            if (it == last) break;
        }
        entries_.endWalk();
    }
    // Actions advance after the timers, by the same scaled time, even when there are no timers.
    ActionManager::getInstance().update(static_cast<float>(dt));
}

void Scheduler::run(Entries::Iter it, double dt) {
    Entry& e = it->value;
    RefPtr<Node> keep(e.target);  // a callback may remove its own node
    if (e.isUpdate) {
        e.target->update(static_cast<float>(dt));
        return;
    }
    e.elapsed += dt;
    double due = e.useDelay ? e.delay : e.interval;
    int guard = 0;
    // At most four calls a frame: with interval 0.1, a frame of 1 s fires four times and leaves
    // 0.6 s for later frames.
    while (!it->dead && !e.paused && e.elapsed + kEpsilon >= due && guard++ < 4) {
        // The first call after a delay is passed the whole wait: delay 0.5 with frames of 0.2 s
        // fires on the third, passing 0.6 and keeping 0.1.
        float passed = static_cast<float>(e.useDelay || e.interval <= 0 ? e.elapsed : e.interval);
        // kEpsilon lets a timer fire a hair early; the clamp keeps the remainder from going below
        // zero.
        e.elapsed = e.interval <= 0 ? 0 : std::max(0.0, e.elapsed - due);
        e.useDelay = false;
        ++e.fired;
        // A repeat of r means r + 1 calls in all; kRepeatForever never ends.
        bool last = e.repeat != kRepeatForever && e.fired > e.repeat;
        // With repeat 0 the first call makes fired 1, which is above 0, so it is also the last.
        if (last) entries_.kill(it);
        auto fn = e.fn;  // the callback may schedule this name again, replacing fn
        fn(passed);
        // Interval 0 means one call a frame; its due time of 0 would otherwise be met again at
        // once.
        if (last || e.interval <= 0) break;
        due = e.interval;
    }
}

}  // namespace ph
