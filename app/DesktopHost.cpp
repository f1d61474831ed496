// The desktop host of the bridge.
#include "app/DesktopHost.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "hall/HallScene.h"

namespace ph {

// Answers bridge calls by comparing class and method names; true means the call was matched, and a
// value goes back through out. A back press goes from callVoid to pressBack, which asks
// bareCollectionHall whether leaving is possible at all. The first such press stores the time in
// armedAt_ and adds the hint node; a second one in time ends the director. Both the stored time
// and the hint must still be there for that.
bool DesktopHost::callVoid(const std::string& cls, const std::string& method, const std::string&,
                           const std::vector<BridgeArg>&) {
    if (cls == "com/tavelo/AdManager") return true;
    if (cls == "com/tavelo/AppHandler" && method == "onPressBack") {
        pressBack();
        return true;
    }
    return false;
}

// Static and read-only: it looks just at the director and two levels of nodes. Without a running
// scene, or while another scene is due or in transition, the answer is false.
bool DesktopHost::bareCollectionHall() {
    auto& d = SceneDirector::getInstance();
    Scene* scene = d.getRunningScene();
    if (!scene || d.getNextScene() != scene || d.isInTransition()) return false;
    HallScene* hall = nullptr;
    for (auto& c : scene->getChildren()) {
        // The hint is let through by name, since otherwise the first press's own hint would count
        // as an overlay and disarm the second.
        if (auto* h = dynamic_cast<HallScene*>(c.get())) {
            hall = h;
        } else if (c->isVisible() && c->getName() != "leave_hint") {
            return false;
        }
    }
    if (!hall) return false;
    for (auto& c : hall->getChildren())
        if (c.get() != hall->getRootNode() && c->isVisible()) return false;  // an overlay hall or a dialog
    return true;
}

void DesktopHost::pressBack() {
    auto& d = SceneDirector::getInstance();
    if (!bareCollectionHall()) {
        // A press anywhere else disarms, so presses before and after an overlay never add up to a
        // pair.
        armedAt_ = -1;
        return;
    }
    double now = d.getTotalTime();
    // The hint marks the hall that was armed: a hall built since (after a game) arms afresh.
    bool sameHall = d.getRunningScene()->getChildByName("leave_hint") != nullptr;
    // Armed at 10.0, a press at 11.5 is 1.5 seconds later and ends the program. A late press falls
    // through and arms again as a first one.
    if (armedAt_ >= 0 && now - armedAt_ <= kSecondPressSeconds && sameHall) {
        d.end();
        return;
    }
    armedAt_ = now;
    log("desktop: press back again to leave");
    if (Scene* scene = d.getNextScene()) {
        auto hint = LayerColor::create(Color4B(0, 0, 0, 170), 300, 50);
        hint->setName("leave_hint");
        hint->setPosition(d.getVisibleSize().width / 2 - 150, 100);
        auto text = Label::createWithSystemFont("再按一次返回键退出", "", 26);
        text->setPosition(150, 25);
        hint->addChild(text);
        scene->addChild(hint, 10000);
        hint->runAction(
            Sequence::create(DelayTime::create(1.5f), FadeOut::create(0.5f), RemoveSelf::create(), nullptr));
    }
}

bool DesktopHost::callBool(const std::string& cls, const std::string& method, const std::string&,
                           const std::vector<BridgeArg>&, bool& out) {
    if (cls == "com/tavelo/AppHandler" && method == "isNetWorkOK") {
        out = false;
        return true;
    }
    return false;
}

bool DesktopHost::callInt(const std::string& cls, const std::string& method, const std::string&,
                          const std::vector<BridgeArg>&, int& out) {
    if (cls == "com/tavelo/AppHandler" && method == "getModuleFlag") {
        out = kHallType;
        return true;
    }
    return false;
}

bool DesktopHost::callString(const std::string& cls, const std::string& method, const std::string&,
                             const std::vector<BridgeArg>&, std::string& out) {
    if (cls == "com/tavelo/AppHandler" && method == "getGameVer") {
        out = "0.1.0";
        return true;
    }
    return false;
}

}  // namespace ph
