// Test side of the bridge: records what the native code sends and calls the native entry points.
package com.tavelo;

import com.tavelo.util.JNIHelper;
import java.util.ArrayList;
import java.util.List;

public final class BridgeProbe {
    private static final List<String> calls = new ArrayList<>();

    private BridgeProbe() {}

    static synchronized void record(String call) {
        calls.add(call);
    }

    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static void load(String path) {
        System.load(path);
    }

    public static void callQuietEntries() {
        JNIHelper.setEntries();
        JNIHelper.setUserInfo(1234567890123L);
        JNIHelper.onNetworkStateChanged(1);
        JNIHelper.onLoginCallBack(0, "token");
        JNIHelper.onVideoComplete(1);
        JNIHelper.showNotice("notice");
    }

    public static void requestExit() {
        JNIHelper.exitGame();
    }
}
