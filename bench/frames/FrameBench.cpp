// Per-frame cost of the busiest real screens (p50 / p95 / worst), headless and in a software-drawn window,
// growth of the engine's timer, action and listener lists, and one closing table of figure, goal, measured.
//
//   bench_frames [--window] [--quick] [--only TEXT] [--extra FILE] [--slow US]
// --window adds the window figures (needs a display); --only keeps the screens whose name holds TEXT and
// skips the growth figures; --extra adds "figure|goal|measured|limit" lines; --slow prints every frame that
// took longer than US microseconds, its input's part and the frame's own.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "blockgo/BlockgoGameLayer.h"
#include "blockgo/BlockgoHallScene.h"
#include "blockgo/Profile.h"
#include "elsfk/ElsfkGamesScence.h"
#include "elsfk/ElsfkGlobals.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "engine/sdl/SdlWindow.h"
#include "flow/CFlowGameLayer.h"
#include "flow/CMydata.h"
#include "flow/FlowGlobals.h"
#include "flow/FlowSolver.h"
#include "hall/HallScene.h"
#include "hr/HRGameLayer.h"
#include "hr/HRGameScene.h"
#include "star/StarGameLayer.h"
#include "star/StarGlobals.h"
#include "sudu/SuduGameScene.h"
#include "sudu/SuduKeys.h"
#include "tzfe/GameScene_1.h"

namespace {

using Clock = std::chrono::steady_clock;
// Runs real game screens frame by frame and sums the results up in one table. screens() describes
// each screen by a set-up and an input function; run() drives them and returns one time per frame,
// which headless() and window() turn into statistics. engineGrowth() measures large node trees
// instead, and extra() takes in figures from a file. All of them append to the shared rows, which
// main prints at the end. Screens share the director, the store and a few globals, so they must
// run one after another.
constexpr float kDt = 1.0f / 60;

// Keeps the fraction, so short frames are not rounded to whole microseconds.
double micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// In the unit of the values handed in; without values all fields stay 0.
struct Stats {
    double p50 = 0, p95 = 0, max = 0;
    size_t n = 0;
};
// Takes the values by copy, because sorting would otherwise break the frame order that preempted
// is matched against.
Stats statsOf(std::vector<double> v) {
    Stats s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        // Picks the nearest real value and does not interpolate. With 240 frames, p95 is 0.95 *
        // 239 + 0.5 = 227.55, so index 227 of the sorted values.
        return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))];
    };
    s.p50 = at(0.5);
    s.p95 = at(0.95);
    s.max = v.back();
    s.n = v.size();
    return s;
}

struct Row {
    std::string figure, goal, measured;
    // Points at a string literal, so rows can be copied freely without owning it.
    const char* met;
};
// Filled in the order the parts run, which is the order of the closing table.
std::vector<Row> rows;
const char* yes(bool met) {
    return met ? "yes" : "no";
}

