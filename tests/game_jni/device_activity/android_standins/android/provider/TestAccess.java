package android.provider;

import java.io.FileNotFoundException;
import java.util.ArrayList;
import java.util.List;

// The test's side of the media store stand-in: what inserting an image answers (its address, or
// null, or a refusal), and what was asked. Not part of the Android classes.
public final class TestAccess {
    static final List<String> asked = new ArrayList<>();
    static String published;
    static FileNotFoundException refusal;

    private TestAccess() {}

    public static void answer(String address) {
        published = address;
        refusal = null;
    }
    public static void refuse(String why) { refusal = new FileNotFoundException(why); }
    public static List<String> asked() { return asked; }
}
