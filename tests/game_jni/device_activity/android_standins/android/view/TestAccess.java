package android.view;

// The test's side of the view stand-ins: touch events made and delivered as the framework would
// on the user-interface thread, and recycled after. Not part of the Android classes.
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
}
