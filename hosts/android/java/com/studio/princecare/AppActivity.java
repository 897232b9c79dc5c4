// The game's host activity on Android: it loads the game's library, gives it a drawing surface,
// the touches and Back, tells it of pauses and resumes and of the audio focus, keeps the window
// immersive, and answers the game's two calls (the exit dialog and, behind a grown-up's check,
// the share sheet).
//
// The Gradle project in hosts/android compiles it with the Android SDK. The desktop build
// compiles and runs it on stand-ins of the Android classes, against a recording stand-in of the
// game's library (tests/game_jni/device_activity); the game's library itself is played through a
// desktop stand-in of this class (tests/game_jni/java) that calls the same native methods in the
// same order.
//
// What the game's library relies on:
//   - the class is com.studio.princecare.AppActivity; the library keeps a global reference to
//     it from JNI_OnLoad, so the class must be loaded by the app's own class loader (it is);
//   - the static methods "showExitDialog", "ShowShareDailog" and "moreApps", each "()V", which the
//     game calls on its own (GL) thread and which must return promptly, so each one only posts
//     its work to the user-interface thread;
//   - the native method BannerAdLoaded(String), which may be called on any thread;
//   - nativeSetAssetManager is called once in onCreate, before the GL thread starts;
//   - every other native method is called on the GL thread: the renderer's callbacks run there,
//     and touches, Back and the audio focus are moved there with queueEvent.
package com.studio.princecare;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ClipData;
import android.content.Context;
import android.content.Intent;
import android.content.pm.ActivityInfo;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.os.Bundle;
import android.os.Process;
import android.util.Log;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.View;
import android.view.Window;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

import androidx.core.content.FileProvider;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

public class AppActivity extends Activity {
    static {
        System.loadLibrary("game");  // libgame.so; its JNI_OnLoad keeps the VM and this class
    }

    private static final String TAG = "PrinceCare";
    // The picture the game writes into its writable directory (the files folder) before it asks
    // for the share sheet.
    static final String PICTURE_NAME = "Image_Save.png";
    // Where the picture is copied to be shared: the cache folder's share/, the one folder the
    // file provider serves (res/xml/file_paths.xml).
    static final String SHARE_FOLDER = "share";
    // The file provider's authority, as the manifest declares it ("${applicationId}.fileprovider").
    static final String FILE_PROVIDER_SUFFIX = ".fileprovider";

    // The one running activity, for the static methods the game calls on its GL thread: written
    // on the user-interface thread, read on both.
    private static volatile AppActivity current;

