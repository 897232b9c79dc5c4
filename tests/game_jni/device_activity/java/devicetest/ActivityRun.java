package devicetest;

import android.content.Intent;
import android.content.pm.ActivityInfo;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.MotionEvent;
import com.studio.princecare.AppActivity;
import java.io.File;
import java.nio.file.Files;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

// Runs the device's activity on the Android stand-ins, with the recording library in place of
// the game, and checks what reaches the game: which native method, with which arguments, on which
// thread, in which order. One case per run: `ActivityRun CASE`; the exit status says how it went.
public final class ActivityRun {
    private interface Case {
        void run() throws Exception;
    }

    private static final Map<String, Case> CASES = new LinkedHashMap<>();
    static {
        CASES.put("launch", ActivityRun::launchHandsOverTheAssetsAndTheSurfaceOnTheGlThread);
        CASES.put("touches", ActivityRun::everyPointerReachesTheGameInViewPixelsOnTheGlThread);
        CASES.put("keys", ActivityRun::backGoesToTheGameAndOtherKeysToTheSystem);
        CASES.put("pause", ActivityRun::theBackgroundCallRunsBeforeTheGlThreadPauses);
        CASES.put("exit-dialog", ActivityRun::theExitDialogIsShownOnTheUiThreadAndYesFinishes);
        CASES.put("share", ActivityRun::theShareSheetOffersTheSavedPictureOnlyWhenThereIsOne);
    }

    private static File filesDir;
    private static AppActivity activity;
    private static GLSurfaceView view;

    public static void main(String[] args) throws Exception {
        if (args.length != 1 || !CASES.containsKey(args[0])) {
            System.err.println("usage: ActivityRun CASE, CASE one of " + CASES.keySet());
            System.exit(2);
        }
        android.app.TestAccess.becomeUiThread();
        android.opengl.TestAccess.traceTo(Record::trace);
        filesDir = Files.createTempDirectory("device-activity").toFile();
        int status = 0;
        try {
            CASES.get(args[0]).run();
            List<Throwable> thrown = android.opengl.TestAccess.thrownOnGlThread();
            if (!thrown.isEmpty()) throw new AssertionError("the GL thread threw " + thrown);
            System.out.println("[ OK ] " + args[0]);
        } catch (AssertionError failure) {
            System.out.println("[FAILED] " + args[0] + ": " + failure.getMessage());
            status = 1;
        } finally {
            File picture = new File(filesDir, "Image_Save.png");
            if (picture.exists() && !picture.delete()) System.err.println("could not remove " + picture);
            if (!filesDir.delete()) System.err.println("could not remove " + filesDir);
        }
        System.exit(status);  // the GL thread is a daemon, as the view's is on a device
    }

    // The framework's launch: create and resume the activity, then its view's first surface.
    private static void launch() {
        Record.clear();
        activity = new AppActivity();
        android.app.TestAccess.setFilesDir(activity, filesDir);
        android.app.TestAccess.create(activity, new Bundle());
        android.app.TestAccess.resume(activity);
        expect(android.app.TestAccess.contentView(activity) instanceof GLSurfaceView,
               "the activity's content is not a GL view");
        view = (GLSurfaceView) android.app.TestAccess.contentView(activity);
        android.opengl.TestAccess.surfaceCreated(view);
        android.opengl.TestAccess.surfaceChanged(view, 1280, 720);
    }

    private static void launchHandsOverTheAssetsAndTheSurfaceOnTheGlThread() {
        launch();
        expectLines("the launch", "nativeSetAssetManager @main", "view resumed @GLThread",
                    "nativeEnterForeground @GLThread", "nativeSurfaceCreated @GLThread",
                    "nativeSurfaceChanged 1280 720 " + filesDir.getAbsolutePath() + " @GLThread");
        expect(Record.argument(0) == activity.getAssets(), "the asset manager handed over is not the activity's");
        expect(android.app.TestAccess.requestedOrientation(activity) == ActivityInfo.SCREEN_ORIENTATION_SENSOR_LANDSCAPE,
               "the activity does not ask for the landscape orientation");
        expect(android.opengl.TestAccess.clientVersion(view) == 2, "the GL context is not GLES 2");
        expect(Arrays.equals(android.opengl.TestAccess.configBits(view), new int[] {8, 8, 8, 8, 24, 8}),
               "the GL surface is not RGBA8 with depth and stencil: "
                   + Arrays.toString(android.opengl.TestAccess.configBits(view)));
        expect(android.opengl.TestAccess.preservesContextOnPause(view), "the view drops its GL context on pause");

        Record.clear();
        android.opengl.TestAccess.drawFrame(view);
        android.opengl.TestAccess.drawFrame(view);
        expectLines("two frames", "nativeDrawFrame @GLThread", "nativeDrawFrame @GLThread");
    }

