"""Every sound effect of the game, synthesised with numpy and encoded to MP3 with lame.

Each effect is a small recipe below. One-shots start and end in silence; looped tool sounds are
rendered circularly (see tools/assetgen/audio.py) and are a whole number of MP3 frames long, so
they repeat without a click or a gap. The two music loops are scored at the end of this file.
"""
import pathlib
from concurrent.futures import ProcessPoolExecutor

import numpy as np

import audio as A

ALL_SCENES = ["MainScreen", "LevelScreen", "Prince_Spa", "Hair_Remove", "Prince_Salon",
              "Horse_Clining", "Horse_Zoom", "Horse_Riding", "Phase4", "Price_Eng",
              "Setting_panel"]
SPARKLE_SCENES = ["LevelScreen", "Prince_Spa", "Hair_Remove", "Prince_Salon", "Horse_Clining",
                  "Horse_Zoom", "Phase4", "Price_Eng"]


# ---------------------------------------------------------------- building blocks

def bell(freq, seconds, decay=0.5, bright=1.0):
    """A soft struck bell/celesta note: inharmonic partials, the high ones dying first."""
    n = A.n_samples(seconds)
    out = np.zeros(n)
    for ratio, amp, tau in ((1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (2.76, 0.3 * bright, 0.35),
                            (5.4, 0.15 * bright, 0.18), (8.93, 0.07 * bright, 0.1)):
        if freq * ratio < 17000:
            out += amp * A.sine(freq * ratio, n) * A.env_perc(n, 0.002, decay * tau)
    return out


def pluck(freq, seconds, decay=0.4, tone=0.5):
    """A plucked string: bright at the start, mellowing as it rings."""
    n = A.n_samples(seconds)
    t = A.times(n)
    amps = [np.exp(-t * (1 + k * 1.5 / max(tone, 0.05)) / decay) / k for k in range(1, 16)]
    return A.harmonics(freq, n, amps) * A.env_perc(n, 0.003, decay * 3)


def knock(freq, seconds, seed, decay=0.04, noise_amount=0.6, band=(700, 4000)):
    """A short wooden knock: a damped resonance plus a band of noise."""
    n = A.n_samples(seconds)
    body = A.sine(freq * (1 + 0.3 * np.exp(-A.times(n) / 0.01)), n) * A.env_perc(n, 0.0008, decay)
    click = A.spectral(A.noise(n, seed), A.bandpass(*band)) * A.env_perc(n, 0.0005, decay * 0.35)
    return body + noise_amount * click / (np.max(np.abs(click)) + 1e-9)


def chirp_bubble(freq, seconds, rising=1.6):
    """One small bubble: a sine whose pitch rises quickly as it closes."""
    n = A.n_samples(seconds)
    f = freq * np.linspace(1, rising, n)
    return A.sine(f, n) * A.env_perc(n, 0.001, seconds * 0.35)


def strokes_env(n, count, duty=0.8, shape=1.5, jitter=0.0, seed=0):
    """A periodic envelope of `count` back-and-forth strokes over n samples (loops evenly)."""
    rng = np.random.default_rng(seed)
    out = np.zeros(n)
    length = n // count
    for i in range(count):
        m = int(length * duty)
        stroke = np.sin(np.linspace(0, np.pi, m)) ** shape
        stroke *= 1 + jitter * (rng.random() - 0.5)
        A.place(out, stroke, i * length, circular=True)
    return out


def voice(f0, n, formants, breath=0.1, seed=0):
    """A voiced sound: harmonics of f0 (per sample) weighted by formants, plus breath noise."""
    count = int(min(60, 16000 / max(np.max(f0), 50)))
    amps = [A.formant_weights(k * f0, formants) / (k ** 0.7) for k in range(1, count + 1)]
    tone = A.harmonics(f0, n, amps)
    air = A.spectral(A.noise(n, seed), A.peaks(*[(c, w * 1.5, g) for c, w, g in formants]))
    return tone / (np.max(np.abs(tone)) + 1e-9) + breath * air / (np.max(np.abs(air)) + 1e-9)


def tail(x, seconds=0.8, mix=0.2):
    """Adds a short room tail to a one-shot and trims the silence after it."""
    return A.trim_silence(A.reverb(x, seconds, mix))


# ---------------------------------------------------------------- one-shots

def tap():
    n = A.n_samples(0.12)
    t = A.times(n)
    body = A.sine(620 * (1 + 0.5 * np.exp(-t / 0.006)), n) * A.env_perc(n, 0.0005, 0.025)
    click = A.spectral(A.noise(n, 1), A.bandpass(2000, 7000)) * A.env_perc(n, 0.0003, 0.003)
    return body + 0.12 * click / np.max(np.abs(click))


def button_click():
    n = A.n_samples(0.2)
    t = A.times(n)
    pop = A.sine(500 + 900 * (1 - np.exp(-t / 0.02)), n) * A.env_perc(n, 0.001, 0.045)
    snap = A.spectral(A.noise(n, 2), A.bandpass(1500, 6000)) * A.env_perc(n, 0.0003, 0.004)
    return tail(pop + 0.25 * snap / np.max(np.abs(snap)), 0.4, 0.12)


def sparkle():
    """An upward run of celesta notes over a shimmer of tiny high pings."""
    n = A.n_samples(1.1)
    out = np.zeros(n)
    for i, f in enumerate((1046.5, 1318.5, 1568.0, 2093.0, 2637.0)):
        A.place(out, 0.55 * bell(f, 0.9, 0.45), A.n_samples(0.045 * i))
    rng = np.random.default_rng(3)
    for _ in range(26):
        at = rng.uniform(0.03, 0.7)
        ping = bell(rng.uniform(3500, 7000), 0.15, 0.05, bright=0.3)
        A.place(out, 0.12 * ping * (1 - at / 0.8), A.n_samples(at))
    return tail(out, 1.0, 0.3)


def title():
    """A cartoon spring: a wobbling rise, then a bright chord as the title lands."""
    n = A.n_samples(1.3)
    t = A.times(n)
    rise = np.clip(t / 0.35, 0, 1)
    f = 180 + 420 * rise ** 0.7
    f = f * (1 + 0.08 * np.sin(2 * np.pi * 11 * t) * np.exp(-t / 0.5))
    boing = A.harmonics(f, n, [1, 0.5, 0.25, 0.1]) * A.env_adsr(n, 0.01, 0.3, 0.5, 0.5)
    boing *= np.exp(-t / 0.5)
    out = 0.6 * boing
    for i, note in enumerate((784.0, 987.8, 1174.7, 1568.0)):
        A.place(out, 0.3 * bell(note, 0.9, 0.5), A.n_samples(0.3 + 0.03 * i))
    return tail(out, 0.9, 0.22)


def kiss():
    """"Mm-wah": a short hum, the smack of the lips, then two little heart twinkles."""
    n = A.n_samples(1.6)
    out = np.zeros(n)
    hum_n = A.n_samples(0.22)
    f0 = A.segments(hum_n, [(0, 300), (0.22, 360)])
    hum = voice(f0, hum_n, [(280, 80, 1.0), (2300, 300, 0.15)], breath=0.05, seed=4)
    A.place(out, 0.35 * hum * A.env_adsr(hum_n, 0.04, 0.1, 0.8, 0.05), 0)
    smack_n = A.n_samples(0.09)
    st = A.times(smack_n)
    smack = (A.spectral(A.noise(smack_n, 5), A.peaks((1400, 500, 1.0), (3200, 700, 0.5)))
             * A.env_perc(smack_n, 0.0005, 0.012))
    smack = smack / np.max(np.abs(smack)) + 0.5 * A.sine(900 * np.exp(-st / 0.03), smack_n) * \
        A.env_perc(smack_n, 0.0005, 0.02)
    A.place(out, 0.9 * smack, A.n_samples(0.21))
    ah_n = A.n_samples(0.25)
    ah = A.spectral(A.noise(ah_n, 6), A.peaks((900, 300, 1.0), (1700, 400, 0.6)))
    A.place(out, 0.25 * ah / np.max(np.abs(ah)) * A.env_perc(ah_n, 0.01, 0.06), A.n_samples(0.24))
    for i, f in enumerate((1760.0, 2217.5)):
        A.place(out, 0.25 * bell(f, 0.8, 0.5), A.n_samples(0.45 + 0.18 * i))
    return tail(out, 0.9, 0.2)


def swat():
    """A cartoon swat: a soft thwack and a whistle falling away (the bee tumbling down)."""
    n = A.n_samples(0.8)
    t = A.times(n)
    thump = A.sine(140 * np.exp(-t / 0.05) + 60, n) * A.env_perc(n, 0.001, 0.05)
    slap = A.spectral(A.noise(n, 7), A.bandpass(600, 5000)) * A.env_perc(n, 0.0005, 0.02)
    f = A.segments(n, [(0, 1500), (0.1, 1400), (0.7, 350)])
    whistle = A.sine(f * (1 + 0.015 * np.sin(2 * np.pi * 9 * t)), n) * \
        A.env_adsr(n, 0.08, 0.3, 0.8, 0.25) * (t > 0.06)
    out = thump + 0.4 * slap / np.max(np.abs(slap)) + 0.22 * whistle
    return tail(out, 0.5, 0.15)


def spray():
    """A perfume atomiser: a tiny pump click and a bright hiss."""
    n = A.n_samples(0.65)
    click = knock(2400, 0.03, 8, decay=0.006, band=(2000, 8000))
    hiss = A.spectral(A.noise(n, 9), A.chain(A.highpass(3500, 3), A.lowpass(12000, 2)))
    hiss = hiss / np.max(np.abs(hiss)) * A.env_adsr(n, 0.025, 0.15, 0.7, 0.2)
    out = 0.6 * hiss
    A.place(out, 0.5 * click, 0)
    return tail(out, 0.4, 0.12)


def applause():
    """A small crowd clapping: many hands at their own pace, swelling and dying away."""
    n = A.n_samples(1.7)
    out = np.zeros(n)
    rng = np.random.default_rng(10)
    clap_n = A.n_samples(0.04)
    base = A.noise(clap_n * 40, 11)
    for hand in range(28):
        rate = rng.uniform(3.5, 6.0)
        centre = rng.uniform(900, 2600)
        shape = A.peaks((centre, centre * 0.4, 1.0))
        seg = base[(hand % 40) * clap_n:(hand % 40 + 1) * clap_n]
        clap = A.spectral(seg, shape) * A.env_perc(clap_n, 0.0008, 0.008)
        clap /= np.max(np.abs(clap)) + 1e-9
        at = rng.uniform(0.0, 0.15)
        while at < 1.6:
            level = min(1, at / 0.2) * (1 - max(0, at - 0.9) / 0.7)
            A.place(out, level * rng.uniform(0.5, 1.0) * clap, A.n_samples(at))
            at += 1 / rate * rng.uniform(0.85, 1.15)
    return tail(out, 0.5, 0.25)


def whinny(seconds, f_start, f_peak, f_end, trill=13.0, depth=0.12, seed=0, snort=True):
    """A horse's neigh: a high, trembling, falling voice with a nasal snort to finish."""
    n = A.n_samples(seconds)
    t = A.times(n)
    contour = A.segments(n, [(0, f_start), (0.12 * seconds, f_peak), (0.75 * seconds, f_end),
                             (seconds, f_end * 0.8)])
    trem = 1 + depth * np.sin(2 * np.pi * trill * t) * np.clip(t / (0.2 * seconds), 0, 1)
    f0 = contour * trem
    formants = [(900, 180, 1.0), (1700, 250, 0.7), (3000, 400, 0.3)]
    body = voice(f0, n, formants, breath=0.25, seed=seed)
    body *= A.env_adsr(n, 0.04, 0.3, 0.85, 0.25 * seconds)
    if not snort:
        return body
    sn = A.n_samples(0.25)
    blow = A.spectral(A.noise(sn, seed + 1), A.peaks((450, 150, 1.0), (1200, 300, 0.4)))
    blow = blow / np.max(np.abs(blow)) * A.env_perc(sn, 0.01, 0.05)
    out = np.zeros(n + A.n_samples(0.15))
    A.place(out, body, 0)
    A.place(out, 0.5 * blow, n - A.n_samples(0.1))
    return out


def neigh_pain():
    return tail(whinny(0.85, 700, 1050, 600, trill=16, depth=0.14, seed=12), 0.6, 0.15)


def neigh_jump():
    return tail(whinny(1.25, 550, 900, 420, trill=12, depth=0.11, seed=14), 0.7, 0.18)


def horse_happy():
    """A cheerful horse: a bright neigh, then a soft nicker of quick low pulses."""
    neigh = whinny(0.8, 600, 950, 520, trill=11, depth=0.1, seed=16, snort=False)
    nick_n = A.n_samples(0.55)
    t = A.times(nick_n)
    f0 = A.segments(nick_n, [(0, 150), (0.55, 115)])
    nicker = voice(f0, nick_n, [(500, 120, 1.0), (1100, 200, 0.5)], breath=0.3, seed=17)
    pulses = np.clip(np.sin(2 * np.pi * 9 * t), 0, 1) ** 0.8
    nicker *= pulses * A.env_adsr(nick_n, 0.02, 0.2, 0.8, 0.2)
    out = np.zeros(A.n_samples(1.45))
    A.place(out, neigh, 0)
    A.place(out, 0.55 * nicker, A.n_samples(0.85))
    return tail(out, 0.6, 0.15)


def hoof_clop(seed, pitch=1.0, level=1.0):
    """One hoof on hard ground: a hollow knock with a low thud under it."""
    k = knock(520 * pitch, 0.12, seed, decay=0.03, noise_amount=0.8, band=(900, 4500))
    n = len(k)
    thud = A.sine(110 * pitch, n) * A.env_perc(n, 0.001, 0.025)
    return level * (k + 0.5 * thud)


def hoof_steps():
    """Two clip-clops: a hoof lifted and set down again."""
    out = np.zeros(A.n_samples(0.55))
    A.place(out, hoof_clop(20, 1.08), 0)
    A.place(out, 0.85 * hoof_clop(21, 0.95), A.n_samples(0.2))
    return tail(out, 0.35, 0.12)


def rose_chime():
    """A bright little "ding-ding" for a collected rose."""
    out = np.zeros(A.n_samples(0.7))
    A.place(out, 0.6 * bell(1318.5, 0.6, 0.35), 0)
    A.place(out, 0.7 * bell(1975.5, 0.6, 0.4), A.n_samples(0.07))
    return tail(out, 0.6, 0.2)


# ---------------------------------------------------------------- loops

def buzz_loop():
    """A bee: a buzzing reed tone whose pitch and loudness wobble as it flies about."""
    n = A.loop_samples(2.0)
    t = A.times(n)
    secs = n / A.RATE
    wob = np.sin(2 * np.pi * (3 / secs) * t) + 0.5 * np.sin(2 * np.pi * (7 / secs) * t + 1)
    f0 = A.periodic_freq(205 * (1 + 0.035 * wob), n)
    tone = A.harmonics(f0, n, [1 / k ** 0.9 for k in range(1, 50)])
    tone = A.spectral(tone, A.chain(A.peaks((600, 250, 1.0), (1500, 500, 0.6), (3200, 900, 0.3)),
                                    A.highpass(150)), circular=True)
    amp = 0.8 + 0.2 * np.sin(2 * np.pi * (5 / secs) * t + 0.5)
    return tone * amp


def soap_loop():
    """Lather: a soft squish with many tiny bubbles popping."""
    n = A.loop_samples(2.0)
    bed = A.spectral(A.noise(n, 30), A.bandpass(300, 2500, 1), circular=True)
    bed = bed / np.max(np.abs(bed)) * (0.55 + 0.45 * strokes_env(n, 4, 1.0, 1.0))
    out = 0.25 * bed
    rng = np.random.default_rng(31)
    for _ in range(90):
        b = chirp_bubble(rng.uniform(900, 3800), rng.uniform(0.008, 0.03), rng.uniform(1.3, 2.0))
        A.place(out, rng.uniform(0.15, 0.5) * b, rng.integers(0, n), circular=True)
    return out


def water_loop():
    """Water poured from a jug: a steady rush with gurgles."""
    n = A.loop_samples(2.0)
    secs = n / A.RATE
    t = A.times(n)
    rush = A.spectral(A.noise(n, 40), A.chain(A.bandpass(400, 5000, 1),
                                               A.peaks((900, 500, 1.0), (2200, 900, 0.7))),
                      circular=True)
    flutter = A.spectral(A.noise(n, 41), A.lowpass(18, 2), circular=True)
    rush = rush / np.max(np.abs(rush)) * (0.8 + 0.4 * flutter / np.max(np.abs(flutter)))
    rush *= 1 + 0.1 * np.sin(2 * np.pi * (2 / secs) * t)
    out = 0.45 * rush
    rng = np.random.default_rng(42)
    for _ in range(70):
        g = chirp_bubble(rng.uniform(250, 1200), rng.uniform(0.02, 0.06), rng.uniform(1.4, 2.4))
        A.place(out, rng.uniform(0.2, 0.55) * g, rng.integers(0, n), circular=True)
    return out


def cream_loop():
    """A soft brush spreading cream: slow wet strokes."""
    n = A.loop_samples(2.0)
    base = A.spectral(A.noise(n, 50), A.chain(A.bandpass(200, 1800, 1),
                                               A.peaks((600, 300, 1.0))), circular=True)
    base /= np.max(np.abs(base))
    out = 0.6 * base * (0.25 + 0.75 * strokes_env(n, 4, 0.9, 1.2))
    rng = np.random.default_rng(51)
    for _ in range(24):
        b = chirp_bubble(rng.uniform(500, 1400), rng.uniform(0.015, 0.04), 1.4)
        A.place(out, rng.uniform(0.1, 0.25) * b, rng.integers(0, n), circular=True)
    return out


def razor_loop():
    """An electric razor: a motor hum with a buzzing cutter and a faint whine."""
    n = A.loop_samples(1.5)
    t = A.times(n)
    secs = n / A.RATE
    f_motor = A.periodic_freq(118, n)
    motor = A.harmonics(f_motor, n, [1 / k ** 0.6 if k % 2 else 0.4 / k for k in range(1, 60)])
    motor = A.spectral(motor, A.chain(A.peaks((900, 500, 1.0), (2500, 800, 0.6)),
                                      A.highpass(100)), circular=True)
    whine = A.sine(A.periodic_freq(3540, n), n)
    grit = A.spectral(A.noise(n, 60), A.bandpass(3000, 9000), circular=True)
    out = motor / np.max(np.abs(motor)) + 0.05 * whine + 0.08 * grit / np.max(np.abs(grit))
    return out * (1 + 0.06 * np.sin(2 * np.pi * (3 / secs) * t))


def towel_loop():
    """A towel rubbing: soft, rhythmic strokes of fabric."""
    n = A.loop_samples(2.0)
    cloth = A.spectral(A.noise(n, 70), A.chain(A.bandpass(700, 6000, 1),
                                                A.peaks((2000, 1200, 1.0))), circular=True)
    cloth /= np.max(np.abs(cloth))
    return cloth * (0.08 + 0.92 * strokes_env(n, 6, 0.85, 1.8, jitter=0.3, seed=71))


def comb_loop():
    """A comb pulled through hair: quick trains of little tooth clicks, stroke after stroke."""
    n = A.loop_samples(2.0)
    out = np.zeros(n)
    rng = np.random.default_rng(80)
    stroke = n // 4
    tick_n = A.n_samples(0.006)
    for s in range(4):
        at = s * stroke
        count = 24
        for i in range(count):
            pos = at + int(i / count * stroke * 0.7)
            f = rng.uniform(3500, 5500) * (1 + 0.3 * i / count)
            tick = A.sine(f, tick_n) * A.env_perc(tick_n, 0.0002, 0.0015)
            level = np.sin(np.pi * (i + 0.5) / count) ** 0.6 * rng.uniform(0.5, 1.0)
            A.place(out, level * tick, pos, circular=True)
        swish = A.spectral(A.noise(int(stroke * 0.7), 81 + s), A.bandpass(2000, 8000))
        swish *= A.env_hann(len(swish))
        A.place(out, 0.15 * swish / np.max(np.abs(swish)), at, circular=True)
    return out


def scrub_loop():
    """A stiff brush scrubbing: grainy bristle noise, back and forth."""
    n = A.loop_samples(2.0)
    bristle = A.spectral(A.noise(n, 90), A.chain(A.bandpass(1500, 9000, 1),
                                                  A.peaks((4000, 2000, 1.0), (1200, 400, 0.3))),
                         circular=True)
    grain = np.abs(A.spectral(A.noise(n, 91), A.lowpass(120, 1), circular=True))
    bristle = bristle / np.max(np.abs(bristle)) * (0.5 + grain / np.max(grain))
    return bristle * (0.1 + 0.9 * strokes_env(n, 8, 0.9, 1.2, jitter=0.25, seed=92))


def file_loop():
    """A nail file: a gritty rasp with a fine rattle, long even strokes."""
    n = A.loop_samples(2.0)
    t = A.times(n)
    rasp = A.spectral(A.noise(n, 100), A.chain(A.bandpass(2000, 8000, 2),
                                                A.peaks((3300, 500, 1.0), (5200, 800, 0.7))),
                      circular=True)
    rattle = 0.6 + 0.4 * np.abs(np.sin(np.pi * A.phase(A.periodic_freq(140, n), n)))
    rasp = rasp / np.max(np.abs(rasp)) * rattle
    return rasp * (0.05 + 0.95 * strokes_env(n, 6, 0.8, 1.0, jitter=0.2, seed=101)) \
        * (1 + 0 * t)


def gallop_loop():
    """Hooves at a gallop: the three-beat "ta-ta-tum" of a running horse, stride after stride."""
    n = A.loop_samples(1.6)
    out = np.zeros(n)
    strides = 4
    stride = n / strides
    rng = np.random.default_rng(110)
    for s in range(strides):
        for beat, (offset, level, pitch) in enumerate(((0.0, 0.7, 1.05), (0.13, 0.8, 0.98),
                                                       (0.27, 1.0, 0.9))):
            clop = hoof_clop(111 + 3 * s + beat, pitch * rng.uniform(0.97, 1.03),
                             level * rng.uniform(0.85, 1.0))
            A.place(out, clop, int(s * stride + offset * stride), circular=True)
    dust = A.spectral(A.noise(n, 120), A.bandpass(200, 1500, 1), circular=True)
    out += 0.05 * dust / np.max(np.abs(dust))
    return A.reverb(out, 0.3, 0.12, circular=True)


# ---------------------------------------------------------------- music

def _memo(instrument):
    """Caches an instrument's notes: a tune repeats the same note many times."""
    cache = {}

    def play(freq, seconds, vel=1.0):
        key = (round(freq, 3), round(seconds, 4))
        if key not in cache:
            cache[key] = instrument(freq, seconds)
        return vel * cache[key]
    return play


@_memo
def flute(freq, seconds):
    """A soft flute: a nearly pure tone, a breath of air and a vibrato that grows in."""
    n = A.n_samples(seconds + 0.25)
    t = A.times(n)
    vib = 1 + 0.006 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.15) / 0.3, 0, 1)
    tone = A.harmonics(freq * vib, n, [1.0, 0.22, 0.08, 0.03])
    air = A.spectral(A.noise(n, int(freq)), A.peaks((freq * 2, freq * 0.6, 1.0)))
    tone = tone + 0.05 * air / (np.max(np.abs(air)) + 1e-9)
    env = A.env_adsr(n, 0.06, 0.2, 0.85, 0.0)
    env *= np.clip((seconds + 0.25 - t) / 0.25, 0, 1)
    return tone * env


