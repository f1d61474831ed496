// The driver's JSON dumps.
#include "app/Dump.h"

#include <cmath>

#include "engine/AudioPlayer.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "hall/PlatformBridge.h"

namespace ph {
namespace {
Json round2(float v) {
    return Json(std::round(static_cast<double>(v) * 100) / 100);
}

void drawOrder(Node* n, std::vector<Node*>& out) {
    auto kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) drawOrder(kids[i], out);
    out.push_back(n);
    for (; i < kids.size(); ++i) drawOrder(kids[i], out);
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

Json dumpTree(const Node* n) {
    Json o = Json::object();
    o.set("type", n->typeName());
    o.set("name", n->getName());
    o.set("tag", n->getTag());
    o.set("visible", n->isVisibleInTree());
    Affine w = n->getNodeToWorldTransform();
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
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->getName() == name && (*it)->isVisibleInTree()) return *it;
    return nullptr;
}

Node* findFirst(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (auto& c : root->getChildren())
        if (Node* f = findFirst(c.get(), name)) return f;
    return nullptr;
}

}  // namespace ph
