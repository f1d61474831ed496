// The bridge to the application's own part: outgoing x… calls over a host, and their recording.
#pragma once

#include <string>
#include <vector>

namespace ph {

// One argument of a static Java call.
struct BridgeArg {
    enum class Kind { Int, String } kind;
    int i = 0;
    std::string s;
    static BridgeArg of(int v) { return {Kind::Int, v, {}}; }
    static BridgeArg of(std::string v) { return {Kind::String, 0, std::move(v)}; }
};

// What answers the calls: the Java VM, the desktop program, or nobody (the null host).
// Each call returns false when the class or method cannot be found.
class BridgeHost {
  public:
    virtual ~BridgeHost() = default;
    virtual bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                          const std::vector<BridgeArg>& args) = 0;
    virtual bool callBool(const std::string& cls, const std::string& method, const std::string& sig,
                          const std::vector<BridgeArg>& args, bool& out) = 0;
    virtual bool callInt(const std::string& cls, const std::string& method, const std::string& sig,
                         const std::vector<BridgeArg>& args, int& out) = 0;
    virtual bool callString(const std::string& cls, const std::string& method, const std::string& sig,
                            const std::vector<BridgeArg>& args, std::string& out) = 0;
};

// The host in use; null means the null host. Not owned.
void setBridgeHost(BridgeHost* host);
BridgeHost* bridgeHost();

// An outgoing call as the driver reports it.
struct BridgeCall {
    std::string name;
    std::vector<BridgeArg> args;
};
std::vector<BridgeCall> takeBridgeCalls();

// The generic call family.
void call_java(const std::string& cls, const std::string& method);
bool call_java_return_bool(const std::string& cls, const std::string& method);
int call_java_return_int(const std::string& cls, const std::string& method);
std::string call_java_return_str(const std::string& cls, const std::string& method);
void call_java_param_str(const std::string& cls, const std::string& method, const std::string& a);
void call_java_param_int(const std::string& cls, const std::string& method, int a);
void call_java_param_int_str(const std::string& cls, const std::string& method, int a, const std::string& b);
void call_java_param_str_str(const std::string& cls, const std::string& method, const std::string& a,
                             const std::string& b);
void call_java_param_str_str_str(const std::string& cls, const std::string& method, const std::string& a,
                                 const std::string& b, const std::string& c);
void call_java_param_str_str_int(const std::string& cls, const std::string& method, const std::string& a,
                                 const std::string& b, int c);
void call_java_param_str_str_str_int(const std::string& cls, const std::string& method, const std::string& a,
                                     const std::string& b, const std::string& c, int d);
void call_java_param_str_str_str_int_int(const std::string& cls, const std::string& method,
                                         const std::string& a, const std::string& b, const std::string& c,
                                         int d, int e);
void call_java_param_str_str_str_int_int(const std::string& cls, const std::string& method,
                                         const std::string& a, const std::string& b, const std::string& c,
                                         int d, int e, int f);
std::string call_java_param_int_return_str(const std::string& cls, const std::string& method, int a);
std::string call_java_param_str_return_str(const std::string& cls, const std::string& method,
                                           const std::string& a);

}  // namespace ph

// Outgoing operations, as the screens call them.
bool xIsNetworkOk();
void xDoVibrate(int ms);
std::string xGetConfigIp();
int xGetConfigPort();
std::string xGetVersion();
int xGetVersionCode();
int xGetGameId();
int xGetGameStoreType();
int xGetHallType();
int xGetVideoPicType();
std::string xGetImei();
void xDoDial(const std::string& number);
void xCopyToClipboard(const std::string& text);
void xLogin();
void xGetNotice();
void xPressBack();
int xGetGameExitType();
void xGetInsert(int ignored);
void xGetNative();
void xGetNativeHall();
void xGetVideo();
void xGetSplash();
void xGetBanner();
void xCloseBanner();
