// The driver's JSON dumps.
#include "app/Dump.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/AudioPlayer.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "hall/PlatformBridge.h"

namespace ph {
namespace {
// Turns the state of the running program into JSON for the driver, and finds nodes by name for its
// press and tree commands. dumpTree writes one node and calls itself for the children, with
// coordinates rounded to hundredths (12.346 becomes 12.35). ScreensSeen gathers class names over
// many look() calls, walking visible children and keeping each name once. The other dumps copy the
// records of the audio player, bridge, settings and log into objects or arrays.
Json round2(float v) {
    return Json(std::round(static_cast<double>(v) * 100) / 100);
}

// Children below zero are drawn before their parent, the others after it, each with its whole
// subtree: with children at -1, 0 and 5 the order is -1, parent, 0, 5. This needs sortedChildren
// in rising z order.
void drawOrder(Node* n, std::vector<Node*>& out) {
    auto kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) drawOrder(kids[i], out);
    out.push_back(n);
    for (; i < kids.size(); ++i) drawOrder(kids[i], out);
}

// The node's class with its namespace ("tzfe::GameScene_1"): several games name their screens alike.
const std::string& className(const Node* n) {
    // Names are kept per dynamic type, so each class is demangled once. The returned reference
    // stays valid as the map grows, because unordered_map does not move its elements.
    static std::unordered_map<std::type_index, std::string> names;
    std::type_index t(typeid(*n));
    auto it = names.find(t);
    if (it != names.end()) return it->second;
    int status = 0;
    char* plain = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : n->typeName();
    // __cxa_demangle allocates the text with malloc, so it is freed here after the copy; free
    // accepts the null of a failed call.
    std::free(plain);
    if (name.rfind("ph::", 0) == 0) name.erase(0, 4);
    return names.emplace(t, name).first->second;
}

// A linear search instead of a set, which keeps the order in which the names were first seen.
void note(std::vector<std::string>& seen, const Node* n) {
    const std::string& name = className(n);
    if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
}

void lookForLayers(const Node* n, std::vector<std::string>& seen) {
    for (const Node* c : n->getChildren()) {
        // A hidden node hides its whole subtree, so nothing below it is looked at. A visible node
        // that is no layer is still searched for layers inside it.
        if (!c->isVisible()) continue;
        if (dynamic_cast<const Layer*>(c)) note(seen, c);
        lookForLayers(c, seen);
    }
}

Json strings(const std::vector<std::string>& v) {
    Json a = Json::array();
    for (const auto& s : v) a.push(s);
    return a;
}

const char* stateName(AudioPlayer::MusicState s) {
    switch (s) {
        case AudioPlayer::MusicState::Playing:
            return "playing";
        case AudioPlayer::MusicState::Paused:
            return "paused";
        case AudioPlayer::MusicState::Stopped:
            break;
    }
    return "stopped";
}
}  // namespace

void ScreensSeen::clear() {
    screens_.clear();
    layers_.clear();
}

// Adds to the lists without clearing them; a null scene adds nothing. The search for layers starts
// at the children of c, so the screen itself is not listed as its own layer.
void ScreensSeen::look(const Node* scene) {
    if (!scene) return;
    for (const Node* c : scene->getChildren()) {
        if (!c->isVisible() || !dynamic_cast<const Layer*>(c)) continue;
        note(screens_, c);
        lookForLayers(c, layers_);
    }
}

Json ScreensSeen::json() const {
    Json o = Json::object();
    o.set("screens", strings(screens_));
    o.set("layers", strings(layers_));
    return o;
}

Json dumpTree(const Node* n) {
    Json o = Json::object();
    o.set("type", n->typeName());
    o.set("name", n->getName());
    o.set("tag", n->getTag());
    o.set("visible", n->isVisibleInTree());
    Affine w = n->getNodeToWorldTransform();
    // The anchor is a fraction of the size: 0.5, 0.5 in a 200 by 100 node is the point 100, 50,
    // which is then taken to world coordinates.
    Vec2 a(n->getAnchorPoint().x * n->getContentSize().width,
           n->getAnchorPoint().y * n->getContentSize().height);
    Vec2 p = w.apply(a);
    o.set("x", round2(p.x));
    o.set("y", round2(p.y));
    Rect b = n->getWorldBoundingBox();
    Json box = Json::array();
    box.push(round2(b.minX()));
    box.push(round2(b.minY()));
    box.push(round2(b.size.width));
    box.push(round2(b.size.height));
    o.set("box", box);
    o.set("z", n->getLocalZOrder());
    // Each class may add its own fields here, before the children are written.
    n->describe(o);
    Json kids = Json::array();
    for (Node* c : n->sortedChildren()) kids.push(dumpTree(c));
    o.set("children", kids);
    return o;
}

Json dumpAudio() {
    auto& a = AudioPlayer::getInstance();
    Json o = Json::object();
    Json m = Json::object();
    m.set("file", a.musicFile());
    m.set("loop", a.musicLoops());
    m.set("state", stateName(a.musicState()));
    o.set("music", m);
    Json ops = Json::array();
    for (auto& op : a.takeMusicOps()) {
        Json j = Json::object();
        j.set("op", op.op);
        j.set("file", op.file);
        j.set("loop", op.loop);
        ops.push(j);
    }
    o.set("music_ops", ops);
    Json fx = Json::array();
    for (auto& f : a.takeEffects()) fx.push(f);
    o.set("effects", fx);
    // Under a playing backend: whether there is one, and what it could not play.
    o.set("backend", a.hasBackend());
    Json refused = Json::array();
    for (auto& f : a.refused()) refused.push(f);
    o.set("refused", refused);
    return o;
}

Json dumpBridge() {
    Json out = Json::array();
    for (auto& c : takeBridgeCalls()) {
        Json j = Json::object();
        j.set("name", c.name);
        Json args = Json::array();
        for (auto& a : c.args) args.push(a.kind == BridgeArg::Kind::Int ? Json(a.i) : Json(a.s));
        j.set("args", args);
        out.push(j);
    }
    return out;
}

Json dumpSettings() {
    Json o = Json::object();
    for (auto& [k, v] : SettingsStore::getInstance().all()) o.set(k, v);
    return o;
}

Json dumpLog() {
    Json out = Json::array();
    for (auto& l : Log::take()) out.push(l);
    return out;
}

Node* findFrontmostVisible(Node* root, const std::string& name) {
    if (!root) return nullptr;
    std::vector<Node*> order;
    drawOrder(root, order);
    // Walks the drawing order backwards, so the first match is the one drawn last, on top of the
    // others.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->getName() == name && (*it)->isVisibleInTree()) return *it;
    return nullptr;
}

// The root itself can match, and visibility is not asked. Children are taken in stored order, not
// in drawing order.
Node* findFirst(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (auto& c : root->getChildren())
        if (Node* f = findFirst(c.get(), name)) return f;
    return nullptr;
}

}  // namespace ph
