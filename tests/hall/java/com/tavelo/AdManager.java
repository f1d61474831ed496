// Stand-in for the application's advertisements.
package com.tavelo;

public final class AdManager {
    private AdManager() {}

    public static void showInsertStatic() { BridgeProbe.record("showInsertStatic()"); }
    public static void showNativeStatic() { BridgeProbe.record("showNativeStatic()"); }
    public static void showNativeStaticHall() { BridgeProbe.record("showNativeStaticHall()"); }
    public static void showVideoStatic() { BridgeProbe.record("showVideoStatic()"); }
    public static void showSplashStatic() { BridgeProbe.record("showSplashStatic()"); }
    public static void showBannerStatic() { BridgeProbe.record("showBannerStatic()"); }
    public static void closeBannerStatic() { BridgeProbe.record("closeBannerStatic()"); }
}
