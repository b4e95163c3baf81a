#!/usr/bin/env python3
"""Makes the game's sounds and cue tables under assets/music/ (Python 3 standard library only).

A wave bank is a folder of WAV files; a cue table ("sound bank") maps each cue name to a file in
its wave bank folder. The output is the same on every run: noise comes from a seeded generator.
Run from anywhere: python3 tools/make_sounds.py
"""
import math
import os
import random
import struct
import wave

MUSIC_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "music")
MUSIC_RATE = 11025  # Hz; low, mono, 16-bit keeps the 32-second loop under 1 MB
EFFECT_RATE = 22050  # Hz; the effects are short, so they get more treble


def write_wav(path, rate, samples):
    """Writes mono 16-bit samples given in -1..1."""
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


def normalised(samples, level):
    """The samples scaled so that the loudest reaches the level."""
    peak = max(abs(s) for s in samples)
    return [level * s / peak for s in samples]


def note_frequency(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def menu_music():
    """A slow D minor moor theme: a drone of low fifths, a sparse bell-like melody, wind noise.
    32 seconds at 60 beats a minute; every voice ends where it began, so the loop is seamless."""
    seconds = 32
    count = MUSIC_RATE * seconds
    out = [0.0] * count
    rng = random.Random(1872)

    # Drone: D2 and A2, slowly breathing in and out with a period that divides the loop.
    d2, a2 = note_frequency(-31), note_frequency(-24)
    for i in range(count):
        t = i / MUSIC_RATE
        breath = 0.75 + 0.25 * math.sin(2 * math.pi * t / 16.0)
        out[i] += 0.16 * breath * (math.sin(2 * math.pi * d2 * t) + 0.5 * math.sin(2 * math.pi * a2 * t)
                                   + 0.15 * math.sin(2 * math.pi * 2 * d2 * t))

    # Melody: one note a beat or two, D minor with a lowered sixth for gloom (semitones from A4).
    melody = [(-7, 2), (-4, 2), (-2, 1), (-4, 1), (-7, 2), (-9, 2), (-11, 2), (-7, 4),
              (-4, 2), (1, 2), (-2, 2), (-4, 2), (-7, 2), (-11, 2), (-12, 2), (-7, 2)]
    beat = 1.0
    start = 0.0
    for semitones, beats in melody:
        frequency = note_frequency(semitones)
        length = beats * beat
        first = int(start * MUSIC_RATE)
        for j in range(int(length * MUSIC_RATE)):
            t = j / MUSIC_RATE
            envelope = min(1.0, t / 0.05) * math.exp(-2.2 * t / length)
            tone = (math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(2 * math.pi * 2 * frequency * t)
                    + 0.1 * math.sin(2 * math.pi * 3 * frequency * t))
            out[(first + j) % count] += 0.22 * envelope * tone
        start += length

    # Wind: low-passed noise whose strength swells twice per loop.
    smooth = 0.0
    for i in range(count):
        smooth += 0.02 * (rng.uniform(-1.0, 1.0) - smooth)
        swell = 0.5 + 0.5 * math.sin(2 * math.pi * i / (count / 2))
        out[i] += 0.5 * swell * smooth

    return normalised(out, 0.8)


def rifle_shot():
    """A crack of noise with a fast decay over a low thump."""
    rng = random.Random(7)
    count = int(EFFECT_RATE * 0.4)
    out = []
    for i in range(count):
        t = i / EFFECT_RATE
        crack = rng.uniform(-1.0, 1.0) * math.exp(-t / 0.03)
        thump = math.sin(2 * math.pi * 70 * t) * math.exp(-t / 0.08)
        out.append(0.7 * crack + 0.6 * thump)
    return out


def reload():
    """Magazine out, magazine in, bolt: three metallic clicks with a ring."""
    rng = random.Random(11)
    count = int(EFFECT_RATE * 0.9)
    out = [0.0] * count
    for when, ring, strength in ((0.0, 1800.0, 0.6), (0.35, 2400.0, 0.8), (0.62, 3100.0, 1.0)):
        first = int(when * EFFECT_RATE)
        for j in range(int(0.15 * EFFECT_RATE)):
            if first + j >= count:
                break
            t = j / EFFECT_RATE
            click = rng.uniform(-1.0, 1.0) * math.exp(-t / 0.004)
            metal = math.sin(2 * math.pi * ring * t) * math.exp(-t / 0.03)
            out[first + j] += strength * (0.6 * click + 0.35 * metal)
    return out


def ambience():
    """The moor in play: wind that rises and falls, a faint low drone and now and then a far-off
    bird call. 24 seconds; every voice has a period that divides the loop, so it is seamless."""
    seconds = 24
    count = MUSIC_RATE * seconds
    out = [0.0] * count
    rng = random.Random(1873)

    # Wind: two bands of smoothed noise, swelling on periods of 12 and 8 seconds. Each band runs
    # half a second past the loop, and that tail is faded into the loop's start, so the end of
    # the loop leads straight on into its start.
    fade = MUSIC_RATE // 2
    for strength, smoothing, period in ((0.55, 0.015, 12.0), (0.25, 0.08, 8.0)):
        smooth = 0.0
        band = []
        for _ in range(count + fade):
            smooth += smoothing * (rng.uniform(-1.0, 1.0) - smooth)
            band.append(smooth)
        for i in range(fade):
            weight = i / fade
            band[i] = weight * band[i] + (1 - weight) * band[count + i]
        for i in range(count):
            swell = 0.6 + 0.4 * math.sin(2 * math.pi * (i / MUSIC_RATE) / period)
            out[i] += strength * swell * band[i]

    # Drone: D2 with its fifth, quiet, breathing once a loop.
    d2, a2 = note_frequency(-31), note_frequency(-24)
    for i in range(count):
        t = i / MUSIC_RATE
        breath = 0.7 + 0.3 * math.sin(2 * math.pi * t / seconds)
        out[i] += 0.05 * breath * (math.sin(2 * math.pi * d2 * t) + 0.6 * math.sin(2 * math.pi * a2 * t))

    # A curlew-like call twice a loop: a slow rising then falling whistle.
    for start in (5.0, 17.5):
        first = int(start * MUSIC_RATE)
        length = int(1.2 * MUSIC_RATE)
        phase = 0.0
        for j in range(length):
            t = j / MUSIC_RATE
            frequency = 1500.0 + 500.0 * math.sin(math.pi * t / 1.2)
            phase += 2 * math.pi * frequency / MUSIC_RATE
            envelope = math.sin(math.pi * j / length) ** 2
            out[(first + j) % count] += 0.06 * envelope * math.sin(phase)

    # Well under the effects (at least 10 dB in loudness), so that play is heard over it.
    return normalised(out, 0.2)


def bot_hit():
    """A short metallic knock: the shot strikes a bot's shell."""
    rng = random.Random(13)
    count = int(EFFECT_RATE * 0.16)
    out = []
    for i in range(count):
        t = i / EFFECT_RATE
        knock = math.sin(2 * math.pi * 420 * t) * math.exp(-t / 0.035)
        ring = math.sin(2 * math.pi * 1330 * t) * math.exp(-t / 0.02)
        grit = rng.uniform(-1.0, 1.0) * math.exp(-t / 0.006)
        out.append(0.55 * knock + 0.3 * ring + 0.4 * grit)
    return out


def bot_death():
    """A bot bursts: a crackling burst of noise over a falling electric whine."""
    rng = random.Random(17)
    count = int(EFFECT_RATE * 0.6)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / EFFECT_RATE
        phase += 2 * math.pi * (900.0 * math.exp(-t / 0.18) + 60.0) / EFFECT_RATE
        whine = (1.0 if math.sin(phase) >= 0 else -1.0) * math.exp(-t / 0.2)
        crackle = rng.uniform(-1.0, 1.0) * math.exp(-t / 0.12) * (1.0 if rng.random() < 0.6 else 0.3)
        out.append(0.3 * whine + 0.6 * crackle)
    return out


def player_hurt():
    """A dull low blow with a short rasp: the player is struck."""
    rng = random.Random(19)
    count = int(EFFECT_RATE * 0.22)
    out = []
    smooth = 0.0
    for i in range(count):
        t = i / EFFECT_RATE
        blow = math.sin(2 * math.pi * (150.0 - 200.0 * t) * t) * math.exp(-t / 0.07)
        smooth += 0.2 * (rng.uniform(-1.0, 1.0) - smooth)
        out.append(0.7 * blow + 0.8 * smooth * math.exp(-t / 0.05))
    return out


def chime(notes, note_length, decay):
    """Bell-like notes (semitones from A4), each starting note_length seconds after the last."""
    count = int(EFFECT_RATE * (note_length * (len(notes) - 1) + decay * 4))
    out = [0.0] * count
    for n, semitones in enumerate(notes):
        frequency = note_frequency(semitones)
        first = int(n * note_length * EFFECT_RATE)
        for j in range(count - first):
            t = j / EFFECT_RATE
            envelope = min(1.0, t / 0.005) * math.exp(-t / decay)
            out[first + j] += 0.35 * envelope * (math.sin(2 * math.pi * frequency * t)
                                                 + 0.4 * math.sin(2 * math.pi * 2.01 * frequency * t))
    return out


def objective_reached():
    """Two rising notes: a marker is reached."""
    return chime([3, 10], 0.14, 0.16)


def level_complete():
    """A rising D major arpeggio up to the octave: the level is done."""
    return chime([-7, -3, 0, 5], 0.16, 0.3)


def empty_clip_click():
    """The dry click of a trigger on an empty clip."""
    rng = random.Random(23)
    count = int(EFFECT_RATE * 0.07)
    return [rng.uniform(-1.0, 1.0) * math.exp(-(i / EFFECT_RATE) / 0.003)
            + 0.3 * math.sin(2 * math.pi * 2600 * i / EFFECT_RATE) * math.exp(-(i / EFFECT_RATE) / 0.01)
            for i in range(count)]


def write_bank(bank, cues):
    """Writes the wave bank folder "<bank>.xwb" and its cue table "<bank>.xsb"."""
    folder = os.path.join(MUSIC_DIR, bank + ".xwb")
    os.makedirs(folder, exist_ok=True)
    lines = []
    for cue, file_name, rate, samples in cues:
        write_wav(os.path.join(folder, file_name), rate, samples)
        lines.append(cue + ":" + file_name)
    with open(os.path.join(MUSIC_DIR, bank + ".xsb"), "w", newline="\n") as table:
        table.write("\n".join(lines))


def main():
    write_bank("Music", [("Main_Menu_Music", "MainMenuMusic.wav", MUSIC_RATE, menu_music()),
                         ("In_Game_Ambience", "InGameAmbience.wav", MUSIC_RATE, ambience())])
    write_bank("SoundEffects", [("RifleShot", "RifleShot.wav", EFFECT_RATE, rifle_shot()),
                                ("Reload", "Reload.wav", EFFECT_RATE, reload()),
                                ("BotHit", "BotHit.wav", EFFECT_RATE, bot_hit()),
                                ("BotDeath", "BotDeath.wav", EFFECT_RATE, bot_death()),
                                ("PlayerHurt", "PlayerHurt.wav", EFFECT_RATE, player_hurt()),
                                ("ObjectiveReached", "ObjectiveReached.wav", EFFECT_RATE, objective_reached()),
                                ("LevelComplete", "LevelComplete.wav", EFFECT_RATE, level_complete()),
                                ("EmptyClipClick", "EmptyClipClick.wav", EFFECT_RATE, empty_clip_click())])


if __name__ == "__main__":
    main()
