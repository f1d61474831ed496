// The bridge without a Java side: each call logs its member's text with the method and gives a neutral value.
#include <functional>

#include "hall/PlatformBridge.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

TEST_F(EngineTest, WithoutJavaEveryCallLogsOneLineAndReturnsANeutralValue) {
    // With no host there is nothing to pass a call on to, so each one has to take its failure
    // path.
    setBridgeHost(nullptr);
    // Drops calls recorded earlier; otherwise the first case would find more than its own single
    // call.
    takeBridgeCalls();
    struct Case {
        const char* name;
        std::function<bool()> neutral;  // runs the call, true when its result is neutral
        const char* line;
    } cases[] = {
        {"xIsNetworkOk", [] { return !xIsNetworkOk(); },
         "call_java_return_bool can not call function:isNetWorkOK"},
        {"xDoVibrate",
         [] {
             // A call without a result has nothing to compare, so the lambda returns true and the
             // case rests on the log line and the recorded call. The argument does not appear in
             // the expected line, so its value is free.
             xDoVibrate(5);
             return true;
         },
         "call_java_param_int can not call function:doVibrate"},
        {"xGetVersion", [] { return xGetVersion().empty(); },
         "call_java_return_str can not call function:getGameVer"},
        {"xGetVersionCode", [] { return xGetVersionCode() == 0; },
         "call_java_return_int can not call function:getGameVerCode"},
        {"xGetGameId", [] { return xGetGameId() == 0; },
         "call_java_return_int can not call function:getGameId"},
        {"xGetGameStoreType", [] { return xGetGameStoreType() == 0; },
         "call_java_return_int can not call function:getGameStoreType"},
        {"xGetHallType", [] { return xGetHallType() == 0; },
         "call_java_return_int can not call function:getModuleFlag"},
        {"xGetVideoPicType", [] { return xGetVideoPicType() == 0; },
         "call_java_return_int can not call function:getVideoPicType"},
        {"xGetImei", [] { return xGetImei().empty(); }, "call_java_return_str can not call function:getImei"},
        {"xDoDial",
         [] {
             // The logged text is not the name of the C++ member: call_java_param_str reports
             // itself as call_java_interface_with_str. Log text and function name must not be
             // brought into line without changing these expectations.
             xDoDial("1");
             return true;
         },
         "call_java_interface_with_str can not call function:dial"},
        {"xCopyToClipboard",
         [] {
             xCopyToClipboard("t");
             return true;
         },
         "call_java_interface_with_str can not call function:copyToClipboard"},
        {"xLogin",
         [] {
             xLogin();
             return true;
         },
         "call_java can not call function:login"},
        {"xGetNotice",
         [] {
             xGetNotice();
             return true;
         },
         "call_java can not call function:getNotice"},
        {"xPressBack",
         [] {
             xPressBack();
             return true;
         },
         "call_java can not call function:onPressBack"},
        {"xGetGameExitType", [] { return xGetGameExitType() == 0; },
         "call_java_return_int can not call function:getExitType"},
        {"xGetInsert",
         [] {
             // The number is not passed on to Java. The expected line is that of call_java, the
             // member that takes no argument.
             xGetInsert(6);
             return true;
         },
         "call_java can not call function:showInsertStatic"},
        {"xGetNative",
         [] {
             xGetNative();
             return true;
         },
         "call_java can not call function:showNativeStatic"},
        {"xGetNativeHall",
         [] {
             // Differs from the case before it only in the Java method, so the method name in the
             // log line is what tells the two apart.
             xGetNativeHall();
             return true;
         },
         "call_java can not call function:showNativeStaticHall"},
        {"xGetVideo",
         [] {
             xGetVideo();
             return true;
         },
         "call_java can not call function:showVideoStatic"},
        {"xGetSplash",
         [] {
             xGetSplash();
             return true;
         },
         "call_java can not call function:showSplashStatic"},
        {"xGetBanner",
         [] {
             xGetBanner();
             return true;
         },
         "call_java can not call function:showBannerStatic"},
        {"xCloseBanner",
         [] {
             xCloseBanner();
             return true;
         },
         "call_java can not call function:closeBannerStatic"},
    };
    // The order inside the loop matters: the call runs first, then its log line and its record are
    // taken. Taking empties both lists, so each case starts clean and a second line or record from
    // one call is caught in that case.
    for (auto& c : cases) {
        EXPECT_TRUE(c.neutral()) << c.name;
        // Comparing the whole list, not just its first line, also fails when a call logs nothing
        // or logs twice.
        EXPECT_EQ(Log::take(), std::vector<std::string>{c.line}) << c.name;
        auto calls = takeBridgeCalls();
        // Stops here if nothing was recorded, because calls[0] below would then read past the end.
        ASSERT_EQ(calls.size(), 1u) << c.name;
        // The record carries the name of the C++ function, while the log line above carries the
        // Java method, so the pair ties both ends of the mapping together.
        EXPECT_EQ(calls[0].name, c.name);
    }
    // These two give fixed answers without trying Java, so they log no failure even with no host.
    // The neutral port is -1, unlike the 0 of the other integer calls.
    EXPECT_EQ(xGetConfigIp(), "");
    EXPECT_EQ(xGetConfigPort(), -1);
    EXPECT_TRUE(Log::take().empty());
}
