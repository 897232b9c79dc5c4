package android.content;

// The test's side of the intent stand-in: what an intent carries. Not part of the Android classes.
public final class TestAccess {
    private TestAccess() {}

    public static String action(Intent intent) { return intent.action; }
    public static String type(Intent intent) { return intent.type; }
    public static Object extra(Intent intent, String name) { return intent.extras.get(name); }
}
