package android.app;

import android.content.ContentResolver;
import android.content.Context;
import android.content.Intent;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

// An activity as the framework runs it, without the framework: the life-cycle methods must call
// through to these (TestAccess checks, as the framework does), and what the activity asks for is
// kept for the test to read through TestAccess.
public class Activity extends Context {
    private final AssetManager assets = android.content.res.TestAccess.newAssetManager();
    private final ContentResolver resolver = new ContentResolver() {};
    int requestedOrientation = -1;  // SCREEN_ORIENTATION_UNSPECIFIED
    View contentView;
    boolean finished;
    boolean calledSuper;
    File filesDir = new File(System.getProperty("java.io.tmpdir"));
    final List<Intent> started = new ArrayList<>();

    protected void onCreate(Bundle savedInstanceState) { calledSuper = true; }
    protected void onPause() { calledSuper = true; }
    protected void onResume() { calledSuper = true; }
    protected void onDestroy() { calledSuper = true; }
    public boolean onKeyDown(int keyCode, KeyEvent event) { return false; }
    public boolean onKeyUp(int keyCode, KeyEvent event) { return false; }
    public void setRequestedOrientation(int requestedOrientation) { this.requestedOrientation = requestedOrientation; }
    public void setContentView(View view) { contentView = view; }
    public void finish() { finished = true; }

    // On the user-interface thread the action runs at once; from any other it is posted there.
    public final void runOnUiThread(Runnable action) {
        if (Thread.currentThread() == TestAccess.uiThread) action.run();
        else TestAccess.post(action);
    }

    @Override public AssetManager getAssets() { return assets; }
    @Override public File getFilesDir() { return filesDir; }
    @Override public ContentResolver getContentResolver() { return resolver; }
    @Override public void startActivity(Intent intent) {
        if (Thread.currentThread() != TestAccess.uiThread) throw new IllegalStateException("startActivity off the UI thread");
        started.add(intent);
    }
}
