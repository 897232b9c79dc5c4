package com.studio.princecare;

// Stands in for the game's host activity on a desktop Java VM: the static methods the game calls,
// the native methods the host calls, and counters the tests read back. It has no "moreApps" on
// purpose, so that a call the host cannot answer really finds no method.
//
// The life-cycle methods call the game's native methods in the order the device's activity and
// its GLSurfaceView do, but all on the calling thread, which stands in for the GL thread (the
// caller makes a GL context current on it first).
public final class AppActivity {
    public static int exitDialogCalls = 0;
    public static int shareDialogCalls = 0;
    public static String lastCallerThread = "";

    // Android's KeyEvent.KEYCODE_BACK.
    public static final int KEYCODE_BACK = 4;

    private static int width, height;
    private static String writableDirectory = "";

    public static void showExitDialog() {
        exitDialogCalls++;
        lastCallerThread = Thread.currentThread().getName();
    }

    public static void ShowShareDailog() {
        shareDialogCalls++;
        lastCallerThread = Thread.currentThread().getName();
    }

    public static void load(String libraryPath) { System.load(libraryPath); }

    public static void announceBanner(String adUnit) { BannerAdLoaded(adUnit); }

    // The host may announce a banner from any of its threads.
    public static void announceBannerFromAnotherThread(String adUnit) throws InterruptedException {
        Thread thread = new Thread(() -> BannerAdLoaded(adUnit), "banner-thread");
        thread.start();
        thread.join();
    }

    // onCreate, onResume and the first surface: the resume's queued foreground call runs on the
    // GL thread before the surface exists, then the renderer's surface callbacks follow.
    public static void create(String assetFolder, String writable, int viewWidth, int viewHeight) {
        width = viewWidth;
        height = viewHeight;
        writableDirectory = writable;
        nativeSetAssetFolder(assetFolder);
        nativeEnterForeground();
        nativeSurfaceCreated();
        nativeSurfaceChanged(width, height, writableDirectory);
    }

    // onPause: the background call is queued before the view pauses its GL thread.
    public static void pause() { nativeEnterBackground(); }

    // onResume: the view's GL thread runs the queued foreground call, then the surface comes
    // back (the context was kept) with the view's size.
    public static void resume() {
        nativeEnterForeground();
        nativeSurfaceChanged(width, height, writableDirectory);
    }

    // A rotation or resize of the view.
    public static void resize(int viewWidth, int viewHeight) {
        width = viewWidth;
        height = viewHeight;
        nativeSurfaceChanged(width, height, writableDirectory);
    }

    // The renderer's onDrawFrame, `frames` times, `pauseMillis` apart.
    public static void drawFrames(int frames, int pauseMillis) throws InterruptedException {
        for (int i = 0; i < frames; i++) {
            nativeDrawFrame();
            if (pauseMillis > 0) Thread.sleep(pauseMillis);
        }
    }

    // A finger down and up at (x, y) in view pixels, as the touch listener queues it.
    public static void tap(float x, float y) {
        nativeTouchBegan(0, x, y);
        nativeTouchEnded(0, x, y);
    }

    public static void touchBegan(int id, float x, float y) { nativeTouchBegan(id, x, y); }
    public static void touchMoved(int id, float x, float y) { nativeTouchMoved(id, x, y); }
    public static void touchEnded(int id, float x, float y) { nativeTouchEnded(id, x, y); }
    public static void touchCancelled(int id, float x, float y) { nativeTouchCancelled(id, x, y); }

    // onKeyUp for the Back key.
    public static void pressBack() { nativeKeyReleased(KEYCODE_BACK); }

    // The audio focus gained or lost, as the activity's focus listener (or its request on
    // resume) reports it.
    public static void audioFocus(boolean has) { nativeAudioFocusChanged(has); }

    public static String state() { return nativeDescribeState(); }

    // Implemented by the game's library, which `load` brings in.
    public static native void BannerAdLoaded(String adUnit);
    private static native void nativeSetAssetFolder(String folder);
    private static native void nativeSurfaceCreated();
    private static native void nativeSurfaceChanged(int width, int height, String writableDirectory);
    private static native void nativeDrawFrame();
    private static native void nativeTouchBegan(int pointerId, float x, float y);
    private static native void nativeTouchMoved(int pointerId, float x, float y);
    private static native void nativeTouchEnded(int pointerId, float x, float y);
    private static native void nativeTouchCancelled(int pointerId, float x, float y);
    private static native void nativeKeyReleased(int keyCode);
    private static native void nativeEnterBackground();
    private static native void nativeEnterForeground();
    private static native void nativeAudioFocusChanged(boolean hasFocus);
    private static native String nativeDescribeState();
}
