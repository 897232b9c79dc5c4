package android.media;

// The test's side of the audio focus stand-in: how requests are answered, who holds the focus,
// and other apps (or a call) taking it and giving it back. Not part of the Android classes.
public final class TestAccess {
    private TestAccess() {}

    public static AudioManager newAudioManager() { return new AudioManager(); }

    // How the next requests are answered: AUDIOFOCUS_REQUEST_GRANTED, _FAILED or _DELAYED.
    public static void answerRequestsWith(AudioManager manager, int answer) { manager.answer = answer; }

    public static boolean holdsFocus(AudioManager manager) { return manager.holder != null; }
    public static int requestCount(AudioManager manager) { return manager.requests.size(); }
    public static AudioFocusRequest lastRequest(AudioManager manager) {
        return manager.requests.isEmpty() ? null : manager.requests.get(manager.requests.size() - 1);
    }
    public static int usage(AudioFocusRequest request) { return request.attributes == null ? -1 : request.attributes.usage; }

    // Another app takes the focus (`loss` one of the AUDIOFOCUS_LOSS values); the holder is told.
    // A permanent loss leaves nobody to give it back.
    public static void otherAppTakesFocus(AudioManager manager, int loss) {
        AudioFocusRequest told = manager.holder;
        if (told == null) return;
        if (loss == AudioManager.AUDIOFOCUS_LOSS) manager.holder = null;
        if (told.listener != null) told.listener.onAudioFocusChange(loss);
    }

    // The focus comes back after a transient loss, or a delayed request is granted.
    public static void focusReturns(AudioManager manager) {
        AudioFocusRequest told = manager.holder != null ? manager.holder : manager.delayed;
        if (told == null) return;
        manager.holder = told;
        manager.delayed = null;
        if (told.listener != null) told.listener.onAudioFocusChange(AudioManager.AUDIOFOCUS_GAIN);
    }
}