    private GLSurfaceView view;
    private OnBackInvokedCallback backCallback;
    private AudioFocusRequest focusRequest;
    private GrownUpGate gate;
    // Set when the player confirmed leaving: the process ends once the activity is destroyed, so
    // that the next launch starts the game from its launch rather than resuming this one.
    private boolean leaving;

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
        hideSystemBars();
        // From Android 13 the system hands Back to a registered callback (the manifest opts in);
        // the key itself is no longer delivered. Older releases deliver the key (onKeyDown/Up).
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU) {
            backCallback = this::backToGame;
            getOnBackInvokedDispatcher().registerOnBackInvokedCallback(OnBackInvokedDispatcher.PRIORITY_DEFAULT,
                                                                       backCallback);
        }
    }

    // The game is drawn over the whole screen: the status and navigation bars are hidden, the
    // content is laid out under them, and a swipe from an edge shows them only for a moment.
    private void hideSystemBars() {
        Window window = getWindow();
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) {
            window.setDecorFitsSystemWindows(false);
            WindowInsetsController controller = window.getInsetsController();
            if (controller == null) return;
            controller.setSystemBarsBehavior(WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
            controller.hide(WindowInsets.Type.systemBars());
        } else {
            window.getDecorView().setSystemUiVisibility(View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                    | View.SYSTEM_UI_FLAG_LAYOUT_STABLE | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
                    | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                    | View.SYSTEM_UI_FLAG_FULLSCREEN);
        }
    }

    // A dialog or the share sheet took the focus and the system showed the bars: hide them again.
    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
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

    // The sound goes quiet while the activity is away; the audio focus is asked for on the way
    // back (and given up on the way out), so that a call or another app's sound pauses the game's.
    @Override
    protected void onPause() {
        super.onPause();
        view.queueEvent(AppActivity::nativeEnterBackground);
        view.onPause();
        abandonAudioFocus();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(AppActivity::nativeEnterForeground);
        requestAudioFocus();
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        if (backCallback != null) getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback(backCallback);
        backCallback = null;
        super.onDestroy();
        if (leaving) Process.killProcess(Process.myPid());
    }

    private void requestAudioFocus() {
        AudioManager audio = (AudioManager) getSystemService(Context.AUDIO_SERVICE);
        if (audio == null) return;
        if (focusRequest == null) {
            focusRequest = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                    .setAudioAttributes(new AudioAttributes.Builder()
                            .setUsage(AudioAttributes.USAGE_GAME)
                            .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                            .build())
                    .setAcceptsDelayedFocusGain(true)
                    .setWillPauseWhenDucked(true)
                    .setOnAudioFocusChangeListener(this::audioFocusChanged)
                    .build();
        }
        // Granted: the sound plays. Refused (a call is going on) or delayed: it stays quiet until
        // the listener hears of a gain.
        final boolean granted = audio.requestAudioFocus(focusRequest) == AudioManager.AUDIOFOCUS_REQUEST_GRANTED;
        view.queueEvent(() -> nativeAudioFocusChanged(granted));
    }

    private void abandonAudioFocus() {
        AudioManager audio = (AudioManager) getSystemService(Context.AUDIO_SERVICE);
        if (audio != null && focusRequest != null) audio.abandonAudioFocusRequest(focusRequest);
    }

    // Every loss, even one that would allow playing quieter, pauses the game's sound; a gain
    // resumes it.
    private void audioFocusChanged(int change) {
        final boolean has = change == AudioManager.AUDIOFOCUS_GAIN;
        view.queueEvent(() -> nativeAudioFocusChanged(has));
    }

    // Back goes to the game as a key release, on the game's thread; the game decides what it
    // means (on the title screen it asks for the exit dialog).
    private void backToGame() {
        view.queueEvent(() -> nativeKeyReleased(KeyEvent.KEYCODE_BACK));
    }

    // Releases before Android 13 deliver Back as a key; it is taken here so that the system does
    // not close the activity on its own.
    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) {
            backToGame();
            return true;
        }
        return super.onKeyUp(keyCode, event);
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        return keyCode == KeyEvent.KEYCODE_BACK || super.onKeyDown(keyCode, event);
    }

    // Whether a dialog may still be shown for this activity.
    private boolean running() { return !isFinishing() && !isDestroyed(); }

    // Called by the game: confirm leaving. Yes finishes the activity, removes its task and ends
    // the process (onDestroy).
    public static void showExitDialog() {
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> {
            if (!activity.running()) return;
            new AlertDialog.Builder(activity)
                    .setMessage("Leave the game?")
                    .setPositiveButton("Yes", (dialog, which) -> activity.leave())
                    .setNegativeButton("No", (dialog, which) -> dialog.dismiss())
                    .show();
        });
    }

    private void leave() {
        leaving = true;
        finishAndRemoveTask();
    }

    // Called by the game once it has written "Image_Save.png" into its writable directory. A
    // grown-up's check comes first; passed, the picture goes to the share sheet as the PNG file
    // itself, through the file provider, readable by the app chosen and by nobody else.
    public static void ShowShareDailog() {
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> {
            if (!activity.running()) return;
            if (!new File(activity.getFilesDir(), PICTURE_NAME).isFile()) return;
            if (activity.gate != null && activity.gate.isOpen()) return;  // one check at a time
            activity.gate = GrownUpGate.ask(activity, activity::sharePicture);
        });
    }

    private void sharePicture() {
        if (!running()) return;
        try {
            File folder = new File(getCacheDir(), SHARE_FOLDER);
            if (!folder.isDirectory() && !folder.mkdirs()) throw new IOException("cannot make " + folder);
            File copy = new File(folder, PICTURE_NAME);
            Files.copy(new File(getFilesDir(), PICTURE_NAME).toPath(), copy.toPath(), StandardCopyOption.REPLACE_EXISTING);
            Uri picture = FileProvider.getUriForFile(this, getPackageName() + FILE_PROVIDER_SUFFIX, copy);
            Intent share = new Intent(Intent.ACTION_SEND);
            share.setType("image/png");
            share.putExtra(Intent.EXTRA_STREAM, picture);
            // The grant covers the clip: the chooser and the app chosen may read this one file.
            share.setClipData(ClipData.newRawUri(null, picture));
            share.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
            startActivity(Intent.createChooser(share, null));
        } catch (IOException | RuntimeException failed) {
            // The share sheet is the host's business; the game is never told.
            Log.w(TAG, "the picture could not be shared", failed);
        }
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
    private static native void nativeAudioFocusChanged(boolean hasFocus);
    private static native void nativeKeyReleased(int keyCode);
}
