package android.provider;

import android.content.ContentResolver;
import java.io.FileNotFoundException;

public final class MediaStore {
    public static final class Images {
        public static final class Media {
            // Answers as TestAccess says, and remembers what it was asked.
            public static String insertImage(ContentResolver resolver, String imagePath, String name,
                                             String description) throws FileNotFoundException {
                TestAccess.asked.add(imagePath + " as " + name);
                if (TestAccess.refusal != null) throw TestAccess.refusal;
                return TestAccess.published;
            }
        }
    }
}