_PAD_CACHE = {}


def pad(freqs, seconds, vel=1.0):
    """Warm strings-like chord: detuned mellow voices swelling in and out."""
    key = (tuple(round(f, 3) for f in freqs), round(seconds, 4))
    if key not in _PAD_CACHE:
        _PAD_CACHE[key] = _pad(freqs, seconds)
    return vel * _PAD_CACHE[key]


def _pad(freqs, seconds):
    n = A.n_samples(seconds + 0.6)
    out = np.zeros(n)
    for f in freqs:
        for detune in (0.997, 1.003):
            out += A.harmonics(f * detune, n, [1.0, 0.35, 0.15, 0.06, 0.03])
    env = np.clip(A.times(n) / 0.35, 0, 1) * np.clip((seconds + 0.6 - A.times(n)) / 0.6, 0, 1)
    return out * env / (2 * len(freqs))


@_memo
def bass(freq, seconds):
    """A round plucked bass."""
    n = A.n_samples(seconds + 0.15)
    t = A.times(n)
    tone = A.harmonics(freq, n, [1.0, 0.35 * np.exp(-t / 0.2), 0.1 * np.exp(-t / 0.1)])
    env = A.env_perc(n, 0.008, 0.9) * np.clip((seconds + 0.15 - t) / 0.15, 0, 1)
    return tone * env


