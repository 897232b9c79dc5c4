package android.window;

// The test's side of the Back dispatcher stand-in. Not part of the Android classes.
public final class TestAccess {
    private TestAccess() {}

    // Calls the callback Back goes to; false when none is registered (the system takes Back).
    public static boolean invokeBack(OnBackInvokedDispatcher dispatcher) {
        OnBackInvokedCallback callback = dispatcher.top();
        if (callback == null) return false;
        callback.onBackInvoked();
        return true;
    }

    public static int registeredCount(OnBackInvokedDispatcher dispatcher) { return dispatcher.registered.size(); }
}
