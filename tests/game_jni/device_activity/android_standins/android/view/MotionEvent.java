package android.view;

// A touch event: the action with the index of the pointer it is about packed in its second byte,
// and every pointer's id and position.
public final class MotionEvent {
    public static final int ACTION_MASK = 0xff;
    public static final int ACTION_POINTER_INDEX_MASK = 0xff00;
    public static final int ACTION_POINTER_INDEX_SHIFT = 8;
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;
    public static final int ACTION_HOVER_MOVE = 7;

    int action;
    int[] ids;
    float[] xs, ys;

    MotionEvent() {}

    public int getAction() { return action; }
    public int getActionMasked() { return action & ACTION_MASK; }
    public int getActionIndex() { return (action & ACTION_POINTER_INDEX_MASK) >> ACTION_POINTER_INDEX_SHIFT; }
    public int getPointerCount() { return ids.length; }
    public int getPointerId(int pointerIndex) { return ids[pointerIndex]; }
    public float getX(int pointerIndex) { return xs[pointerIndex]; }
    public float getY(int pointerIndex) { return ys[pointerIndex]; }
}
