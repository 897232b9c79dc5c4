package android.os;

// The process of the app. Killing it is recorded for the test instead of ending the VM.
public class Process {
    public static final int myPid() { return TestAccess.PID; }

    public static final void killProcess(int pid) { TestAccess.killed.add(pid); }
}
