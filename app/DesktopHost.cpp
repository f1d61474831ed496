// The desktop host of the bridge.
#include "app/DesktopHost.h"

#include "engine/Director.h"

namespace ph {

bool DesktopHost::callVoid(const std::string& cls, const std::string& method, const std::string&,
                           const std::vector<BridgeArg>&) {
    if (cls == "com/tavelo/AdManager") return true;
    if (cls == "com/tavelo/AppHandler" && method == "onPressBack") {
        SceneDirector::getInstance().end();
        return true;
    }
    return false;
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
