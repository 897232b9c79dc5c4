// The game's host activity on Android: it loads the game's library, gives it a drawing surface,
// the touches and the Back key, tells it of pauses and resumes, and answers the game's two calls
// (the exit dialog and the share sheet).
//
// The Gradle project in hosts/android compiles it with the Android SDK. The desktop build
// compiles and runs it on stand-ins of the Android classes, against a recording stand-in of the
// game's library (tests/game_jni/device_activity); the game's library itself is played through a
// desktop stand-in of this class (tests/game_jni/java) that calls the same native methods in the
// same order.
//
// What the game's library relies on:
//   - the class is com.studio.princecare.AppActivity;
//   - the static methods "showExitDialog", "ShowShareDailog" and "moreApps", each "()V", which the
//     game calls on its own (GL) thread and which must return promptly, so each one only posts
//     its work to the user-interface thread;
//   - the native method BannerAdLoaded(String), which may be called on any thread;
//   - nativeSetAssetManager is called once in onCreate, before the GL thread starts;
//   - every other native method is called on the GL thread: the renderer's callbacks run there,
//     and touches and keys are moved there with queueEvent.
package com.studio.princecare;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.Intent;
import android.content.pm.ActivityInfo;
import android.content.res.AssetManager;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.provider.MediaStore;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.View;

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
        // The game reads its files from the APK's assets, before its first surface.
        nativeSetAssetManager(getAssets());
        setRequestedOrientation(ActivityInfo.SCREEN_ORIENTATION_SENSOR_LANDSCAPE);
        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        view.setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        // The game's textures live in the GL context; keep it while the activity is paused.
        view.setPreserveEGLContextOnPause(true);
        view.setRenderer(new GLSurfaceView.Renderer() {
            @Override public void onSurfaceCreated(GL10 unused, EGLConfig config) { nativeSurfaceCreated(); }
            @Override public void onSurfaceChanged(GL10 unused, int width, int height) {
                nativeSurfaceChanged(width, height, getFilesDir().getAbsolutePath());
            }
            @Override public void onDrawFrame(GL10 unused) { nativeDrawFrame(); }
        });
        view.setOnTouchListener(this::forwardTouch);
        setContentView(view);
    }

    // Every pointer of the event goes to the game in view pixels, on the GL thread. The values
    // are read here: the event is recycled once this returns.
    private boolean forwardTouch(View unused, MotionEvent event) {
        final int action = event.getActionMasked();
        if (action == MotionEvent.ACTION_MOVE) {
            for (int i = 0; i < event.getPointerCount(); i++) {
                final int id = event.getPointerId(i);
                final float x = event.getX(i), y = event.getY(i);
                view.queueEvent(() -> nativeTouchMoved(id, x, y));
            }
            return true;
        }
        if (action == MotionEvent.ACTION_CANCEL) {
            for (int i = 0; i < event.getPointerCount(); i++) {
                final int id = event.getPointerId(i);
                final float x = event.getX(i), y = event.getY(i);
                view.queueEvent(() -> nativeTouchCancelled(id, x, y));
            }
            return true;
        }
        final int index = event.getActionIndex();
        final int id = event.getPointerId(index);
        final float x = event.getX(index), y = event.getY(index);
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                view.queueEvent(() -> nativeTouchBegan(id, x, y));
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                view.queueEvent(() -> nativeTouchEnded(id, x, y));
                return true;
            default:
                return false;
        }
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

    private static native void nativeSetAssetManager(AssetManager assets);
    private static native void nativeSurfaceCreated();
    private static native void nativeSurfaceChanged(int width, int height, String writableDirectory);
    private static native void nativeDrawFrame();
    private static native void nativeTouchBegan(int pointerId, float x, float y);
    private static native void nativeTouchMoved(int pointerId, float x, float y);
    private static native void nativeTouchEnded(int pointerId, float x, float y);
    private static native void nativeTouchCancelled(int pointerId, float x, float y);
    private static native void nativeEnterBackground();
    private static native void nativeEnterForeground();
    private static native void nativeKeyReleased(int keyCode);
}
