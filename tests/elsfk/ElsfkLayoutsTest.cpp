// The falling-block layouts hold every widget the screens look up, of the kind they use it as, and every
// picture they name exists in the build's asset folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "hall/UIUtils.h"

using namespace ph;

namespace {

// The class a looked-up widget must have, decided by isKind. Any asks only that a node of that
// name exists, for entries whose class does not matter to the test.
enum class Kind { Any, Button, Text, Sprite, Panel, Bar };

struct Widget {
    const char* name;
    Kind kind;
};

// One layout file and the names that must be found in it. The file path is relative to the asset
// root set at the start of each test.
struct Layout {
    const char* file;
    std::vector<Widget> widgets;
};

// The controls shared by the first three entries of kLayouts. It has to be defined before
// kLayouts: objects at namespace scope in one file are initialised in the order they are written,
// and with() copies from this list while kLayouts is being built.
const std::vector<Widget> kControls = {
    {"rotate", Kind::Button}, {"down", Kind::Button}, {"left", Kind::Button}, {"right", Kind::Button},
    {"stop", Kind::Button},   {"back", Kind::Button}, {"bj1", Kind::Sprite},  {"backStepNum", Kind::Text}};

// Takes the first list by value, so the shared kControls is copied and never changed, then appends
// the second. For game/game.ExportJson this gives the 8 controls followed by 4 names of its own,
// 12 in all.
std::vector<Widget> with(std::vector<Widget> a, const std::vector<Widget>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A widget that a screen starts to look up needs an entry here, with the kind that the screen
// casts it to; names left out of the table are not tested.
const std::vector<Layout> kLayouts = {
    {"game/game.ExportJson", with(kControls, {{"gaofen", Kind::Text},
                                              {"NowP", Kind::Text},
                                              {"speed", Kind::Text},
                                              {"speedSprite", Kind::Sprite}})},
    {"TheGame/TheGame.ExportJson", with(kControls, {{"guangNum", Kind::Text},
                                                    {"xing", Kind::Any},
                                                    {"Lxing", Kind::Any},
                                                    {"xing1", Kind::Any},
                                                    {"Lxing1", Kind::Any},
                                                    {"Lxing2", Kind::Any},
                                                    {"ProgressBar", Kind::Bar},
                                                    {"renWuContent", Kind::Any},
                                                    {"renWuContent1", Kind::Any},
                                                    {"countDele", Kind::Text},
                                                    {"stepNum", Kind::Text},
                                                    {"totalNum", Kind::Text},
                                                    {"NowDele", Kind::Text},
                                                    {"bonusTime", Kind::Sprite}})},
    {"elsNewGame/canjuNode.csb", with(kControls, {{"levelSp", Kind::Any},
                                                  {"level_num", Kind::Text},
                                                  {"time", Kind::Text},
                                                  {"aim", Kind::Text},
                                                  {"NowP", Kind::Text},
                                                  {"canju_rule", Kind::Button},
                                                  {"manda_rule", Kind::Button},
                                                  {"pattern", Kind::Sprite},
                                                  {"mubu", Kind::Sprite},
                                                  {"daojishi", Kind::Any},
                                                  {"count_num", Kind::Text},
                                                  {"Panel_1", Kind::Panel},
                                                  {"xian", Kind::Any},
                                                  {"kaishi", Kind::Any},
                                                  {"count_num_1", Kind::Text},
                                                  {"com_aim1", Kind::Any},
                                                  {"com_aim", Kind::Any},
                                                  {"extra", Kind::Any},
                                                  {"extra_num", Kind::Text},
                                                  {"Panel_2", Kind::Any},
                                                  {"Panel_3", Kind::Any},
                                                  {"canju_back", Kind::Button},
                                                  {"canju_continue", Kind::Button},
                                                  {"canju_music", Kind::Button},
                                                  {"manda_back", Kind::Button},
                                                  {"manda_continue", Kind::Button},
                                                  {"manda_music", Kind::Button}})},
    {"elsHallScene/elsHallNode.csb",
     {{"Panel_2", Kind::Any},       {"Panel_3", Kind::Any},     {"cundan", Kind::Any},
      {"music", Kind::Any},         {"jingdian", Kind::Button}, {"level", Kind::Button},
      {"canju", Kind::Button},      {"manda", Kind::Button},    {"star", Kind::Button},
      {"lianxian", Kind::Button},   {"jfcz", Kind::Button},     {"shudu", Kind::Button},
      {"new_start", Kind::Button},  {"continue", Kind::Button}, {"canju_back", Kind::Button},
      {"manda_back", Kind::Button}, {"but_1", Kind::Button},    {"but_2", Kind::Button},
      {"but_3", Kind::Button},      {"but_4", Kind::Button},    {"but_5", Kind::Button}}},
    {"task/task.ExportJson",
     {{"levels", Kind::Text},
      {"countDele", Kind::Text},
      {"specicalBlock", Kind::Any},
      {"hang", Kind::Any},
      {"block", Kind::Any},
      {"startGame", Kind::Button},
      {"back", Kind::Button}}},
    {"gameOverSucc/gameOverSucc.ExportJson",
     {{"now_pint", Kind::Text},
      {"history_pint", Kind::Text},
      {"new", Kind::Any},
      {"noNew", Kind::Any},
      {"rect", Kind::Button},
      {"next", Kind::Button},
      {"back", Kind::Button}}},
    {"gameOverSuccJ/gameOverSuccJ.ExportJson",
     {{"levels", Kind::Text},
      {"start1", Kind::Any},
      {"start2", Kind::Any},
      {"start3", Kind::Any},
      {"rect", Kind::Button},
      {"next", Kind::Button},
      {"backHall", Kind::Button}}},
    {"gameOver/gameScene_2.ExportJson",
     {{"levels", Kind::Text}, {"rect", Kind::Button}, {"backHall", Kind::Button}}},
    {"elsPopup/overNode.csb",
     {{"winLayer", Kind::Any},        {"win_aim", Kind::Text},         {"win_score", Kind::Text},
      {"win_next", Kind::Button},     {"win_back", Kind::Button},      {"overLayer", Kind::Any},
      {"over_aim", Kind::Text},       {"over_score", Kind::Text},      {"over_again", Kind::Button},
      {"over__back", Kind::Button},   {"challeng", Kind::Any},         {"challeng_aim", Kind::Text},
      {"challeng_score", Kind::Text}, {"challeng_next", Kind::Button}, {"challeng_back", Kind::Button},
      {"challengLose", Kind::Any},    {"lose_aim", Kind::Text},        {"lose_score", Kind::Text},
      {"lose_again", Kind::Button},   {"lose_back", Kind::Button},     {"reviveLayer", Kind::Any},
      {"revive", Kind::Button},       {"revive_back", Kind::Button}}},
    {"newPopup/stepNode.csb", {{"Panel_1", Kind::Any}, {"lingqu", Kind::Button}, {"close", Kind::Button}}},
    {"newPopup/backNode.csb", {{"Panel_1", Kind::Any}, {"lingqu", Kind::Button}, {"close", Kind::Button}}},
    {"newPopup/continueNode.csb", {{"Panel_1", Kind::Any}, {"continue", Kind::Button}}},
    {"Elsfk_isContinue/isContinue.ExportJson",
     {{"back", Kind::Button}, {"no", Kind::Button}, {"rect", Kind::Button}}},
};

// Tests by dynamic_cast, so an object of a derived class passes as its base kind too. Any reaches
// the default branch, which accepts whatever it is given, so a kind added to the enum needs its
// own case or its widgets would pass unchecked. The caller rules out null first, because the
// default branch would return true for it.
bool isKind(Node* n, Kind k) {
    switch (k) {
        case Kind::Button:
            return dynamic_cast<Button*>(n) != nullptr;
        case Kind::Text:
            return dynamic_cast<Text*>(n) != nullptr;
        case Kind::Sprite:
            return dynamic_cast<Sprite*>(n) != nullptr;
        case Kind::Panel:
            return dynamic_cast<Panel*>(n) != nullptr;
        case Kind::Bar:
            return dynamic_cast<LoadingBar*>(n) != nullptr;
        default:
            return true;
    }
}

// Walks the tree depth first, a node before its children, and appends the texture name of each
// sprite and the normal-state texture of each button. Names may be empty or occur more than once;
// the caller deals with the empty ones. The node must not be null.
void pictures(Node* n, std::vector<std::string>& out) {
    if (auto* s = dynamic_cast<Sprite*>(n)) out.push_back(s->getTexture());
    if (auto* b = dynamic_cast<Button*>(n)) out.push_back(b->getNormalTexture());
    for (const auto& c : n->getChildren()) pictures(c.get(), out);
}

// Loads each layout, looks up its table entries by name, then checks the pictures of the whole
// tree, including nodes that the table does not list. A layout that fails to load or a missing
// widget ends the test at once, since the following lines need the pointer; a wrong kind or a
// missing picture is reported and the loop goes on.
TEST(ElsfkLayouts, EveryWidgetTheScreensUse) {
    Log::setEcho(false);
    // Set before the first createNode, because the layout and picture names used below are
    // relative paths.
    FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    for (const Layout& l : kLayouts) {
        // The RefPtr holds the tree for the whole round of the loop; the raw pointers found in it
        // must not be used after that.
        RefPtr<Node> root = LayoutLoader::createNode(l.file);
        ASSERT_NE(root, nullptr) << l.file << ": " << LayoutLoader::lastError();
        for (const Widget& w : l.widgets) {
            Node* n = UIUtils::seekNodeByName(root.get(), w.name);
            ASSERT_NE(n, nullptr) << l.file << " lacks \"" << w.name << "\"";
            EXPECT_TRUE(isKind(n, w.kind)) << l.file << ": \"" << w.name << "\" is a " << n->typeName();
        }
        std::vector<std::string> pics;
        pictures(root.get(), pics);
        for (const std::string& p : pics) {
            // A sprite or button without a picture yields an empty name, and there is no file to
            // look for then.
            if (!p.empty()) {
                EXPECT_TRUE(FileUtils::getInstance().isFileExist(p)) << l.file << " names " << p;
            }
        }
    }
}

// The title ribbon the asset generator draws across the top of a dialog picture: its depth from the top.
float ribbonDepth(const Size& bg) {
    // A fortieth of the shorter side, but at least 4; the lower limit takes effect when the
    // shorter side is under 160.
    const float bw = std::max(4.0f, std::min(bg.width, bg.height) * 0.025f);
    // For a 600 x 400 picture bw is 10 and the ribbon term is 1.2 * 64 = 76.8, so the depth is
    // 89.8. The 90 cap applies to pictures higher than 562.5: at 800 x 600 the result is 3 + 15 +
    // 108 = 126. These numbers have to follow the generator's drawing, or the title test measures
    // against the wrong edge.
    return 3 + bw + 1.2f * std::min(bg.height * 0.16f, 90.0f);
}

// Collects the texts, sprites and buttons below n, but not n itself. Other nodes, such as panels,
// are walked through without being collected, since the box of a container would overlap the
// widgets it holds. Collected widgets are walked too, so a text nested inside a button is listed
// next to that button and compared with it.
void widgetsIn(Node* n, std::vector<Node*>& out) {
    for (const auto& c : n->getChildren()) {
        if (dynamic_cast<Text*>(c.get()) || dynamic_cast<Sprite*>(c.get()) || dynamic_cast<Button*>(c.get()))
            out.push_back(c.get());
        widgetsIn(c.get(), out);
    }
}

// Compares bounding boxes in world coordinates, so widgets under different parents can be measured
// against each other. It is the boxes that count, not the visible pixels: two texts whose boxes
// meet fail even if their letters do not touch.
TEST(ElsfkLayouts, DialogWidgetsClearTheTitleAndEachOther) {
    // Repeated in each test because a test can be run alone through a filter and then cannot rely
    // on the setup of another.
    Log::setEcho(false);
    FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    // Describes one dialog: the layout file, the name of the background picture that carries the
    // title, and the exceptions that the checks allow. The last two members have defaults, so most
    // rows leave them out.
    struct Dialog {
        const char* file;
        const char* bg;
        std::vector<std::pair<std::string, std::string>> alternates;  // never shown together
        const char* panel = nullptr;                                  // one panel of a shared layout
        const char* corner = "";  // a close button that sits on the title's corner
    };
    // A pair in alternates excuses only those two widgets from overlapping each other. In the task
    // dialog "hang" may cover "specicalBlock" or "block", but those two must still stay clear of
    // one another.
    const Dialog dialogs[] = {
        {"task/task.ExportJson", "task_bg", {{"hang", "specicalBlock"}, {"hang", "block"}}},
        {"gameOverSucc/gameOverSucc.ExportJson", "over_bg", {{"new", "noNew"}}},
        {"gameOverSuccJ/gameOverSuccJ.ExportJson", "over_bg", {}},
        {"gameOver/gameScene_2.ExportJson", "over_bg", {}},
        {"elsPopup/overNode.csb", "revive_bg", {}, "reviveLayer"},
        {"newPopup/backNode.csb", "offer_bg", {}, nullptr, "close"},
        {"newPopup/stepNode.csb", "offer_bg", {}, nullptr, "close"},
    };
    for (const Dialog& d : dialogs) {
        RefPtr<Node> layout = LayoutLoader::createNode(d.file);
        ASSERT_NE(layout, nullptr) << d.file;
        // With a panel given, the search for the background and the list of widgets both start at
        // that panel. For elsPopup/overNode.csb this keeps the widgets of its other layers out of
        // the comparison.
        Node* root = d.panel ? UIUtils::seekNodeByName(layout.get(), d.panel) : layout.get();
        ASSERT_NE(root, nullptr) << d.file;
        Node* bg = UIUtils::seekNodeByName(root, d.bg);
        ASSERT_NE(bg, nullptr) << d.file;
        const Rect panel = bg->getWorldBoundingBox();
        // The y axis points up, so origin plus height is the top edge and the ribbon is measured
        // down from it. A 600 x 400 background at y 100 has its top at 500 and its title bottom at
        // 410.2.
        const float titleBottom = panel.origin.y + panel.size.height - ribbonDepth(bg->getContentSize());
        std::vector<Node*> ws;
        widgetsIn(root, ws);
        // The background lies under the whole dialog, so left in the list it would overlap the
        // other widgets and reach into its own title.
        std::erase(ws, bg);
        // Matches a pair in either order, because the order of the widgets comes from the tree and
        // not from the table.
        auto alternate = [&](const std::string& a, const std::string& b) {
            for (const auto& [x, y] : d.alternates)
                if ((x == a && y == b) || (x == b && y == a)) return true;
            return false;
        };
        for (size_t i = 0; i < ws.size(); ++i) {
            const Rect r = ws[i]->getWorldBoundingBox();
            // The corner button is excused from the title limit only; the overlap check below
            // still applies to it.
            if (ws[i]->getName() != d.corner) {
                EXPECT_LE(r.origin.y + r.size.height, titleBottom)
                    << d.file << ": \"" << ws[i]->getName() << "\" reaches into the title";
            }
            // Starting at i + 1 compares each pair once and never a widget with itself: four
            // widgets give six comparisons.
            for (size_t k = i + 1; k < ws.size(); ++k) {
                if (alternate(ws[i]->getName(), ws[k]->getName())) continue;
                EXPECT_FALSE(r.intersects(ws[k]->getWorldBoundingBox()))
                    << d.file << ": \"" << ws[i]->getName() << "\" overlaps \"" << ws[k]->getName() << "\"";
            }
        }
    }
}

// The video offers say what watching gives, between the title and their buttons.
TEST(ElsfkLayouts, VideoOffersExplainWhatTheyGive) {
    Log::setEcho(false);
    FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    // The button named here sets the lower limit for the text. The upper limit, the title, is the
    // business of the dialog test above, which loads these same three files.
    const struct {
        const char* file;
        const char* bg;
        const char* text;
        const char* button;  // the highest button under the text
    } offers[] = {
        {"elsPopup/overNode.csb", "revive_bg", "revive_tips", "revive"},
        {"newPopup/backNode.csb", "offer_bg", "back_tips", "lingqu"},
        {"newPopup/stepNode.csb", "offer_bg", "step_tips", "lingqu"},
    };
    for (const auto& o : offers) {
        RefPtr<Node> root = LayoutLoader::createNode(o.file);
        ASSERT_NE(root, nullptr) << o.file;
        // dynamic_cast turns a null pointer into null, so the one assertion below catches both a
        // missing node and a node that is not a text.
        auto* text = dynamic_cast<Text*>(UIUtils::seekNodeByName(root.get(), o.text));
        ASSERT_NE(text, nullptr) << o.file << " has no \"" << o.text << "\"";
        EXPECT_FALSE(text->getString().empty()) << o.file;
        const Rect t = text->getWorldBoundingBox();
        const Rect bg = UIUtils::seekNodeByName(root.get(), o.bg)->getWorldBoundingBox();
        const Rect b = UIUtils::seekNodeByName(root.get(), o.button)->getWorldBoundingBox();
        // The text must lie within the left and right edges of the background; touching an edge is
        // allowed.
        EXPECT_GE(t.origin.x, bg.origin.x) << o.file;
        EXPECT_LE(t.origin.x + t.size.width, bg.origin.x + bg.size.width) << o.file;
        // Compares the bottom of the text with the top of the button, and they may not touch. For
        // a button at y 80 with height 60 the text has to start above 140.
        EXPECT_GT(t.origin.y, b.origin.y + b.size.height) << o.file << ": the text sits above the button";
        EXPECT_GT(t.size.height, 30) << o.file;
    }
}

}  // namespace
