// The bridge over a real Java VM: every outgoing call reaches its Java method; the entry points work.
#include <dlfcn.h>
#include <jni.h>

#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "hall/PlatformBridge.h"
#include "hall/jni/JniHost.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

namespace {
// Set once by the environment below, before the first test runs, and then shared by the whole
// process.
JavaVM* g_vm = nullptr;

// Asks JniHost each time instead of keeping the pointer from JNI_CreateJavaVM, as a JNIEnv is
// valid only on its own thread.
JNIEnv* env() {
    return JniHost::env();
}

// With no Java method on the stack, FindClass uses the system class loader, so the class is found
// through the class path given when the VM is created.
jclass probe() {
    return env()->FindClass("com/tavelo/BridgeProbe");
}

// Calls a static method without arguments or result. The ASSERT ends only this helper, not the
// test that called it.
void callProbe(const char* method) {
    jclass c = probe();
    env()->CallStaticVoidMethod(c, env()->GetStaticMethodID(c, method, "()V"));
    ASSERT_FALSE(env()->ExceptionCheck());
}

// Returns the calls the Java side has recorded and leaves its record empty. The text is copied
// before the characters are released. JNI hands out modified UTF-8, which equals plain UTF-8 for
// the characters used here, so literals can be compared directly.
std::string takeCalls() {
    jclass c = probe();
    auto s = static_cast<jstring>(
        env()->CallStaticObjectMethod(c, env()->GetStaticMethodID(c, "takeCalls", "()Ljava/lang/String;")));
    const char* chars = env()->GetStringUTFChars(s, nullptr);
    std::string out = chars;
    env()->ReleaseStringUTFChars(s, chars);
    return out;
}

// One VM for the whole process; the core library is loaded by Java as an application would.
class JavaVmEnvironment : public ::testing::Environment {
  public:
    // The order is fixed: the VM must exist before JniHost can be given it, and the probe class
    // must be found before Java can load the core library through it. Each step asserts, since the
    // later ones would use a null pointer or run with an exception pending.
    void SetUp() override {
        std::string cp = std::string("-Djava.class.path=") + PH_JAVA_CLASSES;
        JavaVMOption opts[2];
        // The option points into cp, which therefore has to live until JNI_CreateJavaVM has
        // returned.
        opts[0].optionString = cp.data();
        // Reduces the VM's use of operating system signals, leaving them to the test process. The
        // cast is needed because optionString is not const.
        opts[1].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = opts;
        JNIEnv* e = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&e), &args), JNI_OK);
        JniHost::setJavaVM(g_vm);
        jclass c = e->FindClass("com/tavelo/BridgeProbe");
        ASSERT_TRUE(c);
        jstring path = e->NewStringUTF(PH_CORE_LIBRARY);
        e->CallStaticVoidMethod(c, e->GetStaticMethodID(c, "load", "(Ljava/lang/String;)V"), path);
        ASSERT_FALSE(e->ExceptionCheck());
    }
};
// Registered during static initialisation, before the tests are run. GoogleTest takes ownership of
// the object, so it must not be deleted here.
const auto* const kVm = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

class JniTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        setBridgeHost(&JniHost::getInstance());  // JNI_OnLoad did this; tests elsewhere may change it
        // Discards whatever earlier tests or the base set-up made Java record, so that a test sees
        // only its own calls.
        takeCalls();
    }
};
}  // namespace

TEST_F(JniTest, LoadingByJavaInstallsTheJniHost) {
    EXPECT_EQ(bridgeHost(), &JniHost::getInstance());
}

