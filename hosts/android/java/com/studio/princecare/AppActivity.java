// The game's host activity on Android: it loads the game's library, gives it a drawing surface and
// the Back key, and answers the game's two calls (the exit dialog and the share sheet).
//
// This file is not compiled by the build: the Android SDK is not part of the build's toolchain. It
// documents the host side of the bridge; the tests run a desktop stand-in of this class on a
// desktop Java VM instead.
//
// What the game's library relies on:
//   - the class is com.studio.princecare.AppActivity;
//   - the static methods "showExitDialog", "ShowShareDailog" and "moreApps", each "()V", which the
//     game calls on its own (drawing) thread and which must return promptly, so each one only
//     posts its work to the user-interface thread;
//   - the native method BannerAdLoaded(String), which may be called on any thread.
// The other native methods below are the drawing-surface and input entry points that the
// Android build of the library has to export next to JNI_OnLoad and BannerAdLoaded
// (hosts/android/jni_exports.cpp has only those two so far).
package com.studio.princecare;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.Intent;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.provider.MediaStore;
import android.view.KeyEvent;

import java.io.File;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

public class AppActivity extends Activity {
    static {
        System.loadLibrary("game");  // libgame.so; its JNI_OnLoad keeps the VM for the game's calls
    }

    // The one running activity, for the static methods the game calls.
    private static AppActivity current;

    private GLSurfaceView view;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        view.setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        view.setRenderer(new GLSurfaceView.Renderer() {
            @Override public void onSurfaceCreated(GL10 unused, EGLConfig config) {}
            @Override public void onSurfaceChanged(GL10 unused, int width, int height) {
                nativeSurfaceChanged(width, height, getFilesDir().getAbsolutePath());
            }
            @Override public void onDrawFrame(GL10 unused) { nativeDrawFrame(); }
        });
        setContentView(view);
    }

    @Override
    protected void onPause() {
        super.onPause();
        view.queueEvent(AppActivity::nativeEnterBackground);
        view.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(AppActivity::nativeEnterForeground);
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    // The Back key goes to the game as a key release, on the game's thread; the game decides what
    // it means (on the title screen it asks for the exit dialog).
    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) {
            view.queueEvent(() -> nativeKeyReleased(keyCode));
            return true;
        }
        return super.onKeyUp(keyCode, event);
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        // Swallowed so that the system does not close the activity on its own.
        return keyCode == KeyEvent.KEYCODE_BACK || super.onKeyDown(keyCode, event);
    }

    // Called by the game: confirm leaving; the activity finishes on yes.
    public static void showExitDialog() {
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> new AlertDialog.Builder(activity)
                .setMessage("Leave the game?")
                .setPositiveButton("Yes", (dialog, which) -> activity.finish())
                .setNegativeButton("No", (dialog, which) -> dialog.dismiss())
                .show());
    }

    // Called by the game once it has written "Image_Save.png" into its writable directory.
    public static void ShowShareDailog() {
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> {
            File picture = new File(activity.getFilesDir(), "Image_Save.png");
            if (!picture.isFile()) return;
            try {
                String published = MediaStore.Images.Media.insertImage(
                        activity.getContentResolver(), picture.getAbsolutePath(), "Image_Save", null);
                if (published == null) return;
                Intent share = new Intent(Intent.ACTION_SEND);
                share.setType("image/png");
                share.putExtra(Intent.EXTRA_STREAM, Uri.parse(published));
                activity.startActivity(Intent.createChooser(share, null));
            } catch (Exception refused) {
                // The share sheet is the host's business; the game is never told.
            }
        });
    }

    // Nothing in the game calls this; it is here so that the call has a host.
    public static void moreApps() {}

    // Implemented by the game: writes "Banner Ad Loaded" to the log and changes nothing else.
    public static native void BannerAdLoaded(String adUnit);

    private static native void nativeSurfaceChanged(int width, int height, String writableDirectory);
    private static native void nativeDrawFrame();
    private static native void nativeEnterBackground();
    private static native void nativeEnterForeground();
    private static native void nativeKeyReleased(int keyCode);
}
