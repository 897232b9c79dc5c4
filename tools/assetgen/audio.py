"""Sound synthesis and MP3 encoding for the asset pack.

Signals are numpy float arrays at RATE samples per second, mono, nominally in [-1, 1].

Two kinds of sound are made:
- one-shots: rendered into a buffer that starts and ends in silence;
- loops: rendered *circularly*: every event, filter and reverb tail that runs past the end of
  the buffer wraps round to its start, and every oscillator runs a whole number of cycles over the
  loop, so the last sample flows into the first one without a seam.

Encoding goes through the `lame` command. lame delays the audio by its encoder delay and pads the
last frame; it records both in the LAME info tag of the first frame, and a gapless decoder (the
mpg123 library that the game's audio mixer uses for MP3) trims them again, so a loop decodes to
exactly the samples we rendered. Loops are also made a whole number of MP3 frames (1152 samples)
long, so that no padding is needed at the end at all.
"""
import os
import pathlib
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
MP3_FRAME = 1152          # samples per MPEG-1 layer III frame


# ---------------------------------------------------------------- time and buffers

def n_samples(seconds):
    return int(round(seconds * RATE))


def loop_samples(seconds):
    """A loop length near `seconds` that is a whole number of MP3 frames."""
    return max(1, int(round(seconds * RATE / MP3_FRAME))) * MP3_FRAME


def times(n):
    return np.arange(n) / RATE


def place(buffer, sound, at, circular=False):
    """Adds `sound` into `buffer` starting at sample `at`; wraps round when `circular`."""
    n = len(buffer)
    if len(sound) == 0:
        return buffer
    if circular:
        pos = int(at) % n
        done = 0
        while done < len(sound):        # wrap round as often as the sound is long
            take = min(n - pos, len(sound) - done)
            buffer[pos:pos + take] += sound[done:done + take]
            done += take
            pos = 0
        return buffer
    at = int(at)
    start, end = max(at, 0), min(at + len(sound), n)
    if end > start:
        buffer[start:end] += sound[start - at:end - at]
    return buffer


# ---------------------------------------------------------------- oscillators

def phase(freq, n=None):
    """Phase in cycles of an oscillator whose frequency (Hz, scalar or per sample) is `freq`."""
    if np.isscalar(freq):
        return np.arange(n) * (freq / RATE)
    f = np.asarray(freq, dtype=float)
    return np.concatenate(([0.0], np.cumsum(f[:-1]))) / RATE


def periodic_freq(freq, n):
    """Scales a frequency curve slightly so that it runs a whole number of cycles over n samples."""
    f = np.full(n, float(freq)) if np.isscalar(freq) else np.asarray(freq, dtype=float)
    cycles = f.sum() / RATE
    whole = max(1.0, round(cycles))
    return f * (whole / cycles)


def sine(freq, n, start=0.0):
    return np.sin(2 * np.pi * (phase(freq, n) + start))


def harmonics(freq, n, amps, start=0.0):
    """Sum of harmonics k*freq with amplitudes amps[k-1] (scalars or per-sample arrays).

    Harmonics above 18 kHz are left out so nothing aliases."""
    ph = phase(freq, n) + start
    fmax = np.max(freq) if not np.isscalar(freq) else freq
    out = np.zeros(n)
    for k, a in enumerate(amps, start=1):
        if k * fmax > 18000:
            break
        out += a * np.sin(2 * np.pi * k * ph)
    return out


def saw(freq, n, count=40):
    return harmonics(freq, n, [(-1) ** (k + 1) / k for k in range(1, count + 1)]) * (2 / np.pi)


def square(freq, n, count=40):
    return harmonics(freq, n, [(k % 2) / k for k in range(1, count + 1)]) * (4 / np.pi)


