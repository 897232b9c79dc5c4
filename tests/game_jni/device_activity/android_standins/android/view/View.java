package android.view;

import android.content.Context;

public class View {
    OnTouchListener touchListener;

    public View(Context context) {
        if (context == null) throw new NullPointerException("context");
    }
    public void setOnTouchListener(OnTouchListener listener) { touchListener = listener; }

    public interface OnTouchListener {
        boolean onTouch(View view, MotionEvent event);
    }
}
