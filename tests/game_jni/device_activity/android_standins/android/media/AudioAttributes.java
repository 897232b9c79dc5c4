package android.media;

public final class AudioAttributes {
    public static final int USAGE_GAME = 14;
    public static final int CONTENT_TYPE_MUSIC = 2;

    final int usage, contentType;

    AudioAttributes(int usage, int contentType) {
        this.usage = usage;
        this.contentType = contentType;
    }

    public int getUsage() { return usage; }

    public static class Builder {
        private int usage, contentType;

        public Builder() {}
        public Builder setUsage(int value) {
            usage = value;
            return this;
        }
        public Builder setContentType(int value) {
            contentType = value;
            return this;
        }
        public AudioAttributes build() { return new AudioAttributes(usage, contentType); }
    }
}
