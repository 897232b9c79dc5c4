package android.os;

public class Build {
    public static class VERSION {
        // The release the stand-ins play, from the system property standin.sdk (default 35). Read
        // at run time, as on a device, so the activity's version tests are not folded away.
        public static final int SDK_INT = Integer.getInteger("standin.sdk", 35);
    }

    public static class VERSION_CODES {
        public static final int P = 28;
        public static final int Q = 29;
        public static final int R = 30;
        public static final int TIRAMISU = 33;
        public static final int VANILLA_ICE_CREAM = 35;
    }
}