@_memo
def harp(freq, seconds):
    return pluck(freq, max(seconds, 1.2), decay=0.35, tone=0.35)


@_memo
def celesta(freq, seconds):
    return bell(freq, max(seconds, 1.4), decay=0.7, bright=0.6)


def shaker(seconds, seed):
    n = A.n_samples(0.06)
    x = A.spectral(A.noise(n, seed), A.bandpass(5000, 12000)) * A.env_perc(n, 0.004, 0.015)
    return x / (np.max(np.abs(x)) + 1e-9)


def soft_kick():
    n = A.n_samples(0.25)
    t = A.times(n)
    return A.sine(50 + 70 * np.exp(-t / 0.03), n) * A.env_perc(n, 0.002, 0.09)


def wedding_bell(freq):
    """A church-like bell: strong inharmonic partials ringing long."""
    n = A.n_samples(3.0)
    out = np.zeros(n)
    for ratio, amp, tau in ((0.5, 0.5, 2.5), (1.0, 1.0, 1.8), (1.19, 0.5, 1.4), (1.5, 0.4, 1.1),
                            (2.0, 0.35, 0.9), (2.74, 0.2, 0.6), (3.76, 0.1, 0.4)):
        out += amp * A.sine(freq * ratio, n) * A.env_perc(n, 0.003, tau)
    return out


