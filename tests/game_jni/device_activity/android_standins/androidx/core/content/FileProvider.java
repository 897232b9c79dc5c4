package androidx.core.content;

import android.content.Context;
import android.net.Uri;
import java.io.File;
import java.io.IOException;
import java.util.HashMap;
import java.util.Map;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import standin.AppManifest;

// A content provider that serves files of the app under content URIs. Which files is declared in
// the app's manifest: a <provider> of this class with its authority, not exported, granting URI
// permissions, and a meta-data "android.support.FILE_PROVIDER_PATHS" naming an XML resource whose
// entries (<files-path>, <cache-path>) each give a name and a folder under the app's files or
// cache folder. A file's URI is content://AUTHORITY/NAME/PATH-UNDER-THAT-FOLDER. These stand-ins
// read this app's own manifest and resource (standin.AppManifest).
public class FileProvider {
    static final String CLASS_NAME = "androidx.core.content.FileProvider";
    static final String PATHS_META_DATA = "android.support.FILE_PROVIDER_PATHS";

    // The folders of the providers asked so far: authority -> name -> folder.
    static final Map<String, Map<String, File>> roots = new HashMap<>();

    public FileProvider() {}

    public static Uri getUriForFile(Context context, String authority, File file) {
        Map<String, File> named = rootsOf(context, authority);
        String path;
        try {
            path = file.getCanonicalPath();
        } catch (IOException unreadable) {
            throw new IllegalArgumentException("Failed to resolve canonical path for " + file);
        }
        for (Map.Entry<String, File> root : named.entrySet()) {
            String folder = root.getValue().getPath();
            if (path.startsWith(folder + File.separator)) {
                String under = path.substring(folder.length() + 1);
                StringBuilder encoded = new StringBuilder();
                for (String part : under.split(File.separator)) encoded.append('/').append(Uri.encode(part));
                return Uri.parse("content://" + authority + "/" + Uri.encode(root.getKey()) + encoded);
            }
        }
        throw new IllegalArgumentException("Failed to find configured root that contains " + path);
    }

    static synchronized Map<String, File> rootsOf(Context context, String authority) {
        Element provider = null;
        for (Element candidate : AppManifest.elements(AppManifest.root(), "provider")) {
            String authorities = AppManifest.attribute(candidate, "authorities");
            if (!CLASS_NAME.equals(AppManifest.attribute(candidate, "name")) || authorities == null) continue;
            for (String one : authorities.replace("${applicationId}", context.getPackageName()).split(";"))
                if (one.equals(authority)) provider = candidate;
        }
        if (provider == null) throw new IllegalArgumentException("Couldn't find meta-data for provider with authority " + authority);
        if (!"false".equals(AppManifest.attribute(provider, "exported"))) throw new SecurityException("Provider must not be exported");
        if (!"true".equals(AppManifest.attribute(provider, "grantUriPermissions")))
            throw new SecurityException("Provider must grant uri permissions");
        String resource = null;
        for (Element meta : AppManifest.elements(provider, "meta-data"))
            if (PATHS_META_DATA.equals(AppManifest.attribute(meta, "name"))) resource = AppManifest.attribute(meta, "resource");
        if (resource == null) throw new IllegalArgumentException("Missing " + PATHS_META_DATA + " meta-data");
        Map<String, File> named = new HashMap<>();
        for (Node node = AppManifest.xmlResource(resource).getFirstChild(); node != null; node = node.getNextSibling()) {
            if (!(node instanceof Element)) continue;
            Element entry = (Element) node;
            File base = "files-path".equals(entry.getTagName()) ? context.getFilesDir()
                      : "cache-path".equals(entry.getTagName()) ? context.getCacheDir() : null;
            String name = entry.getAttribute("name");
            if (base == null || name.isEmpty()) continue;  // roots these stand-ins do not have
            try {
                named.put(name, new File(base, entry.getAttribute("path")).getCanonicalFile());
            } catch (IOException unreadable) {
                throw new IllegalArgumentException("Failed to resolve canonical path for " + base);
            }
        }
        roots.put(authority, named);
        return named;
    }
}
