package android.app;

import android.content.ContentResolver;
import android.content.Context;
import android.content.Intent;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;
import java.io.File;

public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) {}
    protected void onPause() {}
    protected void onResume() {}
    protected void onDestroy() {}
    public boolean onKeyDown(int keyCode, KeyEvent event) { return false; }
    public boolean onKeyUp(int keyCode, KeyEvent event) { return false; }
    public void setRequestedOrientation(int requestedOrientation) {}
    public void setContentView(View view) {}
    public final void runOnUiThread(Runnable action) {}
    public void finish() {}

    @Override public AssetManager getAssets() { throw new UnsupportedOperationException(); }
    @Override public File getFilesDir() { throw new UnsupportedOperationException(); }
    @Override public ContentResolver getContentResolver() { throw new UnsupportedOperationException(); }
    @Override public void startActivity(Intent intent) {}
}
