package android.provider;

import java.util.ArrayList;
import java.util.List;

// The test's side of the media store stand-in: what was asked to go into the gallery. Not part
// of the Android classes.
public final class TestAccess {
    static final List<String> asked = new ArrayList<>();

    private TestAccess() {}

    public static List<String> asked() { return asked; }
}
