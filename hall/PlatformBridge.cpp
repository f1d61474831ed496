// The outgoing bridge: the call family over the host in use, and the x… operations.
#include "hall/PlatformBridge.h"

#include <utility>

#include "engine/Log.h"

namespace ph {
namespace {
// Carries calls from the game to the platform through a replaceable host. Each x operation first
// records its name and arguments, then most go on to a call_java function, which adds the JNI
// signature and asks the host. With no host, or when the host reports failure, a line is logged
// and value calls return a neutral default. The host pointer and the call record are process-wide
// and have no locking.
BridgeHost* g_host = nullptr;
// A local static, so the list exists as soon as the first call is recorded.
std::vector<BridgeCall>& calls() {
    static std::vector<BridgeCall> c;
    return c;
}
// Keeps the record bounded: once it holds 10000 calls, the oldest 5000 are dropped before the new
// one is added, leaving 5001. Dropping half at a time keeps the costly erase at the front rare.
void record(const char* name, std::vector<BridgeArg> args = {}) {
    constexpr size_t kMax = 10000;
    auto& c = calls();
    if (c.size() >= kMax) c.erase(c.begin(), c.begin() + kMax / 2);
    c.push_back({name, std::move(args)});
}
using Args = std::vector<BridgeArg>;

// Shared path of the calls without a result. The null test comes first, so a missing host ends in
// the same log line as a failed call; member is only the name shown there.
void callVoid(const char* member, const std::string& cls, const std::string& method, const char* sig,
              Args args) {
    if (!g_host || !g_host->callVoid(cls, method, sig, args))
        log("%s can not call function:%s", member, method.c_str());
}
}  // namespace

// Only the pointer is stored, so the host must outlive its use here. Null means no host, and calls
// then fail with a log line.
void setBridgeHost(BridgeHost* host) {
    g_host = host;
}
BridgeHost* bridgeHost() {
    return g_host;
}
// Hands the record over and leaves an empty one, so each recorded call is returned once.
std::vector<BridgeCall> takeBridgeCalls() {
    return std::exchange(calls(), {});
}

void call_java(const std::string& cls, const std::string& method) {
    callVoid("call_java", cls, method, "()V", {});
}

// The host reports success through its return value and the answer through out. On failure the
// result is false whatever out holds, so a caller cannot tell a failed call from a real false.
bool call_java_return_bool(const std::string& cls, const std::string& method) {
    bool out = false;
    if (!g_host || !g_host->callBool(cls, method, "()Z", {}, out)) {
        log("call_java_return_bool can not call function:%s", method.c_str());
        return false;
    }
    return out;
}

// Failure gives 0, which a caller cannot tell from a real 0.
int call_java_return_int(const std::string& cls, const std::string& method) {
    int out = 0;
    if (!g_host || !g_host->callInt(cls, method, "()I", {}, out)) {
        log("call_java_return_int can not call function:%s", method.c_str());
        return 0;
    }
    return out;
}

// Failure gives an empty string, the same as an empty answer.
std::string call_java_return_str(const std::string& cls, const std::string& method) {
    std::string out;
    if (!g_host || !g_host->callString(cls, method, "()Ljava/lang/String;", {}, out)) {
        log("call_java_return_str can not call function:%s", method.c_str());
        return "";
    }
    return out;
}

// Its failures are logged under the name call_java_interface_with_str, so look for that in the
// log.
void call_java_param_str(const std::string& cls, const std::string& method, const std::string& a) {
    callVoid("call_java_interface_with_str", cls, method, "(Ljava/lang/String;)V", {BridgeArg::of(a)});
}
void call_java_param_int(const std::string& cls, const std::string& method, int a) {
    callVoid("call_java_param_int", cls, method, "(I)V", {BridgeArg::of(a)});
}
void call_java_param_int_str(const std::string& cls, const std::string& method, int a, const std::string& b) {
    callVoid("call_java_param_int_str", cls, method, "(ILjava/lang/String;)V",
             {BridgeArg::of(a), BridgeArg::of(b)});
}
void call_java_param_str_str(const std::string& cls, const std::string& method, const std::string& a,
                             const std::string& b) {
    callVoid("call_java_param_str_str", cls, method, "(Ljava/lang/String;Ljava/lang/String;)V",
             {BridgeArg::of(a), BridgeArg::of(b)});
}
void call_java_param_str_str_str(const std::string& cls, const std::string& method, const std::string& a,
                                 const std::string& b, const std::string& c) {
    callVoid("call_java_param_str_str_str", cls, method,
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
             {BridgeArg::of(a), BridgeArg::of(b), BridgeArg::of(c)});
}
void call_java_param_str_str_int(const std::string& cls, const std::string& method, const std::string& a,
                                 const std::string& b, int c) {
    callVoid("call_java_param_str_str_int", cls, method, "(Ljava/lang/String;Ljava/lang/String;I)V",
             {BridgeArg::of(a), BridgeArg::of(b), BridgeArg::of(c)});
}
void call_java_param_str_str_str_int(const std::string& cls, const std::string& method, const std::string& a,
                                     const std::string& b, const std::string& c, int d) {
    callVoid("call_java_param_str_str_str_int", cls, method,
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
             {BridgeArg::of(a), BridgeArg::of(b), BridgeArg::of(c), BridgeArg::of(d)});
}
void call_java_param_str_str_str_int_int(const std::string& cls, const std::string& method,
                                         const std::string& a, const std::string& b, const std::string& c,
                                         int d, int e) {
    callVoid("call_java_param_str_str_str_int_int", cls, method,
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V",
             {BridgeArg::of(a), BridgeArg::of(b), BridgeArg::of(c), BridgeArg::of(d), BridgeArg::of(e)});
}
// Overload with a third int, chosen by argument count alone. It logs the same name as the one
// above, so the log does not tell them apart.
void call_java_param_str_str_str_int_int(const std::string& cls, const std::string& method,
                                         const std::string& a, const std::string& b, const std::string& c,
                                         int d, int e, int f) {
    callVoid("call_java_param_str_str_str_int_int", cls, method,
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;III)V",
             {BridgeArg::of(a), BridgeArg::of(b), BridgeArg::of(c), BridgeArg::of(d), BridgeArg::of(e),
              BridgeArg::of(f)});
}
// Takes an argument and returns a string, so it asks the host directly instead of going through
// callVoid. Failure gives an empty string.
std::string call_java_param_int_return_str(const std::string& cls, const std::string& method, int a) {
    std::string out;
    if (!g_host || !g_host->callString(cls, method, "(I)Ljava/lang/String;", {BridgeArg::of(a)}, out)) {
        log("call_java_param_int_return_str can not call function:%s", method.c_str());
        return "";
    }
    return out;
}
std::string call_java_param_str_return_str(const std::string& cls, const std::string& method,
                                           const std::string& a) {
    std::string out;
    if (!g_host ||
        !g_host->callString(cls, method, "(Ljava/lang/String;)Ljava/lang/String;", {BridgeArg::of(a)}, out)) {
        log("call_java_param_str_return_str can not call function:%s", method.c_str());
        return "";
    }
    return out;
}

}  // namespace ph

