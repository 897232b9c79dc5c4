package android.opengl;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

// The test's side of the GL view stand-in: the surface's callbacks run on the view's GL thread,
// its settings, a trace of its pauses and resumes, and what its GL thread threw. Not part of the
// Android classes.
public final class TestAccess {
    private static volatile Consumer<String> tracer = line -> {};
    private static final List<Throwable> thrown = new ArrayList<>();

    private TestAccess() {}

    public static void traceTo(Consumer<String> consumer) { tracer = consumer; }
    static void trace(String line) { tracer.accept(line); }
    static synchronized void thrown(Throwable throwable) { thrown.add(throwable); }
    public static synchronized List<Throwable> thrownOnGlThread() { return new ArrayList<>(thrown); }

    public static void surfaceCreated(GLSurfaceView view) { view.runAndWait(() -> view.renderer.onSurfaceCreated(null, null)); }
    public static void surfaceChanged(GLSurfaceView view, int width, int height) {
        view.runAndWait(() -> view.renderer.onSurfaceChanged(null, width, height));
    }
    public static void drawFrame(GLSurfaceView view) { view.runAndWait(() -> view.renderer.onDrawFrame(null)); }
    // Returns once every event queued so far has run.
    public static void settle(GLSurfaceView view) { view.runAndWait(() -> {}); }

    public static int clientVersion(GLSurfaceView view) { return view.clientVersion; }
    public static int[] configBits(GLSurfaceView view) { return view.configBits; }
    public static boolean preservesContextOnPause(GLSurfaceView view) { return view.preserveOnPause; }
}
