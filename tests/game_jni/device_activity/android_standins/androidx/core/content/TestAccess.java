package androidx.core.content;

import android.content.Intent;
import android.net.Uri;
import java.io.File;
import java.io.IOException;
import java.net.URLDecoder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.Map;

// The test's side of the file provider stand-in: another app, chosen in the share sheet, opens
// the URI the sheet carries. Not part of the Android classes.
public final class TestAccess {
    private TestAccess() {}

    // What a share target reads through `chooser`: the bytes of the file behind the stream of
    // the intent it wraps. SecurityException when the chooser's grant does not cover that URI
    // (the target has no other way in: the provider is not exported); IllegalArgumentException
    // when the URI is not one of this app's providers.
    public static byte[] readAsShareTarget(Intent chooser) throws IOException {
        Object target = android.content.TestAccess.extra(chooser, Intent.EXTRA_INTENT);
        if (!(target instanceof Intent)) throw new IllegalArgumentException("the chooser wraps no intent");
        Object stream = android.content.TestAccess.extra((Intent) target, Intent.EXTRA_STREAM);
        if (!(stream instanceof Uri)) throw new IllegalArgumentException("the shared intent carries no stream");
        Uri uri = (Uri) stream;
        String text = uri.toString();
        if (!"content".equals(uri.getScheme())) throw new IllegalArgumentException("not a content URI: " + text);
        String[] parts = text.substring("content://".length()).split("/", 3);
        Map<String, File> named;
        synchronized (FileProvider.class) {
            named = FileProvider.roots.get(parts[0]);
        }
        if (named == null || parts.length < 3) throw new IllegalArgumentException("no provider of this app serves " + text);
        if (!android.content.TestAccess.grantsRead(chooser, uri))
            throw new SecurityException("Permission Denial: reading " + text + " requires a grant");
        File root = named.get(URLDecoder.decode(parts[1], StandardCharsets.UTF_8));
        if (root == null) throw new IllegalArgumentException("no root named " + parts[1]);
        File file = new File(root, URLDecoder.decode(parts[2], StandardCharsets.UTF_8)).getCanonicalFile();
        if (!file.getPath().startsWith(root.getPath() + File.separator)) throw new SecurityException("outside the root: " + file);
        return Files.readAllBytes(file.toPath());
    }
}
