package android.view;

import android.content.Context;

public class View {
    public static final int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 0x00000002;
    public static final int SYSTEM_UI_FLAG_FULLSCREEN = 0x00000004;
    public static final int SYSTEM_UI_FLAG_LAYOUT_STABLE = 0x00000100;
    public static final int SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 0x00000200;
    public static final int SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 0x00000400;
    public static final int SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 0x00001000;

    OnTouchListener touchListener;
    OnClickListener clickListener;
    ViewGroup parent;
    int systemUiVisibility;
    final Context context;

    public View(Context context) {
        if (context == null) throw new NullPointerException("context");
        this.context = context;
    }
    public Context getContext() { return context; }
    public void setOnTouchListener(OnTouchListener listener) { touchListener = listener; }
    public void setOnClickListener(OnClickListener listener) { clickListener = listener; }
    // The flags of the releases before Android 11 for hiding the bars and laying out under them.
    public void setSystemUiVisibility(int visibility) { systemUiVisibility = visibility; }
    public int getSystemUiVisibility() { return systemUiVisibility; }

    public interface OnTouchListener {
        boolean onTouch(View view, MotionEvent event);
    }

    public interface OnClickListener {
        void onClick(View view);
    }
}
