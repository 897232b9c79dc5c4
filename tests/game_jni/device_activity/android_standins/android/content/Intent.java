package android.content;

import android.net.Uri;
import java.util.HashMap;
import java.util.Map;

public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_CHOOSER = "android.intent.action.CHOOSER";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_INTENT = "android.intent.extra.INTENT";
    public static final int FLAG_GRANT_READ_URI_PERMISSION = 0x00000001;
    public static final int FLAG_GRANT_WRITE_URI_PERMISSION = 0x00000002;

    final String action;
    String type;
    Uri data;
    int flags;
    ClipData clip;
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
    public Intent addFlags(int added) {
        flags |= added;
        return this;
    }
    public int getFlags() { return flags; }
    public void setClipData(ClipData value) { clip = value; }
    public ClipData getClipData() { return clip; }
    public Uri getData() { return data; }

    // The chooser takes the target's grant flags, with the target's clips (or, without clips,
    // its data) as what they cover.
    public static Intent createChooser(Intent target, CharSequence title) {
        Intent chooser = new Intent(ACTION_CHOOSER);
        chooser.extras.put(EXTRA_INTENT, target);
        int grants = target.flags & (FLAG_GRANT_READ_URI_PERMISSION | FLAG_GRANT_WRITE_URI_PERMISSION);
        if (grants != 0) {
            ClipData covered = target.clip != null ? target.clip
                             : target.data != null ? ClipData.newRawUri(null, target.data) : null;
            if (covered != null) {
                chooser.clip = covered;
                chooser.flags |= grants;
            }
        }
        return chooser;
    }
}