class Song:
    """A loop of whole bars; every note that rings past the end wraps round to the start."""

    def __init__(self, bars, beats_per_bar, bpm):
        self.beats_per_bar = beats_per_bar
        self.n = A.loop_samples(bars * beats_per_bar * 60.0 / bpm)
        self.beat = self.n / A.RATE / (bars * beats_per_bar)    # seconds, fitted to the loop
        self.tracks = {}

    def add(self, track, at_beat, sound, level=1.0):
        if track not in self.tracks:
            self.tracks[track] = np.zeros(self.n)
        buf = self.tracks[track]
        A.place(buf, level * sound, int(round(at_beat * self.beat * A.RATE)), circular=True)

    def melody(self, track, line, instrument, start_beat=0.0, level=1.0, octave=0):
        beat = start_beat
        for name, beats in A.parse_line(line):
            if name:
                f = A.note_freq(name) * 2 ** octave
                self.add(track, beat, instrument(f, beats * self.beat * 0.95), level)
            beat += beats
        return beat

    def mix(self, levels, reverb_seconds, reverb_mix):
        out = np.zeros(self.n)
        for track, buf in self.tracks.items():
            out += levels.get(track, 1.0) * buf
        out = A.reverb(out, reverb_seconds, reverb_mix, circular=True, seed=3, brightness=5000)
        out -= np.mean(out)
        return A.soft_clip(A.normalize(out, 0.9), 1.2) * 0.9


