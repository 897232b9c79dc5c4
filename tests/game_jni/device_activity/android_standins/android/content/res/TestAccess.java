package android.content.res;

// Makes the activity stand-in's asset manager, which the framework alone makes. Not part of the
// Android classes.
public final class TestAccess {
    private TestAccess() {}

    public static AssetManager newAssetManager() { return new AssetManager(); }
}