// The format must hold exactly one floating-point conversion; longer results are cut at 63
// characters.
std::string fmt(const char* f, double a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

// --- a fresh file-backed store for every screen
std::filesystem::path storeDir() {
    // Gives the same path throughout the process, so the folder main removes at the end is the one
    // freshStore made.
    return std::filesystem::temp_directory_path() / ("ph-bench-frames-" + std::to_string(::getpid()));
}
// The store is closed before its folder is deleted and opened again afterwards, so each set-up
// begins without saved progress.
void freshStore() {
    auto& store = ph::SettingsStore::getInstance();
    store.close();
    std::filesystem::remove_all(storeDir());
    store.open(storeDir().string());
}

// Runs the scene's first frame here, which keeps it out of the measured frames and lets a set-up
// look up children of the running scene.
void startScene(ph::RefPtr<ph::Scene> scene) {
    auto& d = ph::SceneDirector::getInstance();
    d.runWithScene(std::move(scene));
    d.mainLoop(kDt);
}

// Both phases go out at once, with no frame between them.
void tap(ph::Vec2 p) {
    ph::EventDispatcher::getInstance().dispatchTouch(ph::TouchPhase::Began, p);
    ph::EventDispatcher::getInstance().dispatchTouch(ph::TouchPhase::Ended, p);
}

// A screen: set up (not timed), then frames where input(i) runs before frame i inside the timing.
struct Screen {
    // Printed in the results and searched by --only.
    const char* name;
    // The full count; --quick runs a quarter of it.
    int frames;
    std::function<bool()> setUp;
    std::function<bool(int)> input;  // false: set up again before this frame (outside the timing)
    // Only these screens are repeated in the window; the headless pass takes them all.
    bool busiest;
};

ph::Vec2 flowCentre(int cell) {
    ph::Vec2 p;
    flowCellCentre(9, 540, 960, cell, p.x, p.y);
    return p;
}

const char* onlyScreens = nullptr;
double slowFrame = 0;  // --slow: frames over this many microseconds are printed
// Without --only every screen is wanted; otherwise a part of the name is enough, with case
// respected.
bool wanted(const char* name) {
    return !onlyScreens || std::strstr(name, onlyScreens);
}

// The screens' functions capture nothing, so a set-up hands objects to its input function through
// these globals. The scene owns the objects; a new set-up replaces the pointers after the
// director's reset has released the old scene.
HRGameLayer* hrLayer = nullptr;
ElsfkGamesScence* elsfkScreen = nullptr;
int flowStart = 0;

std::vector<Screen> screens() {
    std::vector<Screen> s;
    // For screens that are only watched: no input, and never a reason to set up again.
    auto none = [](int) { return true; };
    s.push_back({"hall idle", 240,
                 [] {
                     startScene(ph::HallScene::createScene());
                     return true;
                 },
                 none, false});
    // Every star blue: one touch removes all 100, with 3 particles per star, labels and the fall; every
    // 120 frames a fresh board and its removal again (five removals).
    static bool freshBoard = false;  // set up and not touched yet
    s.push_back({"star removal (100 stars) and the 2 s after", 600,
                 [] {
                     auto& store = ph::SettingsStore::getInstance();
                     // The store was emptied just before, so the keys are written again at each
                     // set-up.
                     store.setIntegerForKey("yx_isSelect", 1);
                     store.setBoolForKey("isArchive", true);
                     store.setIntegerForKey("level", 1);
                     star::resetGlobals();
                     startScene(star::StarGameLayer::createScene());
                     freshBoard = true;
                     return true;
                 },
                 [](int i) {
                     if (i % 120 != 0) return true;
                     // At frame 0 the board is fresh and is touched. At 120, 240, 360 and 480 this
                     // first returns false, run() builds a new board, and the second call touches
                     // it. With --quick the run has 150 frames and so two removals.
                     if (!freshBoard) return false;  // set up again, then called once more for this frame
                     freshBoard = false;
                     tap({27, 132});
                     return true;
                 },
                 true});
    s.push_back({"number puzzle 10 x 10 swipes", 240,
                 [] {
                     auto& store = ph::SettingsStore::getInstance();
                     store.setIntegerForKey("hr_which_game", 10);
                     store.setIntegerForKey("hr_at_present_level", 100);
                     // Drops the shared instance of an earlier run before a new one is asked for,
                     // so the scene is built after the keys above are written.
                     HRGameScene::clear();
                     HRGameScene* content = HRGameScene::getInstance();
                     if (!content) return false;
                     auto scene = ph::Scene::create();
                     scene->addChild(ph::RefPtr<ph::Node>(content));
                     startScene(scene);
                     hrLayer = content->getGameLayer();
                     return hrLayer != nullptr;
                 },
                 [](int i) {
                     // A swipe every fourth frame, 60 in 240. Frame 0 goes from x = 510 to 310,
                     // frame 4 from 30 to 230, and so on in turn; the frames between show what the
                     // swipe set going.
                     if (i % 4 == 0) {
                         const bool left = (i / 4) % 2 == 0;
                         const float x = left ? 510 : 30;
                         hrLayer->onSwipe(ph::Vec2(x, 240), ph::Vec2(left ? x - 200 : x + 200, 240));
                     }
                     return true;
                 },
                 true});
    s.push_back({"line connecting 9 x 9 drag", 240,
                 [] {
                     CMydata().isHaveSaveFile();
                     // These globals choose the level and must agree with the pairs spelled out
                     // below, whose solution is drawn on the board.
                     whichGame = 4;
                     persentLevel = 1;
                     kindIndex = 0;
                     sectionIndex = 81;
                     auto scene = ph::Scene::create();
                     auto layer = CFlowGameLayer::create();
                     if (!layer) return false;
                     CFlowGameLayer* raw = layer.get();
                     scene->addChild(layer);
                     startScene(scene);
                     const auto pairs =
                         stringToIntarry("34,76;58,53;51,49;80,77;40,50;25,13;59,44;24,66;65,12");
                     FlowSolveResult solved = solveFlow(9, pairs, 1);
                     auto& events = ph::EventDispatcher::getInstance();
                     // Leaves the last path undrawn, so the timed drags have one to draw.
                     for (size_t k = 0; k + 1 < solved.paths.size(); ++k) {
                         events.dispatchTouch(ph::TouchPhase::Began, flowCentre(solved.paths[k].front()));
                         for (int cell : solved.paths[k])
                             events.dispatchTouch(ph::TouchPhase::Moved, flowCentre(cell));
                         events.dispatchTouch(ph::TouchPhase::Ended, flowCentre(solved.paths[k].back()));
                     }
                     // Takes the frame after all those touches out of the measurement.
                     ph::SceneDirector::getInstance().mainLoop(kDt);
                     // The drags start at the first cell of the last pair.
                     flowStart = raw->pairs().back().first;
                     return true;
                 },
                 [](int i) {
                     auto& events = ph::EventDispatcher::getInstance();
                     // One drag is spread over four frames, with one event in each: press, move on
                     // the start cell, jump to cell 40, release. 240 frames hold 60 drags.
                     switch (i % 4) {
                         case 0:
                             events.dispatchTouch(ph::TouchPhase::Began, flowCentre(flowStart));
                             break;
                         case 1:
                             events.dispatchTouch(ph::TouchPhase::Moved, flowCentre(flowStart));
                             break;
                         case 2:
                             events.dispatchTouch(ph::TouchPhase::Moved, flowCentre(40));
                             break;
                         default:
                             events.dispatchTouch(ph::TouchPhase::Ended, flowCentre(40));
                             break;
                     }
                     return true;
                 },
                 true});
    s.push_back(
        {"falling blocks fast fall", 600,
         [] {
             // The level and the game type have to be set before the scene is created.
             ph::SettingsStore::getInstance().setIntegerForKey("Elsfk_at_present_level", 52);
             elsfk::selectGameType = 1;
             startScene(ElsfkGamesScence::createScene());
             elsfkScreen = dynamic_cast<ElsfkGamesScence*>(
                 ph::SceneDirector::getInstance().getRunningScene()->getChildByName("ElsfkGamesScence"));
             if (!elsfkScreen) return false;
             // Nothing releases the control again, so the fast fall lasts for the whole run.
             elsfkScreen->downPressed();
             return true;
         },
         [](int) {
             // The log keeps its lines in memory; clearing it keeps a long run from measuring an
             // ever larger list.
             if (ph::Log::lines().size() > 1000) ph::Log::clear();
             // A finished or paused game returns false, so run() starts a new one outside the
             // timing.
             return !(elsfkScreen->board()->model().gameOver() || elsfkScreen->board()->model().paused());
         },
         true});
    s.push_back({"2048 6 x 6 swipe every frame", 240,
                 [] {
                     auto& store = ph::SettingsStore::getInstance();
                     store.setIntegerForKey("game_mode", 204);
                     store.setBoolForKey("is_game_continue_3", false);
                     startScene(tzfe::GameScene_1::createScene());
                     return true;
                 },
                 [](int i) {
                     // Four frames go round all directions. From (270, 400) the touch ends at
                     // (280, 600), (470, 410), (280, 200) and (70, 410). The 10 units on the other
                     // axis leave the main direction clear.
                     const float dir = (i % 4) < 2 ? 1.0f : -1.0f;
                     auto& events = ph::EventDispatcher::getInstance();
                     ph::Vec2 a(270, 400),
                         b = i % 2 ? ph::Vec2(270 + 200 * dir, 410) : ph::Vec2(280, 400 + 200 * dir);
                     events.dispatchTouch(ph::TouchPhase::Began, a);
                     events.dispatchTouch(ph::TouchPhase::Ended, b);
                     return true;
                 },
                 false});
    s.push_back(
        {"sudoku X board digit entries", 240,
         [] {
             auto& store = ph::SettingsStore::getInstance();
             store.setIntegerForKey(kSuduTypeKey, kSuduX);
             store.setIntegerForKey(kSuduLevelKey, 1);
             startScene(SuduGameScene::createScene());
             return true;
         },
         [](int i) {
             // A digit every eighth frame, from 1 to 9 and round again: frame 0 gives 1, frame 64
             // gives 9, frame 72 gives 1. The scene is looked up each time, and the entry is left
             // out if it is not there.
             if (i % 8 == 0)
                 if (auto* g = dynamic_cast<SuduGameScene*>(
                         ph::SceneDirector::getInstance().getRunningScene()->getChildByName("SuduGameScene")))
                     g->clickNum(i / 8 % 9 + 1);
             return true;
         },
         false});
    s.push_back({"block escape level 200 drag", 240,
                 [] {
                     blockgo::BlockgoHallScene::loadLevelData();
                     blockgo::Profile::initStatic();
                     blockgo::Profile::getInstance()->setSeleLevelID(0);
                     auto scene = blockgo::BlockgoGameLayer::createScene();
                     if (!scene) return false;
                     startScene(scene);
                     return true;
                 },
                 [](int i) {
                     // One drag takes three frames: press, move 23 units up, release.
                     auto& events = ph::EventDispatcher::getInstance();
                     if (i % 3 == 0) events.dispatchTouch(ph::TouchPhase::Began, {77, 277});
                     if (i % 3 == 1) events.dispatchTouch(ph::TouchPhase::Moved, {77, 300});
                     if (i % 3 == 2) events.dispatchTouch(ph::TouchPhase::Ended, {77, 300});
                     return true;
                 },
                 false});
    return s;
}

// Involuntary context switches so far: a frame during which one happened was preempted by another
// program on the shared core, and its time says nothing about ours.
long switches() {
    // Zeroed first, so a failed call reads as no switches instead of garbage.
    rusage u{};
    // Counts the whole process, so a switch in another of its threads marks the frame too.
    getrusage(RUSAGE_SELF, &u);
    return u.ru_nivcsw;
}
// Entry k belongs to entry k of the times run() returned. The next run clears it, so it must be
// read before then.
std::vector<char> preempted;  // per frame of the last run

// Runs a screen; `frame` draws one frame (mainLoop and, in the window, present).
std::vector<double> run(Screen& s, const std::function<void()>& frame, int frames) {
    auto& d = ph::SceneDirector::getInstance();
    std::vector<double> times;
    preempted.clear();
    // The director is reset while the old store is still open, then the store is replaced. The
    // fixed seed gives each set-up the same random sequence.
    auto setUp = [&] {
        d.reset();
        freshStore();
        ph::seedRandom(7);
        return s.setUp();
    };
    // A screen that cannot be set up yields no times at all.
    if (!setUp()) return times;
    for (int i = 0; i < frames; ++i) {
        // The switch count is read before the clock, so the call itself is not timed.
        long before = switches();
        auto t0 = Clock::now();
        // On false the screen is set up again, and both the switch count and the clock start anew,
        // so the set-up does not count. The input is then called a second time for the same frame.
        if (!s.input(i)) {
            if (!setUp()) break;
            before = switches();
            t0 = Clock::now();
            // A second refusal skips the frame, so fewer times than frames can come back.
            if (!s.input(i)) continue;
        }
        // Separates the input's part from the frame's, for the --slow lines only; the stored time
        // covers both.
        const auto t1 = Clock::now();
        frame();
        times.push_back(micros(Clock::now() - t0));
        // Added together with the time, which keeps the two lists the same length.
        preempted.push_back(switches() != before);
        if (slowFrame > 0 && times.back() > slowFrame)
            std::printf("         frame %d: %.0f us, input %.0f us%s\n", i, times.back(), micros(t1 - t0),
                        preempted.back() ? " (preempted)" : "");
    }
    return times;
}

// The statistics are in microseconds and are divided by unit: 1 prints microseconds, 1000
// milliseconds.
void printStats(const char* what, const char* name, const Stats& st, double unit, const char* u) {
    std::printf("%-8s %-46s frames %4zu  p50 %8.3f  p95 %8.3f  max %8.3f %s\n", what, name, st.n,
                st.p50 / unit, st.p95 / unit, st.max / unit, u);
}

void headless(bool quick) {
    ph::NullRenderer r;
    auto& d = ph::SceneDirector::getInstance();
    for (auto& s : screens()) {
        if (!wanted(s.name)) continue;
        // Attached before run(), so frames drawn during a set-up go to this renderer as well.
        d.setRenderer(&r);
        std::vector<double> times = run(
            s, [&] { d.mainLoop(kDt); }, quick ? s.frames / 4 : s.frames);
        Stats st = statsOf(times);
        d.setRenderer(nullptr);
        printStats("headless", s.name, st, 1, "us");
        // The line printed above covers all frames. Only the worst figure for the table leaves out
        // frames in which another program took the processor.
        std::vector<double> own;
        for (size_t k = 0; k < times.size(); ++k)
            if (!preempted[k]) own.push_back(times[k]);
        const double worst = own.empty() ? 0 : *std::max_element(own.begin(), own.end());
        std::printf("         %zu frames preempted; worst of the others %.0f us\n", times.size() - own.size(),
                    worst);
        // The limit stands here twice, as text and in the comparison; both must be changed
        // together.
        rows.push_back({std::string("headless worst frame (not preempted): ") + s.name, "<= 170 us",
                        fmt("%.0f us", worst), yes(worst <= 170)});
    }
    d.reset();
}

void window(bool quick) {
    // Set before a window is opened. The last argument 1 overrides the caller's value; the 0 on
    // the next line keeps an audio driver the caller has chosen.
    setenv("PH_SOFTWARE_RENDERER", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (float scale : {1.0f, 2.0f}) {
        ph::SdlWindow w;
        // Ends the whole window part, so no row is added for this size or a larger one.
        if (!w.open("bench", scale)) {
            std::printf("window: none (%s)\n", SDL_GetError());
            return;
        }
        char size[32];
        std::snprintf(size, sizeof size, "%.0fx%.0f", 540 * scale, 960 * scale);
        // 540 x 960 gets 4 ms; 1080 x 1920, with four times the pixels, gets 10 ms. The comparison
        // with 1 is exact because the scale comes straight from the list above.
        const double goal = scale == 1 ? 4 : 10;
        auto& d = ph::SceneDirector::getInstance();
        for (auto& s : screens()) {
            if (!s.busiest || !wanted(s.name)) continue;
            // Event polling and presenting are part of the measured frame here, unlike in the
            // headless pass.
            auto frame = [&] {
                w.pollEvents();
                d.mainLoop(kDt);
                w.present();
            };
            auto before = w.caches();
            Stats st = statsOf(run(s, frame, quick ? s.frames / 4 : s.frames));
            auto after = w.caches();
            // The pictures made are the difference between two readings, while peak and limit are
            // printed as they stand. Shifting by 20 bits turns bytes into megabytes.
            if (before && after)
                std::printf("         pictures made in the run %zu MB; caches' peak %zu MB, bound %zu MB\n",
                            (after->loaded - before->loaded) >> 20, after->peak >> 20, after->limit >> 20);
            std::string name = std::string(s.name) + " " + size;
            printStats("window", name.c_str(), st, 1000, "ms");
            rows.push_back({"window software p95: " + name, fmt("<= %.0f ms", goal),
                            fmt("%.2f ms", st.p95 / 1000), yes(st.p95 / 1000 <= goal)});
        }
        // The scenes are released while this window still exists; it is destroyed at the end of
        // the loop body.
        d.reset();
    }
}

// --- growth of the engine's lists
struct Growth {
    // Both in milliseconds, for all nodes together.
    double scheduleMs, removeMs;
};

// n nodes under parents of `perParent` children each.
Growth growth(int n, int perParent) {
    auto& d = ph::SceneDirector::getInstance();
    d.reset();
    auto scene = ph::Scene::create();
    d.runWithScene(scene);
    d.mainLoop(kDt);
    // The parents own the nodes. The pointers are good until each is removed, and none is used
    // after that.
    std::vector<ph::Node*> nodes;
    ph::Node* parent = nullptr;
    for (int i = 0; i < n; ++i) {
        // Starts a new parent at each multiple of perParent: 20000 nodes with 100 each make 200
        // parents, while perParent equal to n puts all under one.
        if (i % perParent == 0) {
            auto p = ph::Node::create();
            parent = p.get();
            scene->addChild(p);
        }
        auto node = ph::Node::create();
        nodes.push_back(node.get());
        parent->addChild(node);
    }
    auto t0 = Clock::now();
    // Only the timers are timed as they are added. All share the name tick, but each belongs to
    // another node.
    for (ph::Node* node : nodes) node->schedule([](float) {}, 1.0f, "tick");
    Growth g{};
    g.scheduleMs = micros(Clock::now() - t0) / 1000;
    // Actions and listeners are added outside the timing; they are here to make the removal below
    // do its full work.
    for (ph::Node* node : nodes) {
        node->runAction(ph::RepeatForever::create(ph::RotateBy::create(1, 90)));
        auto l = ph::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [](ph::Touch*, ph::Event*) { return false; };
        ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(l, node);
    }
    d.mainLoop(kDt);
    t0 = Clock::now();
    // Removes the nodes in the order they were added, so each time the front one of its siblings
    // goes. A list that moves everything behind a removed entry would show its cost here.
    for (ph::Node* node : nodes) node->removeFromParent();
    // Timed with the removal, so clean-up put off until the next frame is counted too.
    d.mainLoop(kDt);
    g.removeMs = micros(Clock::now() - t0) / 1000;
    d.reset();
    return g;
}

// A touch (began and ended) on a scene of `n` nodes, every tenth with a listener that does not claim it.
Stats touchOn(int n) {
    auto& d = ph::SceneDirector::getInstance();
    d.reset();
    auto scene = ph::Scene::create();
    // A group and its nine children are ten nodes: n = 5000 gives 500 groups with one listener
    // each.
    for (int i = 0; i < n / 10; ++i) {
        auto group = ph::Node::create();
        // The children get the orders 0, 1 and 2 in turn, so they are not added in sorted order.
        for (int k = 0; k < 9; ++k) group->addChild(ph::Node::create(), k % 3);
        auto l = ph::EventListenerTouchOneByOne::create();
        // Claims nothing, so the touch goes on to the next listener and has to pass all of them.
        l->onTouchBegan = [](ph::Touch*, ph::Event*) { return false; };
        ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(l, group.get());
        scene->addChild(group);
    }
    d.runWithScene(scene);
    d.mainLoop(kDt);
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        // The frame before each touch stays outside the timing.
        d.mainLoop(kDt);
        auto t0 = Clock::now();
        tap({270, 480});
        times.push_back(micros(Clock::now() - t0));
    }
    d.reset();
    return statsOf(times);
}

void engineGrowth() {
    // The sizes grow by 5 and then by 4; times that rise much faster than that point to a cost per
    // node that depends on the list's length.
    for (int n : {1000, 5000, 20000}) {
        Growth flat = growth(n, n);
        std::printf(
            "growth   %5d siblings: schedule %8.2f ms  remove with timer, action, listener %8.2f ms\n", n,
            flat.scheduleMs, flat.removeMs);
        Growth g = growth(n, 100);
        std::printf(
            "growth   %5d nodes, 100 a parent: schedule %8.2f ms  remove with timer, action, listener %8.2f "
            "ms\n",
            n, g.scheduleMs, g.removeMs);
        // Only the largest size is held to a goal; the smaller ones are printed for comparison.
        if (n == 20000) {
            rows.push_back({"remove 20000 siblings with timer, action, listener", "<= 30 ms",
                            fmt("%.2f ms", flat.removeMs), yes(flat.removeMs <= 30)});
            // Takes the timer figure of the tree with 100 nodes a parent, not of the flat one.
            rows.push_back({"schedule 20000 named timers", "<= 30 ms", fmt("%.2f ms", g.scheduleMs),
                            yes(g.scheduleMs <= 30)});
            rows.push_back({"remove 20000 nodes (100 a parent) with timer, action, listener", "<= 30 ms",
                            fmt("%.2f ms", g.removeMs), yes(g.removeMs <= 30)});
        }
    }
    Stats t = touchOn(5000);
    printStats("touch", "5000-node scene, 500 listeners", t, 1, "us");
    // Judged by the slowest of the 200 touches, not by p95.
    rows.push_back(
        {"touch on a 5000-node scene (worst)", "<= 100 us", fmt("%.0f us", t.max), yes(t.max <= 100)});
}

// Each line becomes one row. A file that cannot be opened adds none, because the first read
// already fails.
void extra(const char* file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        size_t at = 0;
        // Cuts the line at each bar; the part after the last bar is added below. "load|<= 20 ms|12
        // ms|20" gives four fields, and a line with any other number of fields is skipped.
        for (size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1)
            f.push_back(line.substr(at, bar - at));
        f.push_back(line.substr(at));
        if (f.size() != 4) continue;
        // atof reads the leading number and ignores what follows: "12 ms" is 12.
        const double measured = std::atof(f[2].c_str()), limit = std::atof(f[3].c_str());
        // A measured text that does not begin with a digit, or is empty, counts as not met. A
        // limit of 0 or less means there is nothing to compare with and gives a dash. With 12
        // against 20 the answer is yes.
        const char* met = !std::isdigit(static_cast<unsigned char>(f[2][0])) ? "no"
                          : limit <= 0                                       ? "-"
                          : measured <= limit                                ? "yes"
                                                                             : "no";
        rows.push_back({f[0], f[1], f[2], met});
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool withWindow = false, quick = false;
    const char* extraFile = nullptr;
    // Unknown options are passed over, and so is an option whose value is missing at the end of
    // the line.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--window")) withWindow = true;
        if (!std::strcmp(argv[i], "--quick")) quick = true;
        if (!std::strcmp(argv[i], "--extra") && i + 1 < argc) extraFile = argv[++i];
        if (!std::strcmp(argv[i], "--only") && i + 1 < argc) onlyScreens = argv[++i];
        if (!std::strcmp(argv[i], "--slow") && i + 1 < argc) slowFrame = std::atof(argv[++i]);
    }
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    headless(quick);
    // Left out under --only, which asks for single screens.
    if (!onlyScreens) engineGrowth();
    if (withWindow) window(quick);
    if (extraFile) extra(extraFile);
    // Closed before the folder under it is deleted.
    ph::SettingsStore::getInstance().close();
    std::filesystem::remove_all(storeDir());

    // The first column is as wide as the longest figure. The rule below the heading has w + 2
    // dashes because each cell has a space on both sides.
    size_t w = 0;
    for (auto& r : rows) w = std::max(w, r.figure.size());
    std::printf("\n| %-*s | %-10s | %-12s | met |\n|%s|------------|--------------|-----|\n",
                static_cast<int>(w), "figure", "goal", "measured", std::string(w + 2, '-').c_str());
    for (auto& r : rows)
        std::printf("| %-*s | %-10s | %-12s | %-3s |\n", static_cast<int>(w), r.figure.c_str(),
                    r.goal.c_str(), r.measured.c_str(), r.met);
    // The met column only informs: the exit code is 0 whatever it says.
    return 0;
}
