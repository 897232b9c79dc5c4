package android.content;

import java.util.HashMap;
import java.util.Map;

public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_CHOOSER = "android.intent.action.CHOOSER";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_INTENT = "android.intent.extra.INTENT";

    final String action;
    String type;
    final Map<String, Object> extras = new HashMap<>();

    public Intent(String action) { this.action = action; }
    public Intent setType(String type) {
        this.type = type;
        return this;
    }
    public Intent putExtra(String name, android.os.Parcelable value) {
        extras.put(name, value);
        return this;
    }
    public static Intent createChooser(Intent target, CharSequence title) {
        Intent chooser = new Intent(ACTION_CHOOSER);
        chooser.extras.put(EXTRA_INTENT, target);
        return chooser;
    }
}
