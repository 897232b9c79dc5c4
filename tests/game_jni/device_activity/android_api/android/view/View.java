package android.view;

import android.content.Context;

public class View {
    public View(Context context) {}
    public void setOnTouchListener(OnTouchListener listener) {}

    public interface OnTouchListener {
        boolean onTouch(View view, MotionEvent event);
    }
}
