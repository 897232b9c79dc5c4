package android.content;

import android.net.Uri;
import java.util.ArrayList;
import java.util.List;

// What an intent carries as clips; its URIs are the ones a grant flag of the intent covers.
public class ClipData {
    public static class Item {
        final Uri uri;

        public Item(Uri uri) { this.uri = uri; }
        public Uri getUri() { return uri; }
    }

    final List<Item> items = new ArrayList<>();

    ClipData(Item first) { items.add(first); }

    public static ClipData newRawUri(CharSequence label, Uri uri) { return new ClipData(new Item(uri)); }
    public int getItemCount() { return items.size(); }
    public Item getItemAt(int index) { return items.get(index); }
}
