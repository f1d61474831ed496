// Timers and per-frame updates.
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace ph {
namespace {
// Frame times are float sums: a one-second timer fed sixty 1/60 s frames must fire on the sixtieth.
constexpr double kEpsilon = 1e-5;
}  // namespace

void Scheduler::schedule(Node* target, std::function<void(float)> fn, float interval, unsigned repeat,
                         float delay, const std::string& name, bool paused) {
    for (auto& e : entries_) {
        if (!e.dead && !e.isUpdate && e.target == target && e.name == name) {
            e.fn = std::move(fn);
            e.interval = std::max(0.0f, interval);
            e.repeat = repeat;
            e.delay = std::max(0.0f, delay);
            e.useDelay = delay > 0;
            e.elapsed = 0;
            e.fired = 0;
            return;
        }
    }
    entries_.push_back(Entry{target, name, std::move(fn), std::max(0.0f, interval), std::max(0.0f, delay), 0,
                             repeat, 0, delay > 0, paused, false, false});
}

void Scheduler::unschedule(Node* target, const std::string& name) {
    for (auto& e : entries_)
        if (!e.isUpdate && e.target == target && e.name == name) e.dead = true;
}

bool Scheduler::isScheduled(const Node* target, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.dead && !e.isUpdate && e.target == target && e.name == name;
    });
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    for (auto& e : entries_)
        if (!e.dead && e.isUpdate && e.target == target) return;
    entries_.push_back(Entry{target, "", nullptr, 0, 0, 0, kRepeatForever, 0, false, paused, false, true});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& e : entries_)
        if (e.isUpdate && e.target == target) e.dead = true;
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& e : entries_)
        if (e.target == target) e.dead = true;
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

void Scheduler::pauseTarget(Node* target) {
    for (auto& e : entries_)
        if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (auto& e : entries_)
        if (e.target == target) e.paused = false;
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void Scheduler::update(float rawDt) {
    const double dt = static_cast<double>(rawDt) * timeScale_;
    updating_ = true;
    // Entries added while running wait for the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].dead || entries_[i].paused) continue;
        Node* target = entries_[i].target;
        RefPtr<Node> keep(target);  // a callback may remove its own node
        if (entries_[i].isUpdate) {
            target->update(static_cast<float>(dt));
            continue;
        }
        Entry& e = entries_[i];
        e.elapsed += dt;
        double due = e.useDelay ? e.delay : e.interval;
        int guard = 0;
        while (!entries_[i].dead && !entries_[i].paused && entries_[i].elapsed + kEpsilon >= due &&
               guard++ < 4) {
            Entry& cur = entries_[i];
            float passed = static_cast<float>(cur.useDelay || cur.interval <= 0 ? cur.elapsed : cur.interval);
            cur.elapsed = cur.interval <= 0 ? 0 : std::max(0.0, cur.elapsed - due);
            cur.useDelay = false;
            ++cur.fired;
            // A repeat of r means r + 1 calls in all; kRepeatForever never ends.
            bool last = cur.repeat != kRepeatForever && cur.fired > cur.repeat;
            if (last) cur.dead = true;
            auto fn = cur.fn;  // the entry may move while the callback schedules more
            fn(passed);
            if (last || entries_[i].interval <= 0) break;
            due = entries_[i].interval;
        }
    }
    updating_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    ActionManager::instance().update(static_cast<float>(dt));
}

}  // namespace ph
