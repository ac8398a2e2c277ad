#!/usr/bin/env python3
"""Writes src/app/Libraries/DefaultNotify.wav: the reminder list's default
sound, a short two-note chime (16-bit mono PCM, 22050 Hz, under half a
second), made here so that the program ships a sound of its own.

    python3 scripts/gen-notify-sound.py src/app/Libraries/DefaultNotify.wav
"""

import math
import struct
import sys
import wave

RATE = 22050
NOTES = [(1318.5, 0.0), (987.8, 0.16)]  # E6, then B5 a little later (start in s)
LENGTH = 0.45  # seconds
PEAK = 0.45  # of full scale


def sample(t):
    value = 0.0
    for freq, start in NOTES:
        if t < start:
            continue
        u = t - start
        attack = min(1.0, u / 0.004)
        decay = math.exp(-u * 9.0)
        # A bell: the note with a quieter overtone.
        value += attack * decay * (math.sin(2 * math.pi * freq * u)
                                   + 0.3 * math.sin(2 * math.pi * 2.76 * freq * u))
    return value


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "src/app/Libraries/DefaultNotify.wav"
    count = int(RATE * LENGTH)
    raw = [sample(i / RATE) for i in range(count)]
    scale = PEAK * 32767 / max(abs(v) for v in raw)
    # The last milliseconds fade to silence, so the end does not click.
    fade = int(RATE * 0.02)
    frames = bytearray()
    for i, v in enumerate(raw):
        if i >= count - fade:
            v *= (count - i) / fade
        frames += struct.pack("<h", int(round(v * scale)))
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


if __name__ == "__main__":
    main()
