package android.util;

// The system log: lines go to standard error with their level and tag.
public final class Log {
    private Log() {}

    public static int w(String tag, String message) { return print("W", tag, message); }
    public static int w(String tag, String message, Throwable thrown) { return print("W", tag, message + ": " + thrown); }
    public static int i(String tag, String message) { return print("I", tag, message); }

    private static int print(String level, String tag, String message) {
        System.err.println(level + "/" + tag + ": " + message);
        return 0;
    }
}