def _chord_segments(chords, beats_per_bar):
    """[(start beat, beats, chord)] from bars like "C" or "Dm G" (a bar split evenly)."""
    out = []
    for bar, symbol in enumerate(chords):
        parts = symbol.split()
        length = beats_per_bar / len(parts)
        if beats_per_bar == 3 and len(parts) == 2:
            lengths = (2, 1)
        else:
            lengths = (length,) * len(parts)
        at = bar * beats_per_bar
        for part, beats in zip(parts, lengths):
            out.append((at, beats, part))
            at += beats
    return out


OTHERVIEW_CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm G", "C",
                    "F", "G", "Em", "Am", "F", "G", "F", "G7"]
OTHERVIEW_A = ("E5:1 G5:1 A5:1 G5:1 | E5:2 C5:2 | F5:1 A5:1 C6:1 A5:1 | G5:3 r:1 | "
               "E5:1 G5:1 A5:1 G5:1 | C6:2 A5:2 | F5:1 E5:1 D5:1 G5:1 | C5:3 r:1")
OTHERVIEW_B = ("A5:1.5 G5:0.5 F5:1 A5:1 | G5:2 D5:2 | G5:1.5 F5:0.5 E5:1 G5:1 | A5:2 E5:2 | "
               "F5:1 A5:1 C6:1 A5:1 | B5:1 G5:1 D5:2 | C6:1 A5:1 F5:1 A5:1 | G5:2 B4:1 D5:1")


