// The Java side's entry points into the native library.
package com.tavelo.util;

public final class JNIHelper {
    private JNIHelper() {}

    public static native void setEntries();
    public static native void setUserInfo(long userId);
    public static native void onNetworkStateChanged(int state);
    public static native void onLoginCallBack(int code, String token);
    public static native void onVideoComplete(int result);
    public static native void exitGame();
    public static native void showNotice(String notice);
}
