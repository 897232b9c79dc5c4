package android.content;

import android.net.Uri;

// The test's side of the intent stand-in: what an intent carries, and whether its grant reaches a
// URI. Not part of the Android classes.
public final class TestAccess {
    private TestAccess() {}

    public static String action(Intent intent) { return intent.action; }
    public static String type(Intent intent) { return intent.type; }
    public static Object extra(Intent intent, String name) { return intent.extras.get(name); }

    // Whether the app that receives `intent` may read `uri`: the intent grants reading, and the
    // URI is its data or one of its clips.
    public static boolean grantsRead(Intent intent, Uri uri) {
        if ((intent.flags & Intent.FLAG_GRANT_READ_URI_PERMISSION) == 0) return false;
        if (uri.equals(intent.data)) return true;
        if (intent.clip == null) return false;
        for (ClipData.Item item : intent.clip.items)
            if (uri.equals(item.uri)) return true;
        return false;
    }
}
