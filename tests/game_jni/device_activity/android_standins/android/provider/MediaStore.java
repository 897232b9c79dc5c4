package android.provider;

import android.content.ContentResolver;
import android.os.Build;
import java.io.FileNotFoundException;
import standin.AppManifest;

public final class MediaStore {
    public static final class Images {
        public static final class Media {
            // Adds a JPEG copy of the picture to the gallery and returns its content URI. Up to
            // Android 9 (API 28) writing to the shared storage needs WRITE_EXTERNAL_STORAGE
            // declared (and granted); without it the write is refused.
            public static String insertImage(ContentResolver resolver, String imagePath, String name,
                                             String description) throws FileNotFoundException {
                TestAccess.asked.add(imagePath + " as " + name);
                if (Build.VERSION.SDK_INT <= Build.VERSION_CODES.P
                    && !AppManifest.declaresPermission("android.permission.WRITE_EXTERNAL_STORAGE"))
                    throw new SecurityException("Permission Denial: writing the media store requires "
                                                + "android.permission.WRITE_EXTERNAL_STORAGE");
                return "content://media/external/images/media/" + TestAccess.asked.size();
            }
        }
    }
}
