package android.app;

import android.content.Intent;
import android.os.Bundle;
import android.view.View;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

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
    }
    private static void requireSuper(Activity activity, String method) {
        if (!activity.calledSuper) throw new IllegalStateException("did not call through to super." + method + "()");
    }

    public static void setFilesDir(Activity activity, File folder) { activity.filesDir = folder; }
    public static int requestedOrientation(Activity activity) { return activity.requestedOrientation; }
    public static View contentView(Activity activity) { return activity.contentView; }
    public static boolean isFinished(Activity activity) { return activity.finished; }
    public static List<Intent> started(Activity activity) { return activity.started; }

    public static List<AlertDialog> shownDialogs() { return shown; }
    public static CharSequence message(AlertDialog dialog) { return dialog.message; }
    public static boolean isDismissed(AlertDialog dialog) { return dialog.dismissed; }
    public static void clickPositive(AlertDialog dialog) { dialog.positive.onClick(dialog, AlertDialog.BUTTON_POSITIVE); }
    public static void clickNegative(AlertDialog dialog) { dialog.negative.onClick(dialog, AlertDialog.BUTTON_NEGATIVE); }
}
