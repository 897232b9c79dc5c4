package android.content;

import android.content.res.AssetManager;
import java.io.File;

public abstract class Context {
    public abstract AssetManager getAssets();
    public abstract File getFilesDir();
    public abstract ContentResolver getContentResolver();
    public abstract void startActivity(Intent intent);
}
