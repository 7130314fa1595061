#!/usr/bin/env python3
"""Synthesises the game's sounds (16-bit mono WAV) with a manifest; the build runs it into its
own sounds/ folder.

Everything is made here from sine waves, noise and envelopes, so the repository needs no
downloaded audio. The output is deterministic: running the script again gives the same files.

    scripts/make_sounds.py [output folder]

sounds.json lists every clip: its name (what game code asks for), its file and its length in
seconds, so headless runs can know a clip's length without reading the audio.
"""
import json
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def note_hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def add(buffer, start_seconds, samples, gain=1.0, wrap=False):
    """Mixes `samples` into `buffer`; with wrap, what runs past the end continues at the start
    (loops stay seamless)."""
    start = int(start_seconds * RATE)
    n = len(buffer)
    for i, s in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buffer[j] += s * gain


def envelope(n, attack, decay, sustain=0.0, release=None):
    """Attack, then exponential decay toward `sustain`, then a release to 0 over the last part."""
    out = []
    a = max(1, int(attack * RATE))
    rel = int((release or 0) * RATE)
    for i in range(n):
        if i < a:
            e = i / a
        else:
            t = (i - a) / RATE
            e = sustain + (1 - sustain) * math.exp(-t / max(decay, 1e-4))
        if rel and i > n - rel:
            e *= (n - i) / rel
        out.append(e)
    return out


def tone(hz, seconds, harmonics=((1, 1.0),), attack=0.005, decay=0.3, sustain=0.0, release=0.05, vibrato=0.0):
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, sustain, release)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = hz * (1 + vibrato * math.sin(TAU * 5.5 * t))
        phase += TAU * f / RATE
        s = sum(amp * math.sin(phase * k) for k, amp in harmonics)
        out.append(s * env[i])
    return out


