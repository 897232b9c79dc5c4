package android.net;

import android.os.Parcelable;

public abstract class Uri implements Parcelable {
    Uri() {}

    public static Uri parse(String uriString) {
        if (uriString == null) throw new NullPointerException("uriString");
        return new Uri() {
            @Override public String toString() { return uriString; }
        };
    }
}
