package android.app;

import android.content.ContentResolver;
import android.content.Context;
import android.content.Intent;
import android.content.res.AssetManager;
import android.media.AudioManager;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;
import android.view.Window;
import android.window.OnBackInvokedDispatcher;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

// An activity as the framework runs it, without the framework: the life-cycle methods must call
// through to these (TestAccess checks, as the framework does), and what the activity asks for is
// kept for the test to read through TestAccess.
//
// Back, left to these defaults, ends the activity: Activity.onKeyDown tracks the key and
// Activity.onKeyUp then calls onBackPressed, which finishes. From Android 13 (API 33) an app that
// opts in gets Back through its OnBackInvokedDispatcher instead (TestAccess.pressBack).
public class Activity extends Context {
    private final AssetManager assets = android.content.res.TestAccess.newAssetManager();
    private final ContentResolver resolver = new ContentResolver() {};
    final AudioManager audio = android.media.TestAccess.newAudioManager();
    final OnBackInvokedDispatcher backDispatcher = new OnBackInvokedDispatcher();
    Window window;
    int requestedOrientation = -1;  // SCREEN_ORIENTATION_UNSPECIFIED
    View contentView;
    boolean finished, removedTask, destroyed;
    boolean calledSuper;
    File filesDir = new File(System.getProperty("java.io.tmpdir"));
    File cacheDir = new File(System.getProperty("java.io.tmpdir"));
    final List<Intent> started = new ArrayList<>();

    protected void onCreate(Bundle savedInstanceState) { calledSuper = true; }
    protected void onPause() { calledSuper = true; }
    protected void onResume() { calledSuper = true; }
    protected void onDestroy() { calledSuper = true; }
    public void onWindowFocusChanged(boolean hasFocus) {}
    public boolean onKeyDown(int keyCode, KeyEvent event) { return keyCode == KeyEvent.KEYCODE_BACK; }
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return false;
        onBackPressed();
        return true;
    }
    public void onBackPressed() { finish(); }
    public void setRequestedOrientation(int requestedOrientation) { this.requestedOrientation = requestedOrientation; }
    public void setContentView(View view) { contentView = view; }
    public void finish() { finished = true; }
    public void finishAndRemoveTask() {
        finished = true;
        removedTask = true;
    }
    public boolean isFinishing() { return finished; }
    public boolean isDestroyed() { return destroyed; }

    public Window getWindow() {
        if (window == null) window = android.view.TestAccess.newWindow(new View(this));
        return window;
    }

    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() {
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.TIRAMISU)
            throw new NoSuchMethodError("android.app.Activity.getOnBackInvokedDispatcher (API 33) on API " + Build.VERSION.SDK_INT);
        return backDispatcher;
    }

    // On the user-interface thread the action runs at once; from any other it is posted there.
    public final void runOnUiThread(Runnable action) {
        if (Thread.currentThread() == TestAccess.uiThread) action.run();
        else TestAccess.post(action);
    }

    @Override public AssetManager getAssets() { return assets; }
    @Override public File getFilesDir() { return filesDir; }
    @Override public File getCacheDir() { return cacheDir; }
    @Override public String getPackageName() { return "com.studio.princecare"; }
    @Override public ContentResolver getContentResolver() { return resolver; }
    @Override public Object getSystemService(String name) { return AUDIO_SERVICE.equals(name) ? audio : null; }
    @Override public void startActivity(Intent intent) {
        if (Thread.currentThread() != TestAccess.uiThread) throw new IllegalStateException("startActivity off the UI thread");
        started.add(intent);
    }
}