TEST_F(JniTest, EveryOutgoingCallReachesItsMethodWithItsArgumentsAndResult) {
    EXPECT_TRUE(xIsNetworkOk());
    xDoVibrate(300);
    EXPECT_EQ(xGetVersion(), "9.8.7");
    EXPECT_EQ(xGetVersionCode(), 42);
    EXPECT_EQ(xGetGameId(), 7);
    EXPECT_EQ(xGetGameStoreType(), 3);
    EXPECT_EQ(xGetHallType(), 5);
    EXPECT_EQ(xGetVideoPicType(), 2);
    // The letter outside ASCII takes two bytes, so a result converted byte by byte would not
    // match. The clipboard text below checks the other direction.
    EXPECT_EQ(xGetImei(), "imei-ä1");
    xDoDial("12345");
    xCopyToClipboard("关卡 3");
    xLogin();
    xGetNotice();
    xPressBack();
    EXPECT_EQ(xGetGameExitType(), 4);
    // The 17 is dropped on the way: the record below shows showInsertStatic() with no argument.
    xGetInsert(17);
    xGetNative();
    xGetNativeHall();
    xGetVideo();
    xGetSplash();
    xGetBanner();
    xCloseBanner();
    // One comparison of the whole record checks the order, the arguments and that each method was
    // reached exactly once.
    EXPECT_EQ(
        takeCalls(),
        "isNetWorkOK()\ndoVibrate(300)\ngetGameVer()\ngetGameVerCode()\ngetGameId()\ngetGameStoreType()\n"
        "getModuleFlag()\ngetVideoPicType()\ngetImei()\ndial(12345)\ncopyToClipboard(关卡 3)\nlogin()\n"
        "getNotice()\nonPressBack()\ngetExitType()\nshowInsertStatic()\nshowNativeStatic()\n"
        "showNativeStaticHall()\nshowVideoStatic()\nshowSplashStatic()\nshowBannerStatic()\n"
        "closeBannerStatic()");
    EXPECT_TRUE(Log::take().empty());
}

TEST_F(JniTest, ConfigAddressNeverAsksJava) {
    EXPECT_EQ(xGetConfigIp(), "");
    EXPECT_EQ(xGetConfigPort(), -1);
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(JniTest, WiderMembersPassArgumentsInOrderAndStringsComeBack) {
    call_java_param_str_str_str_int("com/tavelo/AppHandler", "fourArgs", "a", "b", "c", 9);
    EXPECT_EQ(takeCalls(), "fourArgs(a,b,c,9)");
    EXPECT_EQ(call_java_param_str_return_str("com/tavelo/AppHandler", "echo", "hi"), "echo:hi");
}

TEST_F(JniTest, AMissingMethodOrClassLogsTheMembersTextAndGivesTheFailureResult) {
    call_java("com/tavelo/AppHandler", "noSuchMethod");
    EXPECT_EQ(call_java_return_int("com/tavelo/AppHandler", "getGameVer"), 0);  // wrong signature
    // A missing class is reported with the same text as a missing method, and only the method is
    // named.
    EXPECT_FALSE(call_java_return_bool("com/tavelo/NoSuchClass", "isNetWorkOK"));
    EXPECT_EQ(call_java_return_str("com/tavelo/AppHandler", "missing"), "");
    call_java_param_str("com/tavelo/AppHandler", "missing", "x");
    // Five failures in a row also show that none leaves a Java exception pending that would spoil
    // the next call.
    auto lines = Log::take();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"call_java can not call function:noSuchMethod",
                                        "call_java_return_int can not call function:getGameVer",
                                        "call_java_return_bool can not call function:isNetWorkOK",
                                        "call_java_return_str can not call function:missing",
                                        "call_java_interface_with_str can not call function:missing"}));
}

TEST_F(JniTest, QuietEntryPointsChangeNothingAndUserInfoIsLogged) {
    start(Scene::create());
    callProbe("callQuietEntries");
    // The id has thirteen digits, more than 32 bits can hold, so narrowing it on the way would
    // change this line. The other entries must log nothing.
    EXPECT_EQ(Log::take(), (std::vector<std::string>{"###UserID:1234567890123"}));
    EXPECT_FALSE(SceneDirector::getInstance().hasEnded());
}

TEST_F(JniTest, ExitGameFromJavaEndsARunningMainLoop) {
    Scene* s = start(Scene::create());
    // The request arrives from inside a scheduled callback, so the loop is asked to end while it
    // is in the middle of a frame.
    s->scheduleOnce([](float) { callProbe("requestExit"); }, 0.5f, "exit");
    int frames = 0;
    auto& d = SceneDirector::getInstance();
    // The limit of 600 frames, ten seconds of game time, keeps a lost exit request from hanging
    // the test.
    while (!d.hasEnded() && frames < 600) {
        d.mainLoop(1.0f / 60);
        ++frames;
    }
    EXPECT_TRUE(d.hasEnded());
    // 0.5 seconds at 60 frames a second is 30 frames. Ending one frame after the callback would
    // give 31.
    EXPECT_EQ(frames, 30);
}
