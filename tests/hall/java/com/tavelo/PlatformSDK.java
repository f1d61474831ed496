// Stand-in for the application's login.
package com.tavelo;

public final class PlatformSDK {
    private PlatformSDK() {}

    public static void login() { BridgeProbe.record("login()"); }
}
