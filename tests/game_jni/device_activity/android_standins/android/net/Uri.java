package android.net;

import android.os.Parcelable;
import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;

public abstract class Uri implements Parcelable {
    Uri() {}

    public static Uri parse(String uriString) {
        if (uriString == null) throw new NullPointerException("uriString");
        return new Uri() {
            @Override public String toString() { return uriString; }
        };
    }

    // Percent-encodes everything but letters, digits and "_-!.~'()*".
    public static String encode(String text) {
        return URLEncoder.encode(text, StandardCharsets.UTF_8).replace("+", "%20").replace("%21", "!")
            .replace("%27", "'").replace("%28", "(").replace("%29", ")").replace("%7E", "~");
    }

    public String getScheme() {
        String text = toString();
        int colon = text.indexOf(':');
        return colon < 0 ? null : text.substring(0, colon);
    }

    @Override public boolean equals(Object other) { return other instanceof Uri && other.toString().equals(toString()); }
    @Override public int hashCode() { return toString().hashCode(); }
}
