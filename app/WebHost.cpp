// The browser host of the bridge.
#include "app/WebHost.h"

#include <emscripten/emscripten.h>

namespace ph {

// Writes each advertisement call to the browser console, numbers bare and strings quoted, as in
// ad: m(3, "top"). Every call, advertisement or not, then goes on to DesktopHost, whose answer is
// returned unchanged.
bool WebHost::callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                       const std::vector<BridgeArg>& args) {
    if (cls == "com/tavelo/AdManager") {
        std::string line = "ad: " + method + "(";
        for (size_t i = 0; i < args.size(); ++i) {
            if (i) line += ", ";
            line +=
                args[i].kind == BridgeArg::Kind::Int ? std::to_string(args[i].i) : "\"" + args[i].s + "\"";
        }
        emscripten_log(EM_LOG_CONSOLE, "%s)", line.c_str());
    }
    return DesktopHost::callVoid(cls, method, sig, args);
}

}  // namespace ph
