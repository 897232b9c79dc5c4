package devicetest;

import java.util.ArrayList;
import java.util.List;

// What reached the game's side, in order: each line from the recording library (a native method
// of the activity and its arguments) or from the GL view (its pauses and resumes), with the name
// of the thread it came on.
public final class Record {
    private static final List<String> lines = new ArrayList<>();
    private static final List<Object> arguments = new ArrayList<>();

    private Record() {}

    public static synchronized void add(String line, Object argument) {
        lines.add(line + " @" + Thread.currentThread().getName());
        arguments.add(argument);
    }

    public static void trace(String line) { add(line, null); }

    public static synchronized List<String> lines() { return new ArrayList<>(lines); }

    public static synchronized Object argument(int index) { return arguments.get(index); }

    public static synchronized void clear() {
        lines.clear();
        arguments.clear();
    }
}
