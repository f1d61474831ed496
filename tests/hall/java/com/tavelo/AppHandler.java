// Stand-in for the application's device and application queries.
package com.tavelo;

public final class AppHandler {
    private AppHandler() {}

    public static boolean isNetWorkOK() { BridgeProbe.record("isNetWorkOK()"); return true; }
    public static void doVibrate(int ms) { BridgeProbe.record("doVibrate(" + ms + ")"); }
    public static String getGameVer() { BridgeProbe.record("getGameVer()"); return "9.8.7"; }
    public static int getGameVerCode() { BridgeProbe.record("getGameVerCode()"); return 42; }
    public static int getGameId() { BridgeProbe.record("getGameId()"); return 7; }
    public static int getGameStoreType() { BridgeProbe.record("getGameStoreType()"); return 3; }
    public static int getModuleFlag() { BridgeProbe.record("getModuleFlag()"); return 5; }
    public static int getVideoPicType() { BridgeProbe.record("getVideoPicType()"); return 2; }
    public static String getImei() { BridgeProbe.record("getImei()"); return "imei-ä1"; }
    public static void dial(String n) { BridgeProbe.record("dial(" + n + ")"); }
    public static void copyToClipboard(String t) { BridgeProbe.record("copyToClipboard(" + t + ")"); }
    public static void getNotice() { BridgeProbe.record("getNotice()"); }
    public static void onPressBack() { BridgeProbe.record("onPressBack()"); }
    public static int getExitType() { BridgeProbe.record("getExitType()"); return 4; }
    // Would be asked by a careless bridge; the config calls must never reach Java.
    public static String getConfigIp() { BridgeProbe.record("getConfigIp()"); return "10.0.0.1"; }
    public static int getConfigPort() { BridgeProbe.record("getConfigPort()"); return 8080; }
    // Argument order of the wider call members.
    public static void fourArgs(String a, String b, String c, int d) {
        BridgeProbe.record("fourArgs(" + a + "," + b + "," + c + "," + d + ")");
    }
    public static String echo(String s) { return "echo:" + s; }
}