    private static void everyPointerReachesTheGameInViewPixelsOnTheGlThread() {
        launch();
        Record.clear();
        // A first finger, a second one, both moving, the first lifted, the second moving and
        // lifted; then a finger the system takes back (cancel).
        expect(touch(MotionEvent.ACTION_DOWN, 0, p(0, 10.5f, 20.5f)), "a finger down was not taken");
        expect(touch(MotionEvent.ACTION_POINTER_DOWN, 1, p(0, 11, 21), p(3, 300, 400)), "a second finger was not taken");
        expect(touch(MotionEvent.ACTION_MOVE, 0, p(0, 12, 22), p(3, 310, 410)), "a move was not taken");
        expect(touch(MotionEvent.ACTION_POINTER_UP, 0, p(0, 13, 23), p(3, 320, 420)), "a finger up was not taken");
        expect(touch(MotionEvent.ACTION_MOVE, 0, p(3, 330, 430)), "a move was not taken");
        expect(touch(MotionEvent.ACTION_UP, 0, p(3, 340, 440)), "the last finger up was not taken");
        expect(touch(MotionEvent.ACTION_DOWN, 0, p(5, 50, 60)), "a finger down was not taken");
        expect(touch(MotionEvent.ACTION_CANCEL, 0, p(5, 55, 65)), "a cancel was not taken");
        expect(!touch(MotionEvent.ACTION_HOVER_MOVE, 0, p(0, 1, 2)), "a hover was taken as a touch");
        android.opengl.TestAccess.settle(view);
        expectLines("the touches",
                    "nativeTouchBegan 0 10.5 20.5 @GLThread",
                    "nativeTouchBegan 3 300.0 400.0 @GLThread",
                    "nativeTouchMoved 0 12.0 22.0 @GLThread",
                    "nativeTouchMoved 3 310.0 410.0 @GLThread",
                    "nativeTouchEnded 0 13.0 23.0 @GLThread",
                    "nativeTouchMoved 3 330.0 430.0 @GLThread",
                    "nativeTouchEnded 3 340.0 440.0 @GLThread",
                    "nativeTouchBegan 5 50.0 60.0 @GLThread",
                    "nativeTouchCancelled 5 55.0 65.0 @GLThread");
    }

    private static void backGoesToTheGameAndOtherKeysToTheSystem() {
        launch();
        Record.clear();
        final int back = KeyEvent.KEYCODE_BACK, volume = KeyEvent.KEYCODE_VOLUME_UP;
        expect(activity.onKeyDown(back, new KeyEvent(KeyEvent.ACTION_DOWN, back)),
               "Back down was left to the system, which would close the activity");
        expect(activity.onKeyUp(back, new KeyEvent(KeyEvent.ACTION_UP, back)), "Back up was not taken");
        expect(!activity.onKeyDown(volume, new KeyEvent(KeyEvent.ACTION_DOWN, volume)), "the volume key was swallowed");
        expect(!activity.onKeyUp(volume, new KeyEvent(KeyEvent.ACTION_UP, volume)), "the volume key was swallowed");
        android.opengl.TestAccess.settle(view);
        expectLines("the keys", "nativeKeyReleased 4 @GLThread");
    }

    // The background call copies out what only the GL context holds, so it must run while the
    // context is still current: queued before the view pauses its GL thread.
    private static void theBackgroundCallRunsBeforeTheGlThreadPauses() {
        launch();
        Record.clear();
        android.app.TestAccess.pause(activity);
        expectLines("the pause", "nativeEnterBackground @GLThread", "view paused @GLThread");
        Record.clear();
        android.app.TestAccess.resume(activity);
        android.opengl.TestAccess.settle(view);
        expectLines("the resume", "view resumed @GLThread", "nativeEnterForeground @GLThread");
    }

