package standin;

import java.io.File;
import java.util.ArrayList;
import java.util.List;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

// The app's own manifest and XML resources, read from the Android project's main source folder
// (the system property standin.sources, e.g. hosts/android/app/src/main), so that the stand-ins
// answer as the framework would for this app: which permissions it declared, whether it takes
// Back through callbacks, which content providers it has and with which paths. Not part of the
// Android classes.
public final class AppManifest {
    public static final String ANDROID = "http://schemas.android.com/apk/res/android";

    private static Document manifest;

    private AppManifest() {}

    public static synchronized Element root() {
        if (manifest == null) manifest = parse(new File(sources(), "AndroidManifest.xml"));
        return manifest.getDocumentElement();
    }

    // An XML resource such as "@xml/file_paths", from res/xml/.
    public static Element xmlResource(String reference) {
        if (!reference.startsWith("@xml/")) throw new IllegalArgumentException("not an XML resource: " + reference);
        File file = new File(sources(), "res/xml/" + reference.substring(5) + ".xml");
        if (!file.isFile()) throw new IllegalArgumentException("no resource " + reference + " (" + file + ")");
        return parse(file).getDocumentElement();
    }

    public static String attribute(Element element, String name) {
        return element.hasAttributeNS(ANDROID, name) ? element.getAttributeNS(ANDROID, name) : null;
    }

    public static List<Element> elements(Element parent, String tag) {
        List<Element> found = new ArrayList<>();
        NodeList nodes = parent.getElementsByTagName(tag);
        for (int i = 0; i < nodes.getLength(); i++) found.add((Element) nodes.item(i));
        return found;
    }

    public static boolean declaresPermission(String permission) {
        for (Element use : elements(root(), "uses-permission"))
            if (permission.equals(attribute(use, "name"))) return true;
        return false;
    }

    // Whether the application (or an activity of it) opts in to Back through callbacks.
    public static boolean takesBackThroughCallbacks() {
        for (String tag : new String[] {"application", "activity"})
            for (Element element : elements(root(), tag))
                if ("true".equals(attribute(element, "enableOnBackInvokedCallback"))) return true;
        return false;
    }

    private static File sources() {
        String folder = System.getProperty("standin.sources");
        if (folder == null) throw new IllegalStateException("standin.sources is not set");
        return new File(folder);
    }

    private static Document parse(File file) {
        try {
            DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
            factory.setNamespaceAware(true);
            return factory.newDocumentBuilder().parse(file);
        } catch (Exception unreadable) {
            throw new IllegalStateException("cannot read " + file + ": " + unreadable, unreadable);
        }
    }
}
