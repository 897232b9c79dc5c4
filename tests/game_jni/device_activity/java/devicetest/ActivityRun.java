package devicetest;

import android.app.AlertDialog;
import android.content.Intent;
import android.content.pm.ActivityInfo;
import android.media.AudioAttributes;
import android.media.AudioManager;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.View;
import android.view.Window;
import android.widget.Button;
import android.widget.TextView;
import com.studio.princecare.AppActivity;
import java.io.File;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

// Runs the device's activity on the Android stand-ins, with the recording library in place of
// the game, and checks what reaches the game: which native method, with which arguments, on which
// thread, in which order. One case per run: `ActivityRun CASE`, with the Android release the
// stand-ins play in the system property standin.sdk and the app's manifest and resources read from
// standin.sources; the exit status says how it went.
public final class ActivityRun {
    private interface Case {
        void run() throws Exception;
    }

    private static final Map<String, Case> CASES = new LinkedHashMap<>();
    static {
        CASES.put("launch", ActivityRun::launchHandsOverTheAssetsAndTheSurfaceOnTheGlThread);
        CASES.put("touches", ActivityRun::everyPointerReachesTheGameInViewPixelsOnTheGlThread);
        CASES.put("keys", ActivityRun::backKeysGoToTheGameAndOtherKeysToTheSystem);
        CASES.put("back", ActivityRun::backGoesToTheGameAndNeverClosesTheActivity);
        CASES.put("pause", ActivityRun::theBackgroundCallRunsBeforeTheGlThreadPauses);
        CASES.put("audio-focus", ActivityRun::theGameIsSilentWhileAnotherAppHasTheAudioFocus);
        CASES.put("window", ActivityRun::theGameFillsTheScreenWithTheBarsHidden);
        CASES.put("exit-dialog", ActivityRun::theExitDialogIsShownOnTheUiThreadAndYesEndsTheProcess);
        CASES.put("statics", ActivityRun::whatTheGameThreadReadsIsVolatile);
        CASES.put("share", ActivityRun::theShareSheetCarriesThePngFileItselfReadableByTheChosenApp);
        CASES.put("gate", ActivityRun::nothingIsSharedUnlessAGrownUpTapsTheNumbersInOrder);
    }

