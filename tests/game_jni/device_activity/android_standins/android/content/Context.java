package android.content;

import android.content.res.AssetManager;
import java.io.File;

public abstract class Context {
    public static final String AUDIO_SERVICE = "audio";

    public abstract AssetManager getAssets();
    public abstract File getFilesDir();
    public abstract File getCacheDir();
    public abstract String getPackageName();
    public abstract ContentResolver getContentResolver();
    public abstract Object getSystemService(String name);
    public abstract void startActivity(Intent intent);
}
