package android.media;

// A request for audio focus: the kind of focus, what the sound is, and who is told when the
// focus changes (on the main thread).
public final class AudioFocusRequest {
    final int focusGain;
    final AudioAttributes attributes;
    final AudioManager.OnAudioFocusChangeListener listener;
    final boolean acceptsDelayedGain;

    AudioFocusRequest(Builder builder) {
        focusGain = builder.focusGain;
        attributes = builder.attributes;
        listener = builder.listener;
        acceptsDelayedGain = builder.acceptsDelayedGain;
    }

    public int getFocusGain() { return focusGain; }
    public AudioAttributes getAudioAttributes() { return attributes; }
    public boolean acceptsDelayedFocusGain() { return acceptsDelayedGain; }

    public static final class Builder {
        private final int focusGain;
        private AudioAttributes attributes;
        private AudioManager.OnAudioFocusChangeListener listener;
        private boolean acceptsDelayedGain;

        public Builder(int focusGain) {
            if (focusGain < AudioManager.AUDIOFOCUS_GAIN || focusGain > 4) throw new IllegalArgumentException("Illegal audio focus gain type " + focusGain);
            this.focusGain = focusGain;
        }
        public Builder setAudioAttributes(AudioAttributes value) {
            if (value == null) throw new NullPointerException("Illegal null AudioAttributes");
            attributes = value;
            return this;
        }
        public Builder setOnAudioFocusChangeListener(AudioManager.OnAudioFocusChangeListener value) {
            if (value == null) throw new NullPointerException("Illegal null focus listener");
            listener = value;
            return this;
        }
        public Builder setAcceptsDelayedFocusGain(boolean value) {
            acceptsDelayedGain = value;
            return this;
        }
        public Builder setWillPauseWhenDucked(boolean value) { return this; }
        public AudioFocusRequest build() {
            if (acceptsDelayedGain && listener == null)
                throw new IllegalStateException("Can't use delayed focus or pause on duck without a listener");
            return new AudioFocusRequest(this);
        }
    }
}