def noise(seconds, rng, attack=0.001, decay=0.05, lowpass=1.0):
    """White noise through a one-pole low-pass (lowpass 1 = none, smaller = darker)."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * (rng.uniform(-1, 1) - y)
        out.append(y * env[i])
    return out


def sweep(f0, f1, seconds, decay, shape=1.0):
    """A sine gliding from f0 to f1 (drum bodies, whooshes, thuds)."""
    n = int(seconds * RATE)
    env = envelope(n, 0.002, decay)
    out, phase = [], 0.0
    for i in range(n):
        k = (i / n) ** shape
        phase += TAU * (f0 + (f1 - f0) * k) / RATE
        out.append(math.sin(phase) * env[i])
    return out


def pluck(hz, seconds, rng, brightness=0.5):
    """A plucked string (Karplus-Strong)."""
    period = max(2, int(RATE / hz))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    for i in range(int(seconds * RATE)):
        a = buf[i % period]
        b = buf[(i + 1) % period]
        buf[i % period] = (a * (1 - brightness * 0.5) + b * brightness * 0.5) * 0.996
        out.append(a)
    return out


def echo(buffer, delay_seconds, feedback, mix, wrap=True):
    """A feedback delay that gives the dry synth tones a room around them. With wrap the tail
    runs on from the end into the start, so a loop stays seamless."""
    d = max(1, int(delay_seconds * RATE))
    n = len(buffer)
    wet = [0.0] * n
    # Two passes around the loop let the tail that wraps over the end settle in.
    for _ in range(2 if wrap else 1):
        for i in range(n):
            j = i - d
            if j < 0 and not wrap:
                continue
            wet[i] = buffer[j % n] + wet[j % n] * feedback
    return [b + w * mix for b, w in zip(buffer, wet)]


def lowpass(buffer, amount):
    """A one-pole low-pass over a whole track (amount 1 = none, smaller = softer)."""
    out, y = [], buffer[-1] if buffer else 0.0
    for s in buffer:
        y += amount * (s - y)
        out.append(y)
    return out


def normalise(buffer, peak=0.85):
    m = max(1e-9, max(abs(s) for s in buffer))
    return [s * peak / m for s in buffer]


def fade_edges(buffer, seconds=0.004):
    n = int(seconds * RATE)
    for i in range(min(n, len(buffer))):
        buffer[i] *= i / n
        buffer[-1 - i] *= i / n
    return buffer


# --- Music ----------------------------------------------------------------------------------

def calm_music(rng):
    """Sixteen bars of a gentle pentatonic tune over a slow bass, 90 beats a minute."""
    beat = 60 / 90
    bars = 8
    length = bars * 4 * beat
    out = silence(length)
    # Chords as semitones from A4: C, Am, F, G (in a low register for the bass).
    progression = [(-9, -5, -2), (-12, -9, -5), (-16, -12, -9), (-14, -10, -7)]
    scale = [3, 5, 7, 10, 12, 15, 17, 19]  # C major pentatonic above A4
    for bar in range(bars):
        chord = progression[bar % 4]
        t0 = bar * 4 * beat
        add(out, t0, tone(note_hz(chord[0] - 12), 4 * beat, ((1, 1.0), (2, 0.25)), 0.02, 1.6, 0.3, 0.3), 0.35, True)
        for k, semi in enumerate(chord):
            add(out, t0 + k * beat * 0.5,
                tone(note_hz(semi), 3.5 * beat, ((1, 1.0), (2, 0.3), (3, 0.1)), 0.15, 2.0, 0.25, 0.6), 0.12, True)
        # The melody: a note on most beats, picked from the scale with small steps.
        idx = rng.randrange(len(scale))
        for b in range(8):
            if rng.random() < 0.25:
                continue
            idx = max(0, min(len(scale) - 1, idx + rng.choice([-2, -1, -1, 0, 1, 1, 2])))
            add(out, t0 + b * beat * 0.5,
                tone(note_hz(scale[idx]), beat * 1.4, ((1, 1.0), (2, 0.4), (4, 0.08)), 0.004, 0.45, 0.0, 0.1, 0.004),
                0.22, True)
    # Soften the edges of the sine tones and put them in a room.
    out = lowpass(out, 0.35)
    out = echo(out, beat * 0.75, 0.35, 0.3)
    return normalise(out, 0.6)


def battle_music(rng):
    """Eight bars of drums and a minor ostinato, 140 beats a minute."""
    beat = 60 / 140
    bars = 8
    length = bars * 4 * beat
    out = silence(length)
    roots = [-12, -12, -16, -14]  # A, A, F, G
    for bar in range(bars):
        t0 = bar * 4 * beat
        root = roots[bar % 4]
        for b in range(4):
            add(out, t0 + b * beat, sweep(140, 45, 0.35, 0.12, 0.5), 0.8, True)  # kick on every beat
            if b % 2 == 1:
                add(out, t0 + b * beat, noise(0.25, rng, 0.001, 0.07, 0.6), 0.45, True)  # snare
            for half in range(2):
                add(out, t0 + (b + half * 0.5) * beat, noise(0.05, rng, 0.0005, 0.015, 0.9), 0.12, True)  # hats
        # Driving bass in eighths and a brassy ostinato.
        for e in range(8):
            add(out, t0 + e * beat * 0.5, tone(note_hz(root - 12), beat * 0.45, ((1, 1.0), (2, 0.5), (3, 0.3)),
                                               0.003, 0.15, 0.2, 0.03), 0.3, True)
        riff = [0, 3, 7, 3, 10, 7, 3, 7]
        for e, step in enumerate(riff):
            add(out, t0 + e * beat * 0.5, tone(note_hz(root + step), beat * 0.42,
                                               ((1, 1.0), (2, 0.6), (3, 0.45), (4, 0.2)), 0.01, 0.2, 0.35, 0.04),
                0.13, True)
    out = echo(out, beat * 0.5, 0.2, 0.15)
    return normalise(out, 0.65)


# --- Effects --------------------------------------------------------------------------------

def level_up(rng):
    out = silence(1.3)
    for k, semi in enumerate([3, 7, 10, 15, 19]):
        add(out, k * 0.09, tone(note_hz(semi), 0.8, ((1, 1.0), (2, 0.35), (3, 0.15)), 0.004, 0.35, 0, 0.2), 0.35)
    for k in range(10):
        add(out, 0.45 + k * 0.06, tone(note_hz(31 + rng.choice([0, 4, 7, 12])), 0.25, ((1, 1.0),), 0.002, 0.08), 0.12)
    return normalise(out)


def victory(rng):
    """A short brass-like fanfare: a rising call, a held major chord and a sparkle over it."""
    out = silence(2.2)
    brass = ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.2), (5, 0.1))
    for k, (semi, length) in enumerate([(-2, 0.14), (-2, 0.14), (3, 0.14), (7, 0.32)]):
        add(out, k * 0.15, tone(note_hz(semi), length + 0.1, brass, 0.01, 0.25, 0.5, 0.06, 0.002), 0.3)
    for semi in (3, 7, 10, 15):
        add(out, 0.62, tone(note_hz(semi), 1.4, brass, 0.02, 0.8, 0.35, 0.5, 0.004), 0.18)
    add(out, 0.62, tone(note_hz(-21), 1.4, ((1, 1.0), (2, 0.3)), 0.01, 0.7, 0.2, 0.5), 0.3)
    for k in range(8):
        add(out, 0.7 + k * 0.07, tone(note_hz(27 + rng.choice([0, 4, 7, 12])), 0.3, ((1, 1.0),), 0.002, 0.1), 0.08)
    out = echo(out, 0.18, 0.25, 0.2, wrap=False)
    return normalise(out, 0.8)


def sawmill(rng):
    out = silence(0.4)
    add(out, 0, sweep(220, 90, 0.3, 0.06), 0.8)
    add(out, 0, noise(0.3, rng, 0.0005, 0.05, 0.35), 0.7)
    add(out, 0.08, noise(0.2, rng, 0.001, 0.04, 0.2), 0.3)
    return normalise(out)


def quarry(rng):
    out = silence(0.5)
    add(out, 0, tone(1870, 0.4, ((1, 1.0), (2.76, 0.5), (5.4, 0.25)), 0.0005, 0.09), 0.5)
    add(out, 0, noise(0.15, rng, 0.0005, 0.02, 0.8), 0.6)
    add(out, 0, sweep(160, 70, 0.2, 0.05), 0.5)
    return normalise(out)


def facility_tap(rng):
    out = silence(0.25)
    add(out, 0, sweep(300, 900, 0.12, 0.05, 0.5), 0.8)
    add(out, 0.02, tone(1320, 0.15, ((1, 1.0),), 0.001, 0.05), 0.3)
    return normalise(out, 0.7)


def sword(rng):
    out = silence(0.45)
    add(out, 0, noise(0.18, rng, 0.03, 0.05, 0.5), 0.5)  # swish
    add(out, 0.1, tone(2250, 0.33, ((1, 1.0), (1.5, 0.6), (2.6, 0.4)), 0.0005, 0.08), 0.45)  # clang
    add(out, 0.1, noise(0.08, rng, 0.0005, 0.015, 1.0), 0.4)
    return normalise(out)


def bow(rng):
    out = silence(0.45)
    add(out, 0, pluck(110, 0.35, rng, 0.3), 0.6)
    add(out, 0.02, noise(0.3, rng, 0.05, 0.1, 0.25), 0.35)
    return normalise(out)


def crossbow(rng):
    out = silence(0.4)
    add(out, 0, noise(0.03, rng, 0.0005, 0.008, 1.0), 0.7)  # release click
    add(out, 0, pluck(82, 0.3, rng, 0.2), 0.6)
    add(out, 0.01, sweep(180, 60, 0.15, 0.04), 0.5)
    return normalise(out)


def magic(rng):
    out = silence(0.8)
    add(out, 0, sweep(200, 1200, 0.6, 0.3, 0.7), 0.4)
    for k in range(8):
        add(out, k * 0.05, tone(note_hz(24 + rng.choice([0, 3, 7, 10, 12])), 0.3, ((1, 1.0),), 0.005, 0.1), 0.15)
    add(out, 0, noise(0.6, rng, 0.1, 0.2, 0.3), 0.25)
    return normalise(out)


def heal(rng):
    out = silence(0.9)
    for k, semi in enumerate([12, 16, 19, 24]):
        add(out, k * 0.07, tone(note_hz(semi), 0.7, ((1, 1.0), (2, 0.2)), 0.02, 0.3), 0.3)
    return normalise(out, 0.7)


def orc_hit(rng):
    out = silence(0.45)
    add(out, 0, sweep(120, 45, 0.3, 0.08), 0.9)
    add(out, 0, noise(0.2, rng, 0.0008, 0.04, 0.25), 0.6)
    add(out, 0.03, tone(95, 0.3, ((1, 1.0), (2, 0.6), (3, 0.5), (5, 0.3)), 0.02, 0.12, 0, 0.05, 0.03), 0.35)
    return normalise(out)


def coin(rng):
    out = silence(0.45)
    add(out, 0, tone(1975, 0.35, ((1, 1.0), (2.4, 0.3)), 0.001, 0.1), 0.5)
    add(out, 0.07, tone(2637, 0.35, ((1, 1.0), (2.4, 0.3)), 0.001, 0.12), 0.5)
    return normalise(out, 0.7)


def chest_open(rng):
    out = silence(1.0)
    creak = []
    for i in range(int(0.35 * RATE)):
        t = i / RATE
        creak.append(math.sin(TAU * (180 + 60 * math.sin(TAU * 7 * t)) * t) * (1 if (i // 90) % 2 else 0.3))
    add(out, 0, [c * e for c, e in zip(creak, envelope(len(creak), 0.02, 0.2))], 0.3)
    for k in range(7):
        add(out, 0.3 + k * 0.07, tone(note_hz(27 + [0, 4, 7, 12, 16, 19, 24][k]), 0.4, ((1, 1.0),), 0.002, 0.12), 0.2)
    return normalise(out)


def click(rng):
    out = silence(0.08)
    add(out, 0, sweep(1800, 900, 0.05, 0.012), 0.8)
    return normalise(out, 0.6)


def build(rng):
    out = silence(0.9)
    for k in range(3):
        add(out, k * 0.25, sweep(400, 150, 0.15, 0.03), 0.7)
        add(out, k * 0.25, noise(0.08, rng, 0.0005, 0.015, 0.6), 0.5)
    return normalise(out)


CLIPS = [
    # name, file, builder, loops
    ("Music/Calm", "music_calm.wav", calm_music, True),
    ("Music/Battle", "music_battle.wav", battle_music, True),
    ("SFX/LevelUp", "level_up.wav", level_up, False),
    ("SFX/Sawmill", "tap_sawmill.wav", sawmill, False),
    ("SFX/Quarry", "tap_quarry.wav", quarry, False),
    ("SFX/FacilityTap", "tap_facility.wav", facility_tap, False),
    ("SFX/Attack/Sword", "attack_sword.wav", sword, False),
    ("SFX/Attack/Bow", "attack_bow.wav", bow, False),
    ("SFX/Attack/Crossbow", "attack_crossbow.wav", crossbow, False),
    ("SFX/Attack/Magic", "attack_magic.wav", magic, False),
    ("SFX/Attack/Heal", "attack_heal.wav", heal, False),
    ("SFX/Attack/Orc", "attack_orc.wav", orc_hit, False),
    ("SFX/Coin", "coin.wav", coin, False),
    ("SFX/ChestOpen", "chest_open.wav", chest_open, False),
    ("SFX/Click", "click.wav", click, False),
    ("SFX/Build", "build.wav", build, False),
    ("SFX/Victory", "victory.wav", victory, False),
]


def write_wav(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def main():
    root = Path(__file__).resolve().parent.parent
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "build" / "sounds"
    # Older build folders held a link to a sounds folder in the source tree; the build's own comes instead.
    if folder.is_symlink():
        folder.unlink()
    folder.mkdir(parents=True, exist_ok=True)
    manifest = []
    for seed, (name, file, make, loops) in enumerate(CLIPS):
        samples = make(random.Random(1000 + seed))
        if not loops:
            samples = fade_edges(samples)
        write_wav(folder / file, samples)
        manifest.append({"name": name, "file": file, "seconds": round(len(samples) / RATE, 4), "loop": loops})
        print(f"{file}: {len(samples) / RATE:.2f} s")
    (folder / "sounds.json").write_text(json.dumps({"sampleRate": RATE, "clips": manifest}, indent=2) + "\n")


if __name__ == "__main__":
    main()
