package android.os;

import java.util.ArrayList;
import java.util.List;

// The test's side of the process stand-in: which processes the app asked to kill. Not part of
// the Android classes.
public final class TestAccess {
    static final int PID = 4242;
    static final List<Integer> killed = new ArrayList<>();

    private TestAccess() {}

    public static int ownPid() { return PID; }
    public static List<Integer> killedProcesses() { return killed; }
}
