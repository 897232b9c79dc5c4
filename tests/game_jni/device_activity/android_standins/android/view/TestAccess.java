package android.view;

import java.util.ArrayList;
import java.util.List;

// The test's side of the view stand-ins: touch events made and delivered as the framework would
// on the user-interface thread, and recycled after; clicks; the views of a layout; the window's
// bars. Not part of the Android classes.
public final class TestAccess {
    private TestAccess() {}

    // `action` is one of MotionEvent's ACTION_ values, `index` the pointer it is about; the
    // pointers are given as {id, x, y} triples.
    public static MotionEvent event(int action, int index, float[]... pointers) {
        MotionEvent event = new MotionEvent();
        event.action = action | (index << MotionEvent.ACTION_POINTER_INDEX_SHIFT);
        event.ids = new int[pointers.length];
        event.xs = new float[pointers.length];
        event.ys = new float[pointers.length];
        for (int i = 0; i < pointers.length; i++) {
            event.ids[i] = (int) pointers[i][0];
            event.xs[i] = pointers[i][1];
            event.ys[i] = pointers[i][2];
        }
        return event;
    }

    // Delivers the event to the view's touch listener and then recycles it, as the framework
    // does: its values are gone once the listener has returned.
    public static boolean touch(View view, MotionEvent event) {
        boolean handled = view.touchListener != null && view.touchListener.onTouch(view, event);
        event.action = -1;
        java.util.Arrays.fill(event.ids, -1);
        java.util.Arrays.fill(event.xs, Float.NaN);
        java.util.Arrays.fill(event.ys, Float.NaN);
        return handled;
    }

    // A tap on a view: its click listener runs; false when it has none.
    public static boolean click(View view) {
        if (view.clickListener == null) return false;
        view.clickListener.onClick(view);
        return true;
    }

    // The view and everything under it, depth first.
    public static List<View> tree(View root) {
        List<View> all = new ArrayList<>();
        all.add(root);
        if (root instanceof ViewGroup)
            for (View child : ((ViewGroup) root).children) all.addAll(tree(child));
        return all;
    }

    public static Window newWindow(View decor) { return new Window(decor); }
    public static int barsBehavior(Window window) { return window.behavior; }

    private static final int HIDING_FLAGS = View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_FULLSCREEN;
    private static final int LAYOUT_FLAGS = View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN;

    // Whether the status and navigation bars are hidden: through the controller (Android 11 on)
    // or through the decor view's flags (before).
    public static boolean barsHidden(Window window) {
        return (window.shownBars & WindowInsets.Type.systemBars()) == 0
            || (window.decor.systemUiVisibility & HIDING_FLAGS) == HIDING_FLAGS;
    }

    // Whether the content is laid out under the bars (edge to edge) rather than inside them.
    public static boolean edgeToEdge(Window window) {
        return !window.decorFitsSystemWindows || (window.decor.systemUiVisibility & LAYOUT_FLAGS) == LAYOUT_FLAGS;
    }

    // Whether a swipe from an edge shows the bars only for a moment.
    public static boolean swipeShowsBarsTransiently(Window window) {
        return window.behavior == WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE
            || (window.decor.systemUiVisibility & View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY) != 0;
    }

    // The system shows the bars over an immersive window (a dialog took the focus, or the user
    // swiped from an edge). Bars shown by a swipe under the transient behaviour hide again by
    // themselves.
    public static void systemShowsBars(Window window, boolean bySwipe) {
        if (bySwipe && swipeShowsBarsTransiently(window)) return;
        window.shownBars = WindowInsets.Type.systemBars();
        window.decor.systemUiVisibility &= ~HIDING_FLAGS;
    }
}