def otherview():
    """The map and menu tune: a light, cheerful C major melody over harp, bass and soft strings;
    flute first, then the tune again on celesta. 24 bars at 100 beats a minute."""
    chords = OTHERVIEW_CHORDS + OTHERVIEW_CHORDS[:8]
    song = Song(len(chords), 4, 100)
    for at, beats, chord in _chord_segments(chords, 4):
        tones = A.chord_numbers(chord)
        song.add("pad", at, pad([A.midi_freq(t + 12) for t in tones[:3]], beats * song.beat))
        root = tones[0] - 12 if tones[0] - 12 >= 40 else tones[0]
        song.add("bass", at, bass(A.midi_freq(root), song.beat * 1.8))
        if beats >= 4:
            song.add("bass", at + 2, bass(A.midi_freq(root + 7), song.beat * 1.8), 0.8)
        arp = [tones[0] + 12, tones[1] + 12, tones[2] + 12, tones[0] + 24]
        pattern = arp + [arp[1] + 12, arp[2], arp[3], arp[1]]
        for i in range(int(beats * 2)):
            song.add("harp", at + i * 0.5, harp(A.midi_freq(pattern[i % 8]), song.beat),
                     0.8 if i % 2 else 1.0)
    end = song.melody("lead", OTHERVIEW_A, flute)
    end = song.melody("lead", OTHERVIEW_B, flute, end)
    song.melody("bells", OTHERVIEW_A, celesta, end)
    total_beats = len(chords) * 4
    for i in range(total_beats * 2):
        song.add("perc", i * 0.5, shaker(0.06, 200 + i % 7), 1.0 if i % 2 else 0.55)
    for i in range(0, total_beats, 2):
        song.add("perc", i, soft_kick(), 1.6)
    return song.mix({"pad": 0.45, "bass": 0.55, "harp": 0.3, "lead": 0.5, "bells": 0.45,
                     "perc": 0.07}, 1.6, 0.22)


