package enginetest;

// Stands in for the game's host activity in the JNI tests: static methods the native side calls,
// a native method the Java side calls, and counters the tests read back.
public final class HostActivity {
    public static int exitDialogCalls = 0;
    public static int shareDialogCalls = 0;
    public static int moreAppsCalls = 0;
    public static int nativeCallbacks = 0;
    public static String lastThreadName = "";

    public static void showExitDialog() {
        exitDialogCalls++;
        lastThreadName = Thread.currentThread().getName();
    }

    public static void ShowShareDailog() { shareDialogCalls++; }

    public static void moreApps() { moreAppsCalls++; }

    public static void fails() { throw new IllegalStateException("host refused"); }

    // Called by the native library from inside BannerAdLoaded.
    public static void nativeCallback() { nativeCallbacks++; }

    // Implemented in the test library that `load` brings in.
    public static native void BannerAdLoaded(String message);

    public static void load(String libraryPath) { System.load(libraryPath); }

    public static void announceBanner(String message) { BannerAdLoaded(message); }
}
