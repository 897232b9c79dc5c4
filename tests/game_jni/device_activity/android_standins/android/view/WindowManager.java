package android.view;

public interface WindowManager {
    // Thrown when a window (a dialog) is added for an activity that is finishing or gone.
    class BadTokenException extends RuntimeException {
        private static final long serialVersionUID = 1L;

        public BadTokenException(String message) { super(message); }
    }
}