WEDDING_CHORDS = ["F", "C", "Dm", "Bb", "F", "C", "Bb C", "F",
                  "Bb", "F", "Gm", "C", "Am", "Dm", "Gm C", "F"]
WEDDING_A = ("A4:2 C5:1 | G4:2 E4:1 | F4:1 A4:1 D5:1 | D5:2 r:1 | C5:2 A4:1 | G4:1 E4:1 G4:1 | "
             "Bb4:1 D5:1 E5:1 | F5:3")
WEDDING_B = ("D5:2 F5:1 | C5:2 A4:1 | Bb4:1 D5:1 G5:1 | E5:2 C5:1 | C5:1 E5:1 A5:1 | "
             "F5:2 D5:1 | Bb4:1 D5:1 E5:1 | F5:2 r:1")


def wedding():
    """The wedding tune: a tender waltz in F major, harp on the off-beats, flute and celesta
    singing the melody, and bells ringing at the start of each phrase. 24 bars of 3/4."""
    chords = WEDDING_CHORDS + WEDDING_CHORDS[:8]
    song = Song(len(chords), 3, 90)
    for at, beats, chord in _chord_segments(chords, 3):
        tones = A.chord_numbers(chord)
        song.add("pad", at, pad([A.midi_freq(t + 12) for t in tones[:3]], beats * song.beat))
        root = tones[0] - 12 if tones[0] - 12 >= 40 else tones[0]
        if at == int(at) and at % 3 == 0:
            song.add("bass", at, bass(A.midi_freq(root), song.beat * 1.5))
        for b in range(int(beats)):
            if (at + b) % 3 == 0:
                continue
            for k, t in enumerate(tones[:3]):
                song.add("harp", at + b + 0.02 * k, harp(A.midi_freq(t + 12), song.beat), 0.6)
    end = song.melody("lead", WEDDING_A, flute)
    end = song.melody("lead", WEDDING_B, flute, end)
    song.melody("bells", WEDDING_A, celesta, end, octave=1)
    song.melody("lead", WEDDING_A, flute, end, level=0.6)
    for bar in (0, 8, 16):
        for k, name in enumerate(("F5", "C5", "A4")):
            song.add("chimes", bar * 3 + k, wedding_bell(A.note_freq(name)), 0.5)
    return song.mix({"pad": 0.45, "bass": 0.5, "harp": 0.3, "lead": 0.5, "bells": 0.3,
                     "chimes": 0.18}, 2.0, 0.28)


MUSIC = [
    ("OtherView.mp3", otherview,
     "cheerful C major tune: flute then celesta over harp, bass, soft strings and a light shaker",
     ["SplashScreen", "MainScreen", "LevelScreen", "Prince_Spa", "Hair_Remove", "Prince_Salon",
      "Horse_Clining", "Horse_Zoom", "Horse_Riding"]),
    ("Wedding.mp3", wedding,
     "tender waltz in F major: harp, flute and celesta with bells at each phrase",
     ["Phase4", "Price_Eng"]),
]
MUSIC_KBPS = 128


# ---------------------------------------------------------------- the list

