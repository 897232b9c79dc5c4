package android.media;

import java.util.ArrayList;
import java.util.List;

// Audio focus: one app at a time holds it. A request is granted, refused (a call is going on), or
// delayed (granted later, with a GAIN to its listener); the holder is told when another app takes
// the focus for good (LOSS), for a while (LOSS_TRANSIENT, e.g. a call), or for a while with the
// holder allowed to play quieter (LOSS_TRANSIENT_CAN_DUCK), and with GAIN when it comes back
// after a transient loss.
public class AudioManager {
    public static final int AUDIOFOCUS_GAIN = 1;
    public static final int AUDIOFOCUS_LOSS = -1;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT = -2;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK = -3;
    public static final int AUDIOFOCUS_REQUEST_FAILED = 0;
    public static final int AUDIOFOCUS_REQUEST_GRANTED = 1;
    public static final int AUDIOFOCUS_REQUEST_DELAYED = 2;

    public interface OnAudioFocusChangeListener {
        void onAudioFocusChange(int focusChange);
    }

    int answer = AUDIOFOCUS_REQUEST_GRANTED;
    AudioFocusRequest holder, delayed;
    final List<AudioFocusRequest> requests = new ArrayList<>();

    AudioManager() {}

    public int requestAudioFocus(AudioFocusRequest request) {
        if (request == null) throw new NullPointerException("Illegal null AudioFocusRequest");
        requests.add(request);
        if (answer == AUDIOFOCUS_REQUEST_GRANTED) holder = request;
        if (answer == AUDIOFOCUS_REQUEST_DELAYED) {
            if (!request.acceptsDelayedGain) return AUDIOFOCUS_REQUEST_FAILED;
            delayed = request;
        }
        return answer;
    }

    public int abandonAudioFocusRequest(AudioFocusRequest request) {
        if (request == null) throw new IllegalArgumentException("Illegal null AudioFocusRequest");
        if (holder == request) holder = null;
        if (delayed == request) delayed = null;
        return AUDIOFOCUS_REQUEST_GRANTED;
    }
}
