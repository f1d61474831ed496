// The library's JNI face: the VM captured at load, and the seven entry points of the Java helper.
#include <jni.h>

#include "engine/Director.h"
#include "engine/Log.h"
#include "hall/jni/JniHost.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    ph::JniHost::setJavaVM(vm);
    ph::setBridgeHost(&ph::JniHost::getInstance());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_tavelo_util_JNIHelper_setEntries(JNIEnv*, jclass) {}

JNIEXPORT void JNICALL Java_com_tavelo_util_JNIHelper_setUserInfo(JNIEnv*, jclass, jlong userId) {
    ph::log("###UserID:%lld", static_cast<long long>(userId));
}

JNIEXPORT void JNICALL Java_com_tavelo_util_JNIHelper_onNetworkStateChanged(JNIEnv*, jclass, jint) {}

JNIEXPORT void JNICALL Java_com_tavelo_util_JNIHelper_onLoginCallBack(JNIEnv*, jclass, jint, jstring) {}

// Rewards are granted when the video is asked for, not here.
JNIEXPORT void JNICALL Java_com_tavelo_util_JNIHelper_onVideoComplete(JNIEnv*, jclass, jint) {}

JNIEXPORT void JNICALL Java_com_tavelo_util_JNIHelper_exitGame(JNIEnv*, jclass) {
    ph::SceneDirector::getInstance().end();
}

JNIEXPORT void JNICALL Java_com_tavelo_util_JNIHelper_showNotice(JNIEnv*, jclass, jstring) {}

}  // extern "C"
