#!/usr/bin/env python3
"""Writes the game's sound clips as small WAV files under assets/sounds/.

Every clip is made here from sine waves, simple wave shapes and noise under envelopes, so the
game ships no recorded sound. A clip named "pickup" in a scene plays assets/sounds/pickup.wav.
Run this after changing it and commit both the script and its output."""
import math
import pathlib
import random
import struct
import wave

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOUNDS = ROOT / "assets" / "sounds"
RATE = 22050


def samples(seconds):
    return int(seconds * RATE)


def tone(start_hz, seconds, end_hz=None, wave_shape="sine", volume=0.5):
    """A tone gliding from start_hz to end_hz, with a short fade at both ends against clicks."""
    end_hz = start_hz if end_hz is None else end_hz
    out, phase, n = [], 0.0, samples(seconds)
    for i in range(n):
        hz = start_hz + (end_hz - start_hz) * i / max(n - 1, 1)
        phase += hz / RATE
        x = phase % 1.0
        if wave_shape == "square":
            v = 1.0 if x < 0.5 else -1.0
        elif wave_shape == "triangle":
            v = 4 * abs(x - 0.5) - 1
        else:
            v = math.sin(2 * math.pi * x)
        out.append(v * volume)
    return fade(out, 0.005, 0.01)


def noise(seconds, volume=0.5, seed=1, smooth=0.0):
    """White noise; `smooth` from 0 to 1 darkens it (a one-pole low-pass)."""
    rng, out, last = random.Random(seed), [], 0.0
    for _ in range(samples(seconds)):
        last = last * smooth + rng.uniform(-1, 1) * (1 - smooth)
        out.append(last * volume)
    return out


def fade(clip, attack, release):
    a, r, n = samples(attack), samples(release), len(clip)
    return [v * min(1.0, i / a if a else 1.0, (n - i) / r if r else 1.0) for i, v in enumerate(clip)]


def decay(clip, seconds):
    """Dies away exponentially, to about 1/20 after `seconds`."""
    k = 3.0 / samples(seconds)
    return [v * math.exp(-k * i) for i, v in enumerate(clip)]


def mix(*clips):
    out = [0.0] * max(len(c) for c in clips)
    for clip in clips:
        for i, v in enumerate(clip):
            out[i] += v
    return out


def then(*clips):
    return [v for clip in clips for v in clip]


def silence(seconds):
    return [0.0] * samples(seconds)


def note(name):
    """Frequency of a note such as "A4" or "C#5"."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    if "#" in name:
        steps += 1
    return 440.0 * 2 ** (steps / 12 + int(name[-1]) - 4)


def melody(notes, beat, wave_shape="triangle", volume=0.3):
    """Notes one beat each ("-" rests), each plucked and dying away within its beat."""
    return then(*(silence(beat) if n == "-" else decay(tone(note(n), beat, wave_shape=wave_shape, volume=volume), beat)
                  for n in notes))


def loop_track(lead, bass, beat):
    return mix(melody(lead, beat), melody(bass, beat * 2, "sine", 0.25))


CLIPS = {
    "pickup": lambda: then(tone(880, 0.06, volume=0.4), decay(tone(1320, 0.2, volume=0.4), 0.2)),
    "failure": lambda: decay(tone(330, 0.6, 110, "square", 0.25), 0.6),
    "crate-finish": lambda: mix(decay(noise(0.15, 0.6, 2, 0.8), 0.15),
                                then(silence(0.1), decay(tone(660, 0.4, volume=0.35), 0.4))),
    "wall-hit": lambda: mix(decay(noise(0.25, 0.7, 3, 0.6), 0.2), decay(tone(90, 0.25, 50, volume=0.5), 0.25)),
    "color-changer": lambda: decay(tone(400, 0.3, 1200, "triangle", 0.4), 0.35),
    "attack": lambda: decay(mix(noise(0.25, 0.4, 4, 0.2), tone(600, 0.25, 200, "square", 0.15)), 0.25),
    "hit": lambda: decay(mix(noise(0.2, 0.5, 5, 0.7), tone(150, 0.2, 80, volume=0.4)), 0.2),
    "walk": lambda: then(decay(noise(0.12, 0.35, 6, 0.85), 0.1), silence(0.38),
                         decay(noise(0.12, 0.3, 7, 0.85), 0.1), silence(0.38)),
    "win": lambda: then(melody(["C5", "E5", "G5"], 0.15, "square", 0.2),
                        decay(tone(note("C6"), 1.2, wave_shape="square", volume=0.2), 1.2)),
    "game-over": lambda: then(melody(["G4", "F#4", "F4"], 0.3, "square", 0.2),
                              decay(tone(note("E4"), 1.2, note("C4"), "square", 0.2), 1.2)),
    "level-music": lambda: loop_track(["C5", "E5", "G5", "E5", "A4", "C5", "E5", "C5",
                                       "F4", "A4", "C5", "A4", "G4", "B4", "D5", "B4"],
                                      ["C3", "A2", "F2", "G2", "C3", "A2", "F2", "G2"], 0.2),
    "track-0": lambda: loop_track(["E5", "-", "E5", "G5", "D5", "-", "D5", "F5",
                                   "C5", "-", "C5", "E5", "B4", "C5", "D5", "-"],
                                  ["C3", "G2", "F2", "G2", "C3", "G2", "F2", "G2"], 0.2),
    "track-1": lambda: loop_track(["A4", "C5", "E5", "A5", "G5", "E5", "C5", "E5",
                                   "F4", "A4", "C5", "F5", "E5", "C5", "B4", "G4"],
                                  ["A2", "A2", "F2", "E2", "A2", "A2", "F2", "E2"], 0.2),
}


def write(name, clip):
    SOUNDS.mkdir(parents=True, exist_ok=True)
    with wave.open(str(SOUNDS / f"{name}.wav"), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in clip))


if __name__ == "__main__":
    for clip_name, make in CLIPS.items():
        write(clip_name, make())