# file, recipe, loops?, peak level, what it sounds like, scenes
SOUNDS = [
    ("tap.mp3", tap, False, 0.8, "short soft wooden tap", ALL_SCENES),
    ("button Click.mp3", button_click, False, 0.85, "bright rising plastic button pop",
     ["MainScreen"]),
    ("object_tap_sparkle.mp3", sparkle, False, 0.8,
     "upward run of celesta notes over a shimmer of tiny pings (the sparkle burst)",
     SPARKLE_SCENES),
    ("title.mp3", title, False, 0.8, "cartoon spring rising, landing on a bright bell chord",
     ["MainScreen"]),
    ("sounds_standard_soundkiss.mp3", kiss, False, 0.8,
     "\"mm-wah\" kiss: a hum, a lip smack and two little twinkles", ["MainScreen", "Price_Eng"]),
    ("jums.mp3", swat, False, 0.85, "cartoon swat: soft thwack and a whistle falling away",
     ["Prince_Spa"]),
    ("Velmo_spray.mp3", spray, False, 0.7, "perfume atomiser: pump click and bright hiss",
     ["Price_Eng"]),
    ("effect_clap_1.mp3", applause, False, 0.85, "small crowd applauding, swelling and fading",
     ["Horse_Clining", "Horse_Riding", "Price_Eng"]),
    ("Horse.mp3", neigh_pain, False, 0.8, "short, high, startled neigh (the horse's pain flinch)",
     ["Horse_Clining"]),
    ("horse2.mp3", neigh_jump, False, 0.8, "full trembling neigh with a snort (the high jump)",
     ["Horse_Riding"]),
    ("horse_happy.mp3", horse_happy, False, 0.8, "bright neigh followed by a soft happy nicker",
     ["Horse_Clining"]),
    ("HorseLegUp.mp3", hoof_steps, False, 0.8, "two hoof clip-clops", ["Horse_Clining"]),
    ("correct2.mp3", rose_chime, False, 0.75, "bright two-note \"ding-ding\" chime for a rose",
     ["Horse_Riding"]),
    ("Bee_v.mp3", buzz_loop, True, 0.5, "buzzing bee, pitch and loudness wobbling (loop)",
     ["Prince_Spa"]),
    ("soap_mask.mp3", soap_loop, True, 0.55, "soft squishy lather with tiny bubbles popping (loop)",
     ["Prince_Spa", "Horse_Clining"]),
    ("waterfromrivertopot.mp3", water_loop, True, 0.55, "water pouring with gurgles (loop)",
     ["Prince_Spa", "Prince_Salon", "Horse_Clining"]),
    ("applying_mask.mp3", cream_loop, True, 0.55, "soft brush spreading cream, wet strokes (loop)",
     ["Hair_Remove", "Prince_Salon", "Horse_Zoom"]),
    ("Velmo_razer.mp3", razor_loop, True, 0.45, "electric razor hum and buzz (loop)",
     ["Hair_Remove", "Prince_Salon"]),
    ("towel.mp3", towel_loop, True, 0.5, "towel rubbing in soft rhythmic strokes (loop)",
     ["Prince_Salon"]),
    ("Velmo_comb.mp3", comb_loop, True, 0.75, "comb strokes: quick trains of tooth clicks (loop)",
     ["Prince_Salon", "Horse_Clining"]),
    ("tomato.mp3", scrub_loop, True, 0.5, "stiff brush scrubbing back and forth (loop)",
     ["Horse_Clining", "Horse_Zoom"]),
    ("sc3_vata_stick.mp3", file_loop, True, 0.45, "nail file rasping in even strokes (loop)",
     ["Horse_Zoom"]),
    ("Horse Running.mp3", gallop_loop, True, 0.7, "galloping hooves, three-beat strides (loop)",
     ["Horse_Riding"]),
]

EFFECT_KBPS = 96


def render(name, recipe, loops, peak):
    """Renders one recipe to its final samples (levelled, edges clean)."""
    x = recipe()
    if loops:
        x = x - np.mean(x)
        return A.normalize(x, peak)
    return A.fade_edges(A.normalize(x, peak), 0.0005, 0.01)


def _make(job):
    name, out_dir = job
    for file, recipe, _what, _users in MUSIC:
        if file == name:
            x = recipe()
            A.encode_mp3(x, pathlib.Path(out_dir) / file, MUSIC_KBPS)
            return file, len(x) / A.RATE
    for file, recipe, loops, peak, _what, _users in SOUNDS:
        if file == name:
            x = render(file, recipe, loops, peak)
            A.encode_mp3(x, pathlib.Path(out_dir) / file, EFFECT_KBPS)
            return file, len(x) / A.RATE
    raise KeyError(name)


def generate(out_dir: pathlib.Path):
    out_dir = pathlib.Path(out_dir)
    jobs = [(m[0], str(out_dir)) for m in MUSIC] + [(s[0], str(out_dir)) for s in SOUNDS]
    with ProcessPoolExecutor() as pool:
        lengths = dict(pool.map(_make, jobs))
    entries = []
    for file, _recipe, loops, _peak, what, users in SOUNDS:
        entries.append({
            "file": file, "kind": "sound", "what": what, "seconds": round(lengths[file], 3),
            "used_by": users,
            "note": ("loops seamlessly: rendered circularly, %d MP3 frames long, gapless info tag"
                     % round(lengths[file] * A.RATE / A.MP3_FRAME)) if loops else None,
        })
    for file, _recipe, what, users in MUSIC:
        entries.append({
            "file": file, "kind": "music", "what": what, "seconds": round(lengths[file], 3),
            "used_by": users,
            "note": "loops seamlessly: whole bars rendered circularly (notes and reverb wrap "
                    "round), %d MP3 frames, gapless info tag"
                    % round(lengths[file] * A.RATE / A.MP3_FRAME),
        })
    return entries