def triangle(freq, n, count=15):
    amps = [((-1) ** ((k - 1) // 2)) / (k * k) if k % 2 else 0.0 for k in range(1, count + 1)]
    return harmonics(freq, n, amps) * (8 / np.pi ** 2)


def fm(carrier, ratio, index, n, index_env=None):
    """Two-operator FM: a sine carrier whose phase a sine modulator at carrier*ratio bends."""
    ph = phase(carrier, n)
    idx = index if index_env is None else index * index_env
    return np.sin(2 * np.pi * ph + idx * np.sin(2 * np.pi * ratio * ph))


def noise(n, seed):
    return np.random.default_rng(seed).standard_normal(n)


# ---------------------------------------------------------------- envelopes

def env_perc(n, attack, decay):
    """Fast attack (seconds), then exponential decay with time constant `decay` seconds."""
    t = times(n)
    a = np.clip(t / max(attack, 1e-5), 0, 1)
    return a * np.exp(-np.maximum(t - attack, 0) / decay)


def env_adsr(n, attack, decay, sustain, release):
    """Attack/decay to the sustain level, then a release reaching 0 at the end of the buffer."""
    t = times(n)
    e = np.where(t < attack, t / max(attack, 1e-5),
                 sustain + (1 - sustain) * np.exp(-(t - attack) / max(decay, 1e-5)))
    if release > 0:
        e = e * np.clip((n / RATE - t) / release, 0, 1)
    return e


def env_hann(n):
    return np.hanning(n) if n > 1 else np.ones(n)


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    """Short ramps at both ends so a one-shot starts and ends at exactly zero."""
    x = x.copy()
    a, b = n_samples(fade_in), n_samples(fade_out)
    if a:
        x[:a] *= np.linspace(0, 1, a)
    if b:
        x[-b:] *= np.linspace(1, 0, b)
    return x


def segments(n, points):
    """Piecewise-linear curve through (seconds, value) points, held flat outside them."""
    ts, vs = zip(*points)
    return np.interp(times(n), ts, vs)


# ---------------------------------------------------------------- filters (FFT domain)

def _freqs(n):
    return np.fft.rfftfreq(n, 1 / RATE)


def spectral(x, gain, circular=False):
    """Filters x by a zero-phase gain curve `gain(freqs) -> array`.

    Circular filtering suits loops (the filter's ringing wraps round); one-shots are padded with
    silence first so nothing wraps from the end into the start."""
    n = len(x)
    size = n if circular else 1 << int(np.ceil(np.log2(n + min(n, RATE // 2))))
    spectrum = np.fft.rfft(x, size)
    y = np.fft.irfft(spectrum * gain(_freqs(size)), size)
    return y[:n]


def lowpass(fc, order=2):
    return lambda f: 1 / np.sqrt(1 + (f / fc) ** (2 * order))


def highpass(fc, order=2):
    return lambda f: 1 / np.sqrt(1 + (fc / np.maximum(f, 1e-3)) ** (2 * order))


def bandpass(lo, hi, order=2):
    lp, hp = lowpass(hi, order), highpass(lo, order)
    return lambda f: lp(f) * hp(f)


def peaks(*bands):
    """Sum of resonances (centre Hz, width Hz, gain) with Gaussian shape."""
    def g(f):
        out = np.zeros_like(f)
        for centre, width, amp in bands:
            out += amp * np.exp(-0.5 * ((f - centre) / width) ** 2)
        return out
    return g


def chain(*gains):
    def g(f):
        out = np.ones_like(f)
        for h in gains:
            out = out * h(f)
        return out
    return g


def formant_weights(freqs, formants):
    """Gain of a set of formants (centre, width, gain) at the given frequencies (any shape)."""
    out = np.zeros_like(np.asarray(freqs, dtype=float))
    for centre, width, amp in formants:
        out = out + amp * np.exp(-0.5 * ((freqs - centre) / width) ** 2)
    return out


# ---------------------------------------------------------------- space

def reverb(x, seconds=1.2, mix=0.25, circular=False, seed=7, brightness=6000.0):
    """A soft room: x convolved with a decaying, low-passed noise tail, mixed under the dry sound.

    One-shots grow by the tail's length; loops keep their length and the tail wraps round."""
    tail_n = n_samples(seconds)
    t = times(tail_n)
    ir = noise(tail_n, seed) * np.exp(-t * 6.9 / seconds)   # -60 dB at `seconds`
    ir = spectral(ir, lowpass(brightness, 1), circular=True)
    ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
    n = len(x)
    size = 1 << int(np.ceil(np.log2(n + tail_n)))
    wet = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[:n + tail_n]
    if circular:
        looped = wet[:n].copy()
        place(looped, wet[n:], 0, circular=True)   # the tail rings on into the loop's start
        return (1 - mix) * x + mix * looped
    dry = np.concatenate((x, np.zeros(tail_n)))
    return (1 - mix) * dry + mix * wet


def trim_silence(x, threshold=1e-3, fade=0.05):
    """Cuts the end of a one-shot once it has fallen below `threshold` of its peak (-60 dB by
    default), fading the last `fade` seconds so it still ends at exactly zero."""
    loud = np.nonzero(np.abs(x) > threshold * max(np.max(np.abs(x)), 1e-12))[0]
    if len(loud) == 0:
        return x[:1]
    y = x[:loud[-1] + 1].copy()
    m = min(len(y), n_samples(fade))
    y[len(y) - m:] *= np.linspace(1, 0, m)
    return y


# ---------------------------------------------------------------- levels

def normalize(x, peak=0.89):
    m = np.max(np.abs(x))
    return x if m < 1e-12 else x * (peak / m)


def soft_clip(x, drive=1.0):
    return np.tanh(x * drive) / np.tanh(drive)


def rms(x):
    return float(np.sqrt(np.mean(np.square(x)))) if len(x) else 0.0


def seam_jump(x):
    """How much the loop jumps at its seam, relative to the signal's typical sample step."""
    steps = np.abs(np.diff(x))
    typical = np.percentile(steps, 99) + 1e-12
    return float(abs(x[0] - x[-1]) / typical)


# ---------------------------------------------------------------- files

def write_wav(path, x):
    pcm = (np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode_mp3(x, mp3_path, kbps=96):
    """Encodes x as a mono MP3 with lame (constant bit rate, with the LAME gapless info tag)."""
    mp3_path = pathlib.Path(mp3_path)
    fd, wav = tempfile.mkstemp(suffix=".wav", dir=str(mp3_path.parent))
    os.close(fd)
    try:
        write_wav(wav, x)
        cmd = ["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(int(kbps)),
               "-q", "2", "--resample", "44.1", wav, str(mp3_path)]
        try:
            done = subprocess.run(cmd, capture_output=True, text=True, check=False)
        except OSError as err:
            raise RuntimeError("cannot run lame (Debian package lame): %s" % err) from err
        if done.returncode != 0 or not mp3_path.is_file():
            raise RuntimeError("lame failed for %s: %s" % (mp3_path.name, done.stderr.strip()))
    finally:
        os.unlink(wav)
    return mp3_path


def decode_mp3(path):
    """Decodes an MP3 with the mpg123 library, the decoder behind the game's audio mixer.

    Returns float samples (mono 44.1 kHz), or None when the library is not installed. Gapless
    decoding is the library's default, so the encoder delay and padding are trimmed."""
    import ctypes
    import ctypes.util
    name = ctypes.util.find_library("mpg123")
    if not name:
        return None
    lib = ctypes.CDLL(name)
    lib.mpg123_new.restype = ctypes.c_void_p
    lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    for fn in ("mpg123_open", "mpg123_format_none", "mpg123_close", "mpg123_read",
               "mpg123_format"):
        getattr(lib, fn).restype = ctypes.c_int
    lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.mpg123_format_none.argtypes = [ctypes.c_void_p]
    lib.mpg123_format.argtypes = [ctypes.c_void_p, ctypes.c_long, ctypes.c_int, ctypes.c_int]
    lib.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                ctypes.POINTER(ctypes.c_size_t)]
    lib.mpg123_close.argtypes = [ctypes.c_void_p]
    lib.mpg123_delete.argtypes = [ctypes.c_void_p]
    lib.mpg123_delete.restype = None
    if hasattr(lib, "mpg123_init"):
        lib.mpg123_init()
    err = ctypes.c_int(0)
    handle = lib.mpg123_new(None, ctypes.byref(err))
    if not handle:
        raise RuntimeError("mpg123_new failed (%d)" % err.value)
    MONO, ENC_SIGNED_16, OK, DONE, NEW_FORMAT = 1, 0xD0, 0, -12, -11
    try:
        lib.mpg123_format_none(handle)
        lib.mpg123_format(handle, RATE, MONO, ENC_SIGNED_16)
        if lib.mpg123_open(handle, str(path).encode()) != OK:
            raise RuntimeError("mpg123 cannot open %s" % pathlib.Path(path).name)
        chunks = []
        buf = ctypes.create_string_buffer(1 << 16)
        done = ctypes.c_size_t(0)
        while True:
            rc = lib.mpg123_read(handle, buf, len(buf), ctypes.byref(done))
            if done.value:
                chunks.append(np.frombuffer(buf.raw[:done.value], dtype="<i2").copy())
            if rc == DONE:
                break
            if rc not in (OK, NEW_FORMAT):
                raise RuntimeError("mpg123 failed on %s (%d)" % (pathlib.Path(path).name, rc))
        lib.mpg123_close(handle)
    finally:
        lib.mpg123_delete(handle)
    pcm = np.concatenate(chunks) if chunks else np.zeros(0, dtype="<i2")
    return pcm.astype(float) / 32768.0


# ---------------------------------------------------------------- notes and chords

_PITCH = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """MIDI-style number of a note name like "C4", "F#3", "Bb4" (A4 = 69)."""
    letter, rest = name[0].upper(), name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + _PITCH[letter] + shift


def note_freq(name):
    return 440.0 * 2 ** ((note_number(name) - 69) / 12)


def chord_numbers(name):
    """Root (in octave 3) and chord tones of a chord symbol: "F", "Dm", "Bb", "G7", "Em"."""
    root = name[0]
    rest = name[1:]
    if rest[:1] in ("#", "b"):
        root, rest = root + rest[0], rest[1:]
    r = note_number(root + "3")
    third = 3 if rest.startswith("m") else 4
    tones = [r, r + third, r + 7]
    if rest.endswith("7"):
        tones.append(r + 10)
    return tones


def midi_freq(number):
    return 440.0 * 2 ** ((number - 69) / 12)


def parse_line(text):
    """A melody line "E5:1 G5:0.5 r:1 | ..." as [(note or None, beats)]; bars marks are ignored."""
    out = []
    for token in text.replace("|", " ").split():
        name, _, beats = token.partition(":")
        out.append((None if name == "r" else name, float(beats or 1)))
    return out
