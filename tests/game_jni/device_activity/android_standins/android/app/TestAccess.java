package android.app;

import android.content.Intent;
import android.media.AudioManager;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;
import android.view.Window;
import java.io.File;
import java.util.ArrayList;
import java.util.List;
import standin.AppManifest;

// The test's side of the activity stand-in: the framework's calls into an activity, its
// user-interface thread, and what the activity asked for. Not part of the Android classes.
public final class TestAccess {
    static Thread uiThread;
    private static final List<Runnable> posted = new ArrayList<>();
    static final List<AlertDialog> shown = new ArrayList<>();

    private TestAccess() {}

    // The calling thread becomes the user-interface thread.
    public static void becomeUiThread() { uiThread = Thread.currentThread(); }

    static synchronized void post(Runnable action) { posted.add(action); }

    public static synchronized int postedCount() { return posted.size(); }

    // Runs what was posted to the user-interface thread, on it.
    public static void runPosted() {
        List<Runnable> now;
        synchronized (TestAccess.class) {
            now = new ArrayList<>(posted);
            posted.clear();
        }
        for (Runnable action : now) action.run();
    }

    public static void create(Activity activity, Bundle state) {
        activity.calledSuper = false;
        activity.onCreate(state);
        requireSuper(activity, "onCreate");
        activity.onWindowFocusChanged(true);
    }
    public static void pause(Activity activity) {
        activity.calledSuper = false;
        activity.onPause();
        requireSuper(activity, "onPause");
    }
    public static void resume(Activity activity) {
        activity.calledSuper = false;
        activity.onResume();
        requireSuper(activity, "onResume");
    }
    public static void destroy(Activity activity) {
        activity.calledSuper = false;
        activity.onDestroy();
        requireSuper(activity, "onDestroy");
        activity.destroyed = true;
    }
    private static void requireSuper(Activity activity, String method) {
        if (!activity.calledSuper) throw new IllegalStateException("did not call through to super." + method + "()");
    }

    // The user presses Back (or makes the Back gesture). From Android 13 an app that opts in
    // gets it through its dispatcher, and with no callback registered the system takes it and
    // the activity goes; otherwise the key reaches onKeyDown and onKeyUp.
    public static void pressBack(Activity activity) {
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU && AppManifest.takesBackThroughCallbacks()) {
            if (!android.window.TestAccess.invokeBack(activity.backDispatcher)) activity.finish();
            return;
        }
        activity.onKeyDown(KeyEvent.KEYCODE_BACK, new KeyEvent(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK));
        activity.onKeyUp(KeyEvent.KEYCODE_BACK, new KeyEvent(KeyEvent.ACTION_UP, KeyEvent.KEYCODE_BACK));
    }
    public static int backCallbacks(Activity activity) { return android.window.TestAccess.registeredCount(activity.backDispatcher); }

    // The window loses the focus (the system shows the bars over it) or gets it back.
    public static void windowFocus(Activity activity, boolean has) {
        if (!has) android.view.TestAccess.systemShowsBars(activity.getWindow(), false);
        activity.onWindowFocusChanged(has);
    }

    public static void setFilesDir(Activity activity, File folder) { activity.filesDir = folder; }
    public static void setCacheDir(Activity activity, File folder) { activity.cacheDir = folder; }
    public static int requestedOrientation(Activity activity) { return activity.requestedOrientation; }
    public static View contentView(Activity activity) { return activity.contentView; }
    public static Window window(Activity activity) { return activity.getWindow(); }
    public static AudioManager audioManager(Activity activity) { return activity.audio; }
    public static boolean isFinished(Activity activity) { return activity.finished; }
    public static boolean removedTask(Activity activity) { return activity.removedTask; }
    public static List<Intent> started(Activity activity) { return activity.started; }

    public static List<AlertDialog> shownDialogs() { return shown; }
    public static CharSequence title(AlertDialog dialog) { return dialog.title; }
    public static CharSequence message(AlertDialog dialog) { return dialog.message; }
    public static View view(AlertDialog dialog) { return dialog.view; }
    public static boolean isDismissed(AlertDialog dialog) { return dialog.dismissed; }
    public static boolean isCancelable(AlertDialog dialog) { return dialog.cancelable; }
    public static void clickPositive(AlertDialog dialog) { dialog.click(dialog.positive, AlertDialog.BUTTON_POSITIVE); }
    public static void clickNegative(AlertDialog dialog) { dialog.click(dialog.negative, AlertDialog.BUTTON_NEGATIVE); }
    // The user leaves the dialog with Back or a tap beside it.
    public static void cancel(AlertDialog dialog) {
        if (dialog.cancelable) dialog.cancel();
    }
}
