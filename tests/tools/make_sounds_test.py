#!/usr/bin/env python3
"""tools/make_sounds.py: a run writes the repository's four sounds byte for byte; each is
16-bit mono at 44100 Hz, starts and ends on a zero sample, and peaks at -3 dBFS unclipped; the
notes of the fanfare and the chime fade over their last 25 ms.

    make_sounds_test.py [CASE]    (MakeSoundsOutput, SoundFormat, SoundEnds, SoundPeak)
"""

import inspect
import subprocess
import sys
import tempfile
import unittest
import wave
from array import array
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TOOLS = ROOT / "tools"
DATA = ROOT / "resources" / "data"
sys.path.insert(0, str(TOOLS))

import make_sounds  # noqa: E402

NAMES = ["Dravik_highscore.wav", "Dravik_invalidmove.wav", "Dravik_bomb.wav", "Dravik_erase.wav"]


def samples(path):
    """The samples of a 16-bit little-endian wave file, as numbers."""
    with wave.open(str(path), "rb") as sound:
        data = array("h", sound.readframes(sound.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return data


class MakeSoundsOutput(unittest.TestCase):
    def test_a_run_writes_the_repositorys_sounds_byte_for_byte(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([sys.executable, str(TOOLS / "make_sounds.py"), folder], check=True,
                           capture_output=True)
            self.assertEqual(sorted(p.name for p in Path(folder).iterdir()), sorted(NAMES))
            for name in NAMES:
                made = (Path(folder) / name).read_bytes()
                self.assertTrue(made == (DATA / name).read_bytes(), f"{name} differs")


class SoundFormat(unittest.TestCase):
    def test_every_sound_is_16_bit_mono_at_the_speakers_rate_and_shorter_than_a_second(self):
        for name in NAMES:
            with self.subTest(name), wave.open(str(DATA / name), "rb") as sound:
                self.assertEqual(sound.getnchannels(), 1)
                self.assertEqual(sound.getsampwidth(), 2)
                self.assertEqual(sound.getframerate(), 44100)
                self.assertEqual(sound.getcomptype(), "NONE")
                self.assertGreater(sound.getnframes(), 0)
                self.assertLess(sound.getnframes(), 44100)


class SoundEnds(unittest.TestCase):
    def test_every_sound_starts_and_ends_on_a_zero_sample(self):
        for name in NAMES:
            with self.subTest(name):
                values = samples(DATA / name)
                self.assertEqual(values[0], 0)
                self.assertEqual(values[-1], 0)
                # The fade rises gently: no step at the start either.
                self.assertLess(abs(values[1]), 200)
                self.assertLess(abs(values[-2]), 200)

    def test_a_note_fades_to_zero_over_its_last_25_ms(self):
        partials = [(1, 1.0), (2, 0.5)]
        faded = make_sounds.note(880.0, 0.2, partials, 0.005, 0.1)
        plain = make_sounds.note(880.0, 0.2, partials, 0.005, 0.1, release=1e-9)
        fall = make_sounds.seconds(0.025)
        self.assertEqual(len(faded), len(plain))
        self.assertEqual(faded[-1], 0.0)
        for i in range(1, fall):
            expected = plain[-1 - i] * make_sounds.raised_cosine(i / fall)
            self.assertAlmostEqual(faded[-1 - i], expected, places=12)
        self.assertEqual(faded[:-fall], plain[:-fall], "nothing before the release changes")

    def test_every_note_of_the_fanfare_and_the_chime_has_that_release(self):
        real = make_sounds.note
        default = inspect.signature(real).parameters["release"].default
        releases = []

        def recording(*arguments, **options):
            releases.append(options.get("release", default))
            return real(*arguments, **options)
        make_sounds.note = recording
        try:
            for make in (make_sounds.high_score, make_sounds.erase):
                releases.clear()
                make()
                with self.subTest(make.__name__):
                    self.assertGreater(len(releases), 1)
                    self.assertEqual(set(releases), {0.025})
        finally:
            make_sounds.note = real


class SoundPeak(unittest.TestCase):
    def test_every_sound_peaks_at_minus_3_dbfs_and_nothing_clips(self):
        peak = round(32767 * 10 ** (-3 / 20))  # 23197: the loudest sample, -3 dB below 32767
        for name in NAMES:
            with self.subTest(name):
                values = samples(DATA / name)
                self.assertEqual(max(abs(v) for v in values), peak)


if __name__ == "__main__":
    unittest.main()