    private static void theExitDialogIsShownOnTheUiThreadAndYesFinishes() {
        launch();
        // The game asks on its GL thread; the call returns at once and the dialog waits for the
        // user-interface thread.
        view.queueEvent(AppActivity::showExitDialog);
        android.opengl.TestAccess.settle(view);
        expect(android.app.TestAccess.shownDialogs().isEmpty(), "the dialog was shown before the UI thread ran");
        expect(android.app.TestAccess.postedCount() == 1, "the dialog was not posted to the UI thread");
        android.app.TestAccess.runPosted();
        List<android.app.AlertDialog> shown = android.app.TestAccess.shownDialogs();
        expect(shown.size() == 1, "no dialog was shown");
        expect("Leave the game?".contentEquals(android.app.TestAccess.message(shown.get(0))),
               "the dialog asks " + android.app.TestAccess.message(shown.get(0)));
        android.app.TestAccess.clickNegative(shown.get(0));
        expect(android.app.TestAccess.isDismissed(shown.get(0)), "No did not close the dialog");
        expect(!android.app.TestAccess.isFinished(activity), "No finished the activity");

        view.queueEvent(AppActivity::showExitDialog);
        android.opengl.TestAccess.settle(view);
        android.app.TestAccess.runPosted();
        expect(shown.size() == 2, "the second question showed no dialog");
        android.app.TestAccess.clickPositive(shown.get(1));
        expect(android.app.TestAccess.isFinished(activity), "Yes did not finish the activity");

        // The system makes the activity anew (a configuration change): the new one answers, and
        // the old one's end does not take the game's calls away from it.
        AppActivity first = activity;
        GLSurfaceView firstView = view;
        launch();
        android.app.TestAccess.destroy(first);
        firstView.queueEvent(AppActivity::showExitDialog);
        android.opengl.TestAccess.settle(firstView);
        android.app.TestAccess.runPosted();
        expect(shown.size() == 3, "the new activity did not show the dialog");
        android.app.TestAccess.clickPositive(shown.get(2));
        expect(android.app.TestAccess.isFinished(activity), "Yes did not finish the new activity");

        // Once the last activity has gone the call does nothing.
        android.app.TestAccess.destroy(activity);
        AppActivity.showExitDialog();
        android.app.TestAccess.runPosted();
        expect(shown.size() == 3, "a dialog was shown with no activity");
    }

    private static void theShareSheetOffersTheSavedPictureOnlyWhenThereIsOne() throws Exception {
        launch();
        File picture = new File(filesDir, "Image_Save.png");
        share();
        expect(android.provider.TestAccess.asked().isEmpty(), "a picture that was never saved was published");
        expect(android.app.TestAccess.started(activity).isEmpty(), "a share sheet opened without a picture");

        Files.write(picture.toPath(), new byte[] {(byte) 0x89, 'P', 'N', 'G'});
        android.provider.TestAccess.answer("content://media/external/images/media/7");
        share();
        expect(android.provider.TestAccess.asked().equals(List.of(picture.getAbsolutePath() + " as Image_Save")),
               "the media store was asked " + android.provider.TestAccess.asked());
        List<Intent> started = android.app.TestAccess.started(activity);
        expect(started.size() == 1, "the share sheet did not open");
        Intent chooser = started.get(0);
        expect(Intent.ACTION_CHOOSER.equals(android.content.TestAccess.action(chooser)), "the share is not a chooser");
        Object target = android.content.TestAccess.extra(chooser, Intent.EXTRA_INTENT);
        expect(target instanceof Intent, "the chooser has nothing to share");
        Intent send = (Intent) target;
        expect(Intent.ACTION_SEND.equals(android.content.TestAccess.action(send)), "the share does not send");
        expect("image/png".equals(android.content.TestAccess.type(send)), "the share is not a PNG");
        Object stream = android.content.TestAccess.extra(send, Intent.EXTRA_STREAM);
        expect(stream != null && "content://media/external/images/media/7".equals(stream.toString()),
               "the share does not carry the published picture: " + stream);

        // The media store declines (no address) or refuses (an exception): no sheet, no crash.
        android.provider.TestAccess.answer(null);
        share();
        android.provider.TestAccess.refuse("no storage");
        share();
        expect(started.size() == 1, "a share sheet opened for a picture the media store did not take");
    }

    // The game's call on its GL thread, then the user-interface thread's turn.
    private static void share() {
        view.queueEvent(AppActivity::ShowShareDailog);
        android.opengl.TestAccess.settle(view);
        android.app.TestAccess.runPosted();
    }

    private static boolean touch(int action, int index, float[]... pointers) {
        return android.view.TestAccess.touch(view, android.view.TestAccess.event(action, index, pointers));
    }

    private static float[] p(int id, float x, float y) { return new float[] {id, x, y}; }

    private static void expect(boolean holds, String otherwise) {
        if (!holds) throw new AssertionError(otherwise);
    }

    private static void expectLines(String what, String... expected) {
        List<String> seen = Record.lines();
        if (!seen.equals(Arrays.asList(expected)))
            throw new AssertionError(what + ":\n  expected " + Arrays.asList(expected) + "\n  seen     " + seen);
    }
}
