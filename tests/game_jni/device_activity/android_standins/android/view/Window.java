package android.view;

import android.os.Build;

// An activity's window: its decor view, whether its content is laid out inside the system bars
// (decor fits system windows) or under them (edge to edge), and which bars are shown. The
// controller and setDecorFitsSystemWindows exist from Android 11 (API 30).
public class Window {
    final View decor;
    boolean decorFitsSystemWindows = true;
    int shownBars = WindowInsets.Type.systemBars();
    int behavior = WindowInsetsController.BEHAVIOR_DEFAULT;
    private final WindowInsetsController controller = new WindowInsetsController() {
        @Override public void hide(int types) { shownBars &= ~types; }
        @Override public void show(int types) { shownBars |= types; }
        @Override public void setSystemBarsBehavior(int value) { behavior = value; }
        @Override public int getSystemBarsBehavior() { return behavior; }
    };

    public Window(View decor) { this.decor = decor; }

    public View getDecorView() { return decor; }

    public WindowInsetsController getInsetsController() {
        requireApi(30, "getInsetsController");
        return controller;
    }

    public void setDecorFitsSystemWindows(boolean fits) {
        requireApi(30, "setDecorFitsSystemWindows");
        decorFitsSystemWindows = fits;
    }

    static void requireApi(int level, String method) {
        if (Build.VERSION.SDK_INT < level)
            throw new NoSuchMethodError("android.view.Window." + method + " (API " + level + ") on API " + Build.VERSION.SDK_INT);
    }
}