    private static File filesDir, cacheDir;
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
        cacheDir = Files.createTempDirectory("device-activity-cache").toFile();
        int status = 0;
        try {
            CASES.get(args[0]).run();
            List<Throwable> thrown = android.opengl.TestAccess.thrownOnGlThread();
            if (!thrown.isEmpty()) throw new AssertionError("the GL thread threw " + thrown);
            System.out.println("[ OK ] " + args[0]);
        } catch (AssertionError failure) {
            System.out.println("[FAILED] " + args[0] + ": " + failure.getMessage());
            status = 1;
        } catch (RuntimeException | LinkageError thrown) {
            // What the activity let escape would end the app on a device.
            thrown.printStackTrace();
            System.out.println("[FAILED] " + args[0] + ": the activity threw " + thrown);
            status = 1;
        } finally {
            removeAll(filesDir);
            removeAll(cacheDir);
        }
        System.exit(status);  // the GL thread is a daemon, as the view's is on a device
    }

    // The framework's launch: create and resume the activity, then its view's first surface.
    private static void launch() {
        Record.clear();
        activity = new AppActivity();
        android.app.TestAccess.setFilesDir(activity, filesDir);
        android.app.TestAccess.setCacheDir(activity, cacheDir);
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
                    "nativeEnterForeground @GLThread", "nativeAudioFocusChanged true @GLThread",
                    "nativeSurfaceCreated @GLThread",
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

    // Releases before Android 13 deliver Back as a key: the activity takes it (the system would
    // otherwise close the activity) and leaves every other key to the system.
    private static void backKeysGoToTheGameAndOtherKeysToTheSystem() {
        launch();
        Record.clear();
        final int back = KeyEvent.KEYCODE_BACK, volume = KeyEvent.KEYCODE_VOLUME_UP;
        expect(activity.onKeyDown(back, new KeyEvent(KeyEvent.ACTION_DOWN, back)), "Back down was not taken");
        expect(activity.onKeyUp(back, new KeyEvent(KeyEvent.ACTION_UP, back)), "Back up was not taken");
        expect(!activity.onKeyDown(volume, new KeyEvent(KeyEvent.ACTION_DOWN, volume)), "the volume key was swallowed");
        expect(!activity.onKeyUp(volume, new KeyEvent(KeyEvent.ACTION_UP, volume)), "the volume key was swallowed");
        android.opengl.TestAccess.settle(view);
        expectLines("the keys", "nativeKeyReleased 4 @GLThread");
        expect(!android.app.TestAccess.isFinished(activity), "Back closed the activity");
    }

    // Back, as the release in play delivers it (a key before Android 13, a callback of the
    // activity's dispatcher from then on), reaches the game as a Back release and the activity
    // stays; the callback goes with the activity.
    private static void backGoesToTheGameAndNeverClosesTheActivity() {
        launch();
        final boolean callbacks = Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU;
        expect(android.app.TestAccess.backCallbacks(activity) == (callbacks ? 1 : 0),
               "Back callbacks registered: " + android.app.TestAccess.backCallbacks(activity));
        for (int press = 0; press < 2; press++) {
            Record.clear();
            android.app.TestAccess.pressBack(activity);
            android.opengl.TestAccess.settle(view);
            expectLines("Back " + (press + 1), "nativeKeyReleased 4 @GLThread");
            expect(!android.app.TestAccess.isFinished(activity), "Back closed the activity");
        }
        android.app.TestAccess.pause(activity);
        android.app.TestAccess.destroy(activity);
        expect(android.app.TestAccess.backCallbacks(activity) == 0, "the destroyed activity's Back callback stays registered");
    }

    // The background call copies out what only the GL context holds, so it must run while the
    // context is still current: queued before the view pauses its GL thread.
    private static void theBackgroundCallRunsBeforeTheGlThreadPauses() {
        launch();
        Record.clear();
        android.app.TestAccess.pause(activity);
        expectLines("the pause", "nativeEnterBackground @GLThread", "view paused @GLThread");
        AudioManager audio = android.app.TestAccess.audioManager(activity);
        expect(!android.media.TestAccess.holdsFocus(audio), "the paused activity keeps the audio focus");
        Record.clear();
        android.app.TestAccess.resume(activity);
        android.opengl.TestAccess.settle(view);
        expectLines("the resume", "view resumed @GLThread", "nativeEnterForeground @GLThread",
                    "nativeAudioFocusChanged true @GLThread");
        expect(android.media.TestAccess.holdsFocus(audio), "the resumed activity did not take the audio focus back");
    }

    // A call or another app's sound takes the focus: the game goes quiet, and plays again when
    // the focus comes back; a refused or delayed request keeps it quiet until a gain.
    private static void theGameIsSilentWhileAnotherAppHasTheAudioFocus() {
        launch();
        AudioManager audio = android.app.TestAccess.audioManager(activity);
        expect(android.media.TestAccess.holdsFocus(audio), "the activity did not ask for the audio focus");
        expect(android.media.TestAccess.usage(android.media.TestAccess.lastRequest(audio)) == AudioAttributes.USAGE_GAME,
               "the focus is not asked for a game's sound");
        int[] losses = {AudioManager.AUDIOFOCUS_LOSS_TRANSIENT, AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK};
        for (int loss : losses) {
            Record.clear();
            android.media.TestAccess.otherAppTakesFocus(audio, loss);
            android.opengl.TestAccess.settle(view);
            expectLines("a loss " + loss, "nativeAudioFocusChanged false @GLThread");
            Record.clear();
            android.media.TestAccess.focusReturns(audio);
            android.opengl.TestAccess.settle(view);
            expectLines("the gain after " + loss, "nativeAudioFocusChanged true @GLThread");
        }
        // Lost for good: quiet until the activity comes back and asks again.
        Record.clear();
        android.media.TestAccess.otherAppTakesFocus(audio, AudioManager.AUDIOFOCUS_LOSS);
        android.opengl.TestAccess.settle(view);
        expectLines("a permanent loss", "nativeAudioFocusChanged false @GLThread");
        android.app.TestAccess.pause(activity);
        android.app.TestAccess.resume(activity);
        android.opengl.TestAccess.settle(view);
        expect(Record.lines().get(Record.lines().size() - 1).equals("nativeAudioFocusChanged true @GLThread"),
               "coming back did not take the focus again: " + Record.lines());

        // A call is going on when the activity comes back: refused, then delayed and granted later.
        int[] answers = {AudioManager.AUDIOFOCUS_REQUEST_FAILED, AudioManager.AUDIOFOCUS_REQUEST_DELAYED};
        for (int answer : answers) {
            android.app.TestAccess.pause(activity);
            android.media.TestAccess.answerRequestsWith(audio, answer);
            Record.clear();
            android.app.TestAccess.resume(activity);
            android.opengl.TestAccess.settle(view);
            expectLines("a resume answered " + answer, "view resumed @GLThread", "nativeEnterForeground @GLThread",
                        "nativeAudioFocusChanged false @GLThread");
        }
        Record.clear();
        android.media.TestAccess.focusReturns(audio);
        android.opengl.TestAccess.settle(view);
        expectLines("the delayed grant", "nativeAudioFocusChanged true @GLThread");
    }

    // Immersive and edge to edge: the bars hidden from the start, again whenever the window gets
    // the focus back (the system shows them while a dialog has it), and a swipe shows them only
    // for a moment. On Android 11 and later through the window's insets controller, before
    // through the decor view's flags.
    private static void theGameFillsTheScreenWithTheBarsHidden() {
        launch();
        Window window = android.app.TestAccess.window(activity);
        expect(android.view.TestAccess.barsHidden(window), "the bars show over the game");
        expect(android.view.TestAccess.edgeToEdge(window), "the game is laid out inside the bars");
        expect(android.view.TestAccess.swipeShowsBarsTransiently(window), "a swipe would leave the bars shown");
        android.view.TestAccess.systemShowsBars(window, true);
        expect(android.view.TestAccess.barsHidden(window), "a swipe left the bars shown");
        android.app.TestAccess.windowFocus(activity, false);
        expect(!android.view.TestAccess.barsHidden(window), "the stand-in did not show the bars");
        android.app.TestAccess.windowFocus(activity, true);
        expect(android.view.TestAccess.barsHidden(window), "the bars stay after the focus came back");
        // The exit dialog takes the focus and gives it back.
        view.queueEvent(AppActivity::showExitDialog);
        android.opengl.TestAccess.settle(view);
        android.app.TestAccess.runPosted();
        List<AlertDialog> shown = android.app.TestAccess.shownDialogs();
        expect(shown.size() == 1, "no dialog was shown");
        android.app.TestAccess.clickNegative(shown.get(0));
        expect(android.view.TestAccess.barsHidden(window), "the bars stay after the dialog");
    }

    private static void theExitDialogIsShownOnTheUiThreadAndYesEndsTheProcess() {
        launch();
        final int ownPid = android.os.TestAccess.ownPid();
        List<Integer> killed = android.os.TestAccess.killedProcesses();
        // The game asks on its GL thread; the call returns at once and the dialog waits for the
        // user-interface thread.
        view.queueEvent(AppActivity::showExitDialog);
        android.opengl.TestAccess.settle(view);
        expect(android.app.TestAccess.shownDialogs().isEmpty(), "the dialog was shown before the UI thread ran");
        expect(android.app.TestAccess.postedCount() == 1, "the dialog was not posted to the UI thread");
        android.app.TestAccess.runPosted();
        List<AlertDialog> shown = android.app.TestAccess.shownDialogs();
        expect(shown.size() == 1, "no dialog was shown");
        expect("Leave the game?".contentEquals(android.app.TestAccess.message(shown.get(0))),
               "the dialog asks " + android.app.TestAccess.message(shown.get(0)));
        android.app.TestAccess.clickNegative(shown.get(0));
        expect(android.app.TestAccess.isDismissed(shown.get(0)), "No did not close the dialog");
        expect(!android.app.TestAccess.isFinished(activity), "No finished the activity");

        // The system makes the activity anew (a configuration change): the new one answers, and
        // the old one's end neither takes the game's calls away from it nor ends the process.
        AppActivity first = activity;
        GLSurfaceView firstView = view;
        launch();
        android.app.TestAccess.pause(first);
        android.app.TestAccess.destroy(first);
        expect(killed.isEmpty(), "an activity made anew ended the process");
        firstView.queueEvent(AppActivity::showExitDialog);
        android.opengl.TestAccess.settle(firstView);
        android.app.TestAccess.runPosted();
        expect(shown.size() == 2, "the new activity did not show the dialog");

        // Yes: the activity goes with its task, and once it is destroyed the process ends, so
        // that the next launch starts the game afresh instead of resuming this one.
        android.app.TestAccess.clickPositive(shown.get(1));
        expect(android.app.TestAccess.isFinished(activity), "Yes did not finish the activity");
        expect(android.app.TestAccess.removedTask(activity), "Yes left the game's task in the recent apps");
        expect(killed.isEmpty(), "the process ended before the activity was destroyed");
        android.app.TestAccess.pause(activity);
        android.app.TestAccess.destroy(activity);
        expect(killed.equals(List.of(ownPid)), "the process did not end after Yes: " + killed);

        // Once the last activity has gone the call does nothing.
        AppActivity.showExitDialog();
        android.app.TestAccess.runPosted();
        expect(shown.size() == 2, "a dialog was shown with no activity");
    }

    // The game asks for a dialog just as the activity finishes: the posted dialog sees that and
    // shows nothing (showing one for a finishing activity throws).
    private static void postedDialogsOfAFinishingActivityShowNothing() {
        for (Runnable gameCall : new Runnable[] {AppActivity::showExitDialog, AppActivity::ShowShareDailog}) {
            launch();
            writePicture(new byte[] {1, 2, 3});
            view.queueEvent(gameCall);
            android.opengl.TestAccess.settle(view);
            activity.finish();
            int before = android.app.TestAccess.shownDialogs().size();
            android.app.TestAccess.runPosted();  // a BadTokenException would fail the run here
            expect(android.app.TestAccess.shownDialogs().size() == before, "a dialog was shown for a finishing activity");
            android.app.TestAccess.pause(activity);
            android.app.TestAccess.destroy(activity);
        }
    }

    // `current` and anything else the game's GL thread reads of the activity's statics is written
    // on the user-interface thread: without volatile the GL thread may never see the new value.
    private static void whatTheGameThreadReadsIsVolatile() {
        int checked = 0;
        for (Field field : AppActivity.class.getDeclaredFields()) {
            int modifiers = field.getModifiers();
            if (!Modifier.isStatic(modifiers) || Modifier.isFinal(modifiers)) continue;
            expect(Modifier.isVolatile(modifiers), "the static " + field.getName() + " is not volatile");
            checked++;
        }
        expect(checked > 0, "the activity has no static the game's calls read");
        postedDialogsOfAFinishingActivityShowNothing();
    }

    private static final byte[] PICTURE = {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};

    // The share sheet, once the check is passed: a chooser around ACTION_SEND of image/png whose
    // stream is a content URI of the app's file provider (no media store, no storage
    // permission, no copy in the gallery), readable by the app chosen through the chooser's
    // grant, and giving the picture's bytes exactly as the game wrote them.
    private static void theShareSheetCarriesThePngFileItselfReadableByTheChosenApp() throws Exception {
        launch();
        share();
        expect(android.app.TestAccess.shownDialogs().isEmpty(), "a check was shown for a picture never saved");
        expect(android.app.TestAccess.started(activity).isEmpty(), "a share sheet opened without a picture");

        writePicture(PICTURE);
        share();
        expect(android.app.TestAccess.started(activity).isEmpty(), "the share sheet opened before the grown-up's check");
        passGate(lastDialog());
        List<Intent> started = android.app.TestAccess.started(activity);
        expect(started.size() == 1, "the share sheet did not open after the check");
        Intent chooser = started.get(0);
        expect(Intent.ACTION_CHOOSER.equals(android.content.TestAccess.action(chooser)), "the share is not a chooser");
        Object target = android.content.TestAccess.extra(chooser, Intent.EXTRA_INTENT);
        expect(target instanceof Intent, "the chooser has nothing to share");
        Intent send = (Intent) target;
        expect(Intent.ACTION_SEND.equals(android.content.TestAccess.action(send)), "the share does not send");
        expect("image/png".equals(android.content.TestAccess.type(send)), "the share is not a PNG");
        Object stream = android.content.TestAccess.extra(send, Intent.EXTRA_STREAM);
        expect(stream instanceof Uri && ((Uri) stream).toString().startsWith("content://com.studio.princecare.fileprovider/"),
               "the share does not carry the app's own content URI: " + stream);
        expect(android.provider.TestAccess.asked().isEmpty(), "the picture went into the gallery: " + android.provider.TestAccess.asked());
        byte[] read;
        try {
            read = androidx.core.content.TestAccess.readAsShareTarget(chooser);
        } catch (SecurityException | IllegalArgumentException unreadable) {
            throw new AssertionError("the chosen app cannot read the picture: " + unreadable.getMessage());
        }
        expect(Arrays.equals(read, PICTURE), "the chosen app reads other bytes than the game wrote: " + Arrays.toString(read));

        // A newer picture is shared as it is now, not as it was.
        byte[] newer = Arrays.copyOf(PICTURE, PICTURE.length + 3);
        writePicture(newer);
        share();
        passGate(lastDialog());
        expect(started.size() == 2, "the second share did not open");
        expect(Arrays.equals(androidx.core.content.TestAccess.readAsShareTarget(started.get(1)), newer),
               "the second share carries the old picture");
    }

    // The check: a dialog with three numbers as words and the buttons 1 to 9. A wrong number or
    // a cancel closes it with nothing shared; the numbers change from one check to the next; a
    // second request while a check is open opens no second one.
    private static void nothingIsSharedUnlessAGrownUpTapsTheNumbersInOrder() {
        launch();
        writePicture(PICTURE);
        List<Intent> started = android.app.TestAccess.started(activity);

        share();
        AlertDialog wrong = lastDialog();
        int[] asked = gateNumbers(wrong);
        tapNumber(wrong, asked[0]);
        tapNumber(wrong, otherThan(asked[1]));
        expect(!wrong.isShowing(), "a wrong number left the check open");
        tapNumber(wrong, asked[1]);
        tapNumber(wrong, asked[2]);
        expect(started.isEmpty(), "a wrong number, then the right ones on the closed check, shared the picture");

        share();
        AlertDialog cancelled = lastDialog();
        expect(cancelled != wrong, "no new check was shown");
        expect(android.app.TestAccess.isCancelable(cancelled), "the check cannot be left with Back");
        android.app.TestAccess.cancel(cancelled);
        expect(!cancelled.isShowing(), "cancelling left the check open");
        android.app.TestAccess.runPosted();
        expect(started.isEmpty(), "a cancelled check shared the picture");

        share();
        AlertDialog refused = lastDialog();
        android.app.TestAccess.clickNegative(refused);
        expect(!refused.isShowing() && started.isEmpty(), "Cancel shared the picture or left the check open");

        // Two requests: one check.
        int before = android.app.TestAccess.shownDialogs().size();
        share();
        share();
        expect(android.app.TestAccess.shownDialogs().size() == before + 1, "a second check opened over the first");
        AlertDialog open = lastDialog();
        passGate(open);
        expect(started.size() == 1, "the passed check did not share once: " + started.size());
        int[] right = gateNumbers(open);
        tapNumber(open, right[2]);
        expect(started.size() == 1, "a tap after the check had passed shared again");

        // The numbers are drawn anew each time.
        Set<String> prompts = new HashSet<>();
        for (int i = 0; i < 12; i++) {
            share();
            AlertDialog check = lastDialog();
            prompts.add(Arrays.toString(gateNumbers(check)));
            android.app.TestAccess.cancel(check);
        }
        expect(prompts.size() > 1, "every check asks the same numbers: " + prompts);
    }

    // The game's call on its GL thread, then the user-interface thread's turn.
    private static void share() {
        view.queueEvent(AppActivity::ShowShareDailog);
        android.opengl.TestAccess.settle(view);
        android.app.TestAccess.runPosted();
    }

    private static void writePicture(byte[] bytes) {
        try {
            Files.write(new File(filesDir, "Image_Save.png").toPath(), bytes);
        } catch (java.io.IOException failed) {
            throw new AssertionError("cannot write the picture: " + failed);
        }
    }

    private static AlertDialog lastDialog() {
        List<AlertDialog> shown = android.app.TestAccess.shownDialogs();
        expect(!shown.isEmpty(), "no dialog was shown");
        AlertDialog last = shown.get(shown.size() - 1);
        expect(last.isShowing(), "the last dialog is not showing");
        return last;
    }

    // The numbers the check asks for, read from its words.
    private static int[] gateNumbers(AlertDialog check) {
        List<String> words = Arrays.asList("zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine");
        View layout = android.app.TestAccess.view(check);
        expect(layout != null, "the check shows no buttons");
        for (View each : android.view.TestAccess.tree(layout)) {
            if (!(each instanceof TextView) || each instanceof Button) continue;
            List<Integer> numbers = new ArrayList<>();
            for (String word : ((TextView) each).getText().toString().toLowerCase().split("[^a-z]+"))
                if (words.contains(word)) numbers.add(words.indexOf(word));
            if (numbers.size() == 3) return new int[] {numbers.get(0), numbers.get(1), numbers.get(2)};
        }
        throw new AssertionError("the check names no three numbers as words");
    }

    private static void tapNumber(AlertDialog check, int number) {
        for (View each : android.view.TestAccess.tree(android.app.TestAccess.view(check)))
            if (each instanceof Button && ((Button) each).getText().toString().equals(Integer.toString(number))) {
                expect(android.view.TestAccess.click(each), "the button " + number + " does nothing");
                return;
            }
        throw new AssertionError("the check has no button " + number);
    }

    private static void passGate(AlertDialog check) {
        for (int number : gateNumbers(check)) tapNumber(check, number);
        expect(!check.isShowing(), "the passed check stays open");
    }

    private static int otherThan(int number) {
        for (int candidate = 1; candidate <= 9; candidate++)
            if (candidate != number) return candidate;
        throw new AssertionError("no other number");
    }

    private static void removeAll(File file) {
        File[] inside = file.listFiles();
        if (inside != null)
            for (File each : inside) removeAll(each);
        if (file.exists() && !file.delete()) System.err.println("could not remove " + file);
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
