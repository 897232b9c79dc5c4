package android.window;

import java.util.ArrayList;
import java.util.List;

// Where an activity registers what Back does. On Back the system calls the callback of the
// highest priority, the one registered last among equals; with none registered it takes Back
// itself and the activity goes.
public final class OnBackInvokedDispatcher {
    public static final int PRIORITY_DEFAULT = 0;
    public static final int PRIORITY_OVERLAY = 1000000;

    private static final class Registration {
        final int priority;
        final OnBackInvokedCallback callback;

        Registration(int priority, OnBackInvokedCallback callback) {
            this.priority = priority;
            this.callback = callback;
        }
    }

    final List<Registration> registered = new ArrayList<>();

    public OnBackInvokedDispatcher() {}

    public void registerOnBackInvokedCallback(int priority, OnBackInvokedCallback callback) {
        if (priority < 0) throw new IllegalArgumentException("Application registered OnBackInvokedCallback cannot have negative priority");
        if (callback == null) throw new NullPointerException("callback");
        unregisterOnBackInvokedCallback(callback);
        registered.add(new Registration(priority, callback));
    }

    public void unregisterOnBackInvokedCallback(OnBackInvokedCallback callback) {
        registered.removeIf(r -> r.callback == callback);
    }

    // The callback Back goes to, or null when the system takes it.
    OnBackInvokedCallback top() {
        Registration best = null;
        for (Registration r : registered)
            if (best == null || r.priority >= best.priority) best = r;
        return best == null ? null : best.callback;
    }
}
