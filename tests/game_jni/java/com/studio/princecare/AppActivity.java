package com.studio.princecare;

// Stands in for the game's host activity on a desktop Java VM: the static methods the game calls,
// the native method the host calls, and counters the tests read back. It has no "moreApps" on
// purpose, so that a call the host cannot answer really finds no method.
public final class AppActivity {
    public static int exitDialogCalls = 0;
    public static int shareDialogCalls = 0;
    public static String lastCallerThread = "";

    public static void showExitDialog() {
        exitDialogCalls++;
        lastCallerThread = Thread.currentThread().getName();
    }

    public static void ShowShareDailog() {
        shareDialogCalls++;
        lastCallerThread = Thread.currentThread().getName();
    }

    // Implemented by the game's library, which `load` brings in.
    public static native void BannerAdLoaded(String adUnit);

    public static void load(String libraryPath) { System.load(libraryPath); }

    public static void announceBanner(String adUnit) { BannerAdLoaded(adUnit); }

    // The host may announce a banner from any of its threads.
    public static void announceBannerFromAnotherThread(String adUnit) throws InterruptedException {
        Thread thread = new Thread(() -> BannerAdLoaded(adUnit), "banner-thread");
        thread.start();
        thread.join();
    }
}