namespace {
// Class names use slashes, the form JNI expects in place of dots.
const char* const kApp = "com/tavelo/AppHandler";
const char* const kAds = "com/tavelo/AdManager";
const char* const kSdk = "com/tavelo/PlatformSDK";
using ph::BridgeArg;
using ph::record;
}  // namespace

// Recorded before the host is asked, so the call shows in the record even if it fails. Failure
// reads as no network, since the bool default is false.
bool xIsNetworkOk() {
    record("xIsNetworkOk");
    return ph::call_java_return_bool(kApp, "isNetWorkOK");
}
void xDoVibrate(int ms) {
    record("xDoVibrate", {BridgeArg::of(ms)});
    ph::call_java_param_int(kApp, "doVibrate", ms);
}
// Never asks the host: the call is recorded and the answer is a fixed empty string.
std::string xGetConfigIp() {
    record("xGetConfigIp");
    return "";
}
// Also fixed, with -1 as the port; only the record shows that it was called.
int xGetConfigPort() {
    record("xGetConfigPort");
    return -1;
}
std::string xGetVersion() {
    record("xGetVersion");
    return ph::call_java_return_str(kApp, "getGameVer");
}
// A failed call gives 0 here, as in the other int getters that go through call_java_return_int.
int xGetVersionCode() {
    record("xGetVersionCode");
    return ph::call_java_return_int(kApp, "getGameVerCode");
}
int xGetGameId() {
    record("xGetGameId");
    return ph::call_java_return_int(kApp, "getGameId");
}
int xGetGameStoreType() {
    record("xGetGameStoreType");
    return ph::call_java_return_int(kApp, "getGameStoreType");
}
// The platform method behind this is getModuleFlag, so the names differ on the two sides.
int xGetHallType() {
    record("xGetHallType");
    return ph::call_java_return_int(kApp, "getModuleFlag");
}
int xGetVideoPicType() {
    record("xGetVideoPicType");
    return ph::call_java_return_int(kApp, "getVideoPicType");
}
std::string xGetImei() {
    record("xGetImei");
    return ph::call_java_return_str(kApp, "getImei");
}
void xDoDial(const std::string& number) {
    record("xDoDial", {BridgeArg::of(number)});
    ph::call_java_param_str(kApp, "dial", number);
}
// The whole text goes into the record too, and stays there until it is taken or dropped.
void xCopyToClipboard(const std::string& text) {
    record("xCopyToClipboard", {BridgeArg::of(text)});
    ph::call_java_param_str(kApp, "copyToClipboard", text);
}
// The one operation that goes to the kSdk class. It returns nothing, so the outcome of the login
// is not known here.
void xLogin() {
    record("xLogin");
    ph::call_java(kSdk, "login");
}
void xGetNotice() {
    record("xGetNotice");
    ph::call_java(kApp, "getNotice");
}
// The hall calls this when the back or escape key is released; what happens next is up to the
// platform.
void xPressBack() {
    record("xPressBack");
    ph::call_java(kApp, "onPressBack");
}
int xGetGameExitType() {
    record("xGetGameExitType");
    return ph::call_java_return_int(kApp, "getExitType");
}
// The argument is recorded but not passed on, as the platform method is called without parameters.
void xGetInsert(int ignored) {
    record("xGetInsert", {BridgeArg::of(ignored)});
    ph::call_java(kAds, "showInsertStatic");
}
void xGetNative() {
    record("xGetNative");
    ph::call_java(kAds, "showNativeStatic");
}
// Differs from xGetNative only in the platform method it names.
void xGetNativeHall() {
    record("xGetNativeHall");
    ph::call_java(kAds, "showNativeStaticHall");
}
// Only asks for the video; the void call brings back no word on whether it was shown or watched.
void xGetVideo() {
    record("xGetVideo");
    ph::call_java(kAds, "showVideoStatic");
}
void xGetSplash() {
    record("xGetSplash");
    ph::call_java(kAds, "showSplashStatic");
}
void xGetBanner() {
    record("xGetBanner");
    ph::call_java(kAds, "showBannerStatic");
}
void xCloseBanner() {
    record("xCloseBanner");
    ph::call_java(kAds, "closeBannerStatic");
}
