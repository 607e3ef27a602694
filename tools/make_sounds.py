#!/usr/bin/env python3
"""Synthesises the game's four sound effects and writes them as wave files.

    tools/make_sounds.py [FOLDER]

writes Dravik_highscore.wav, Dravik_invalidmove.wav, Dravik_bomb.wav and Dravik_erase.wav
into FOLDER (by default the repository's resources/data). Every sound is made here
from sine waves and seeded noise, so the same program always writes the same bytes: a sound
is changed by changing the numbers below, never by editing a file.

All four are 16-bit mono PCM at 44100 Hz (the rate the device's speaker opens at), shorter
than a second, faded in and out so they start and end on silence, and scaled to a peak of
-3 dBFS.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100
PEAK_DBFS = -3.0
FULL_SCALE = 32767


def seconds(count):
    """The number of samples in `count` seconds."""
    return int(round(count * RATE))


def mix_into(target, sound, start):
    """Adds `sound` into `target` from `start` seconds on, growing `target` if needed."""
    offset = seconds(start)
    if len(target) < offset + len(sound):
        target.extend([0.0] * (offset + len(sound) - len(target)))
    for i, value in enumerate(sound):
        target[offset + i] += value


def raised_cosine(position):
    """0 at position 0, 1 at position 1, with a smooth start and end (no corner to click)."""
    return 0.5 - 0.5 * math.cos(math.pi * min(max(position, 0.0), 1.0))


def fade(samples, fade_in, fade_out):
    """Raised-cosine fades over the first `fade_in` and last `fade_out` seconds; the first
    and last samples become exactly zero."""
    count = len(samples)
    rise = max(seconds(fade_in), 1)
    fall = max(seconds(fade_out), 1)
    for i in range(min(rise, count)):
        samples[i] *= raised_cosine(i / rise)
    for i in range(min(fall, count)):
        samples[count - 1 - i] *= raised_cosine(i / fall)
    return samples


def one_pole_low_pass(samples, cutoff):
    """A gentle (6 dB per octave) low-pass filter; `cutoff` is in Hz, a number or a function
    of the time in seconds."""
    out = []
    state = 0.0
    for i, value in enumerate(samples):
        frequency = cutoff(i / RATE) if callable(cutoff) else cutoff
        alpha = 1.0 - math.exp(-2.0 * math.pi * frequency / RATE)
        state += alpha * (value - state)
        out.append(state)
    return out


def high_pass(samples, cutoff):
    """Takes away the slow drift (DC) that filtered noise and a falling sweep leave."""
    low = one_pole_low_pass(samples, cutoff)
    return [value - slow for value, slow in zip(samples, low)]


def note(frequency, duration, partials, attack, decay, vibrato=0.0, release=0.025):
    """A pitched tone: `partials` is a list of (multiple of the frequency, loudness); the tone
    rises over `attack` seconds, dies away exponentially with time constant `decay`, and
    fades to nothing over its last `release` seconds, so a note that stops while it still
    sounds ends without a click. `vibrato` is the depth of a 6 Hz pitch wobble as a fraction
    of the frequency."""
    out = []
    phases = [0.0] * len(partials)
    for i in range(seconds(duration)):
        t = i / RATE
        wobble = 1.0 + vibrato * math.sin(2.0 * math.pi * 6.0 * t)
        value = 0.0
        for k, (multiple, loudness) in enumerate(partials):
            phases[k] += 2.0 * math.pi * frequency * multiple * wobble / RATE
            value += loudness * math.sin(phases[k])
        envelope = raised_cosine(t / attack) * math.exp(-t / decay)
        out.append(value * envelope)
    return fade(out, 0.0, release)


def normalise(samples, peak_dbfs=PEAK_DBFS):
    """Scales the sound so its loudest sample sits at `peak_dbfs` below full scale."""
    loudest = max(abs(value) for value in samples)
    gain = 10.0 ** (peak_dbfs / 20.0) / loudest
    return [value * gain for value in samples]


def high_score():
    """A short bright fanfare: three quick notes climbing a major chord to a held top note,
    with brass-like harmonics and a little vibrato on the last one."""
    bright = [(1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.12), (6, 0.06)]
    out = []
    steps = [(523.25, 0.00, 0.11), (659.25, 0.11, 0.11), (783.99, 0.22, 0.11)]  # C5 E5 G5
    for frequency, start, length in steps:
        mix_into(out, note(frequency, length + 0.03, bright, 0.006, 0.12), start)
    top = note(1046.50, 0.50, bright, 0.008, 0.28, vibrato=0.004)  # C6
    mix_into(out, top, 0.33)
    # A soft fifth under the top note gives it the body of a chord.
    mix_into(out, [0.35 * v for v in note(783.99, 0.50, bright[:3], 0.02, 0.25)], 0.33)
    return fade(out, 0.003, 0.06)


def invalid_move():
    """A dull low buzz: two slightly detuned sawtooth-like tones around 100 Hz, sagging a
    little in pitch, their upper harmonics filtered away so it thuds rather than rasps."""
    duration = 0.32
    out = []
    phase_a = phase_b = 0.0
    for i in range(seconds(duration)):
        t = i / RATE
        sag = 1.0 - 0.12 * (t / duration)
        phase_a += 2.0 * math.pi * 104.0 * sag / RATE
        phase_b += 2.0 * math.pi * 110.0 * sag / RATE
        value = 0.0
        for harmonic in range(1, 12):
            value += (math.sin(harmonic * phase_a) + math.sin(harmonic * phase_b)) / harmonic
        out.append(value)
    out = one_pole_low_pass(out, 500.0)
    envelope = [raised_cosine(i / seconds(0.015)) * (1.0 - 0.35 * i / len(out)) for i in range(len(out))]
    out = [value * level for value, level in zip(out, envelope)]
    return fade(out, 0.005, 0.06)


def bomb():
    """A blast: a burst of noise that starts bright and grows dull as it dies away, over a
    low thump that falls from 110 Hz to about 40 Hz."""
    duration = 0.90
    noise_source = random.Random(1001)  # the bomb's own piece code: any fixed seed will do
    raw_noise = [noise_source.uniform(-1.0, 1.0) for _ in range(seconds(duration))]
    # Two passes of the falling low-pass make the rumble's tail properly dark.
    cutoff = lambda t: 200.0 + 5000.0 * math.exp(-t / 0.08)
    noise = one_pole_low_pass(one_pole_low_pass(raw_noise, cutoff), cutoff)
    out = []
    phase = 0.0
    for i, crackle in enumerate(noise):
        t = i / RATE
        phase += 2.0 * math.pi * (38.0 + 72.0 * math.exp(-t / 0.09)) / RATE
        thump = math.sin(phase) * math.exp(-t / 0.16)
        burst = crackle * 2.2 * math.exp(-t / 0.22)
        out.append(0.9 * thump + burst)
    out = high_pass(out, 20.0)
    return fade(out, 0.003, 0.12)


def erase():
    """A light chime: two quick bell strikes a fourth apart, high and soft, each with the
    slightly out-of-tune upper partials that make a small bell ring."""
    bell = [(1, 1.0), (2.76, 0.35), (5.40, 0.12)]
    out = []
    mix_into(out, note(1318.51, 0.45, bell, 0.003, 0.11), 0.0)   # E6
    mix_into(out, note(1760.00, 0.40, bell, 0.003, 0.10), 0.07)  # A6
    return fade(out, 0.002, 0.08)


SOUNDS = [
    ("Dravik_highscore.wav", high_score),
    ("Dravik_invalidmove.wav", invalid_move),
    ("Dravik_bomb.wav", bomb),
    ("Dravik_erase.wav", erase),
]


def write_wave(path, samples):
    """Writes 16-bit mono PCM; the sound has been normalised, so nothing needs clipping."""
    data = b"".join(struct.pack("<h", int(round(value * FULL_SCALE))) for value in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)


def main(arguments):
    if len(arguments) > 1 or (arguments and arguments[0].startswith("-")):
        sys.stderr.write("usage: make_sounds.py [FOLDER]\n")
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    folder = arguments[0] if arguments else os.path.join(here, "..", "resources", "data")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS:
        samples = normalise(make())
        if len(samples) >= RATE:
            sys.stderr.write("%s lasts a second or more; a sound effect must be shorter\n" % name)
            return 1
        write_wave(os.path.join(folder, name), samples)
        print("%s: %.3f s" % (name, len(samples) / RATE))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
