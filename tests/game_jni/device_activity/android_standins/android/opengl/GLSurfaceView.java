package android.opengl;

import android.content.Context;
import android.view.SurfaceView;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

// A GL view with its own GL thread, which runs the renderer's callbacks and the queued events in
// order. Its settings must come before setRenderer, which starts the thread; onPause and
// onResume return once the GL thread has paused or resumed, after the events queued before them.
public class GLSurfaceView extends SurfaceView {
    int clientVersion = 1;
    int[] configBits;
    boolean preserveOnPause;
    Renderer renderer;
    private final LinkedBlockingQueue<Runnable> tasks = new LinkedBlockingQueue<>();

    public GLSurfaceView(Context context) { super(context); }

    public void setEGLContextClientVersion(int version) {
        requireNoRenderer();
        clientVersion = version;
    }
    public void setEGLConfigChooser(int red, int green, int blue, int alpha, int depth, int stencil) {
        requireNoRenderer();
        configBits = new int[] {red, green, blue, alpha, depth, stencil};
    }
    public void setPreserveEGLContextOnPause(boolean preserveOnPause) { this.preserveOnPause = preserveOnPause; }

    public void setRenderer(Renderer renderer) {
        requireNoRenderer();
        this.renderer = renderer;
        Thread thread = new Thread(this::runTasks, "GLThread");
        thread.setDaemon(true);
        thread.start();
    }

    public void queueEvent(Runnable event) {
        if (event == null) throw new IllegalArgumentException("r must not be null");
        if (renderer == null) throw new IllegalStateException("queueEvent before setRenderer");
        tasks.add(event);
    }

    public void onPause() { runAndWait(() -> TestAccess.trace("view paused")); }
    public void onResume() { runAndWait(() -> TestAccess.trace("view resumed")); }

    void runAndWait(Runnable task) {
        if (renderer == null) throw new IllegalStateException("no renderer");
        CountDownLatch done = new CountDownLatch(1);
        tasks.add(() -> {
            try {
                task.run();
            } finally {
                done.countDown();
            }
        });
        try {
            done.await();
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    private void runTasks() {
        while (true) {
            Runnable task;
            try {
                task = tasks.take();
            } catch (InterruptedException interrupted) {
                return;
            }
            try {
                task.run();
            } catch (Throwable thrown) {
                TestAccess.thrown(thrown);
            }
        }
    }

    private void requireNoRenderer() {
        if (renderer != null) throw new IllegalStateException("setRenderer has already been called for this instance.");
    }

    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);
        void onSurfaceChanged(GL10 gl, int width, int height);
        void onDrawFrame(GL10 gl);
    }
}
