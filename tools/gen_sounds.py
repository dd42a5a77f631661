#!/usr/bin/env python3
"""Renders the game's sound effects and music into assets/Sounds/*.wav.

Everything is synthesized here (no recorded material), deterministically: running the script
again gives the same bytes. Mono, 16-bit, 22050 Hz keeps the files small; the mixer converts
them to the device format when it loads them.

    python3 tools/gen_sounds.py [output-folder]

Looping clips are rendered into a ring (notes that ring past the end continue at the start),
so they loop without a seam.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


class Clip:
    def __init__(self, seconds, loop=False):
        self.n = int(round(seconds * RATE))
        self.s = [0.0] * self.n
        self.loop = loop

    def add(self, index, value):
        if self.loop:
            self.s[index % self.n] += value
        elif 0 <= index < self.n:
            self.s[index] += value

    def tone(self, start, freq, amp, partials=((1, 1.0),), attack=0.005, decay=0.4,
             hold=None, release=0.05, glide_to=None, glide_time=0.0):
        """A note: partials (ratio, level), attack, exponential decay (time constant `decay`,
        higher partials faster). With `hold` the note ends after hold seconds plus release."""
        length = (hold + release) if hold is not None else decay * 6
        count = int(length * RATE)
        first = int(start * RATE)
        phases = [0.0] * len(partials)
        for i in range(count):
            t = i / RATE
            env = min(1.0, t / attack) if attack > 0 else 1.0
            f = freq
            if glide_to is not None:
                k = min(1.0, t / glide_time) if glide_time > 0 else 1.0
                f = freq * (glide_to / freq) ** k
            value = 0.0
            for p, (ratio, level) in enumerate(partials):
                phases[p] += TAU * f * ratio / RATE
                if hold is None:
                    pe = math.exp(-t * (1 + 0.6 * (ratio - 1)) / decay)
                else:
                    pe = 1.0
                value += level * pe * math.sin(phases[p])
            if hold is not None:
                if t > hold:
                    env *= max(0.0, 1 - (t - hold) / release)
                env *= math.exp(-t / decay) if decay else 1.0
            self.add(first + i, amp * env * value)

    def noise(self, start, seconds, amp, rng, lowpass=None, highpass=None, attack=0.002,
              decay=None, envelope=None):
        """Filtered noise with an attack and either an exponential decay or a custom envelope
        (a function of the time since start). seconds=None fills a looping clip's whole ring;
        the filters then run over it twice so that their state carries across the seam."""
        ring = seconds is None
        count = self.n if ring else int(seconds * RATE)
        first = 0 if ring else int(start * RATE)
        raw = [rng.uniform(-1, 1) for _ in range(count)]
        lp = hp_in = hp_out = 0.0
        a_lp = 1 - math.exp(-TAU * lowpass / RATE) if lowpass else 1.0
        a_hp = math.exp(-TAU * highpass / RATE) if highpass else 0.0
        for rounds in range(2 if ring else 1):
            for i in range(count):
                lp += a_lp * (raw[i] - lp)
                y = lp
                if highpass:
                    hp_out = a_hp * (hp_out + y - hp_in)
                    hp_in = y
                    y = hp_out
                if ring and rounds == 0:
                    continue
                t = i / RATE
                if envelope is not None:
                    env = envelope(t)
                else:
                    env = min(1.0, t / attack) if attack > 0 else 1.0
                    if decay:
                        env *= math.exp(-t / decay)
                self.add(first + i, amp * env * y)

    def normalize(self, peak):
        top = max(abs(v) for v in self.s) or 1.0
        self.s = [v * peak / top for v in self.s]

    def fade_out(self, seconds):
        count = min(self.n, int(seconds * RATE))
        for i in range(count):
            self.s[self.n - count + i] *= 1 - (i + 1) / count

    def write(self, path):
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            frames = bytearray()
            for v in self.s:
                frames += struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
            w.writeframes(bytes(frames))


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06))
MUSIC_BOX = ((1, 1.0), (2, 0.18), (3, 0.06), (5.4, 0.04))
COIN = ((1, 1.0), (3, 0.28), (5, 0.1))
MARIMBA = ((1, 1.0), (4, 0.2), (9.9, 0.04))
PAD = ((1, 1.0), (1.004, 0.8), (2, 0.18), (3, 0.05))
BASS = ((1, 1.0), (2, 0.35), (3, 0.08))
METAL = ((1, 1.0), (2.76, 0.55), (5.4, 0.3), (8.93, 0.15))


def bgm():
    """A gentle 24 s loop in F major at 80 bpm: pad chords, a soft bass, a music-box melody,
    a quiet marimba arpeggio and a faint shaker."""
    rng = random.Random(11)
    beat = 60 / 80
    eighth = beat / 2
    bar = beat * 4
    clip = Clip(bar * 8, loop=True)
    chords = [
        (41, (53, 57, 60)),  # F
        (38, (50, 53, 57)),  # Dm
        (34, (53, 58, 62)),  # Bb
        (36, (52, 55, 60)),  # C
        (41, (53, 57, 60)),  # F
        (33, (52, 57, 60)),  # Am
        (34, (53, 58, 62)),  # Bb
        (36, (52, 55, 58)),  # C7
    ]
    melody = [
        [(0, 72, 2), (2, 69, 1), (3, 72, 1), (4, 77, 3), (7, 76, 1)],
        [(0, 74, 3), (3, 72, 1), (4, 69, 2), (6, 65, 2)],
        [(0, 70, 2), (2, 74, 2), (4, 77, 2), (6, 74, 1), (7, 72, 1)],
        [(0, 72, 4), (4, 67, 2), (6, 70, 2)],
        [(0, 69, 2), (2, 72, 2), (4, 81, 3), (7, 79, 1)],
        [(0, 76, 3), (3, 77, 1), (4, 76, 2), (6, 72, 2)],
        [(0, 74, 2), (2, 77, 1), (3, 74, 1), (4, 70, 2), (6, 72, 2)],
        [(0, 76, 2), (2, 74, 2), (4, 72, 3), (7, 67, 1)],
    ]
    for b, (root, pad) in enumerate(chords):
        t0 = b * bar
        for note in pad:
            clip.tone(t0, midi(note), 0.055, PAD, attack=0.45, decay=6.0, hold=bar - 0.1,
                      release=0.7)
        for k in (0, 2):
            clip.tone(t0 + k * beat, midi(root), 0.16, BASS, attack=0.01, decay=0.5)
        arpeggio = [pad[0] + 12, pad[1] + 12, pad[2] + 12, pad[1] + 12]
        for k in range(8):
            clip.tone(t0 + k * eighth, midi(arpeggio[k % 4]), 0.035, MARIMBA, attack=0.003,
                      decay=0.18)
        for slot, note, length in melody[b]:
            clip.tone(t0 + slot * eighth, midi(note), 0.16, MUSIC_BOX, attack=0.004,
                      decay=0.25 + 0.12 * length)
        for k in range(8):
            level = 0.018 if k % 2 else 0.008
            clip.noise(t0 + k * eighth, 0.06, level, rng, highpass=5000, attack=0.003,
                       decay=0.015)
    clip.normalize(0.42)
    return clip


def show_pop():
    clip = Clip(0.2)
    clip.tone(0, 380, 1.0, ((1, 1.0), (2, 0.15)), attack=0.002, decay=0.04, glide_to=1050,
              glide_time=0.05)
    clip.tone(0.045, 1400, 0.25, ((1, 1.0),), attack=0.002, decay=0.03)
    clip.normalize(0.55)
    return clip


def button():
    rng = random.Random(3)
    clip = Clip(0.08)
    clip.tone(0, 1750, 1.0, ((1, 1.0), (1.56, 0.4)), attack=0.001, decay=0.012)
    clip.noise(0, 0.01, 0.3, rng, highpass=3000, attack=0.0005, decay=0.003)
    clip.normalize(0.5)
    return clip


def upgrade():
    clip = Clip(0.75)
    for i, note in enumerate((72, 76, 79, 84)):
        clip.tone(i * 0.06, midi(note), 1.0, BELL, attack=0.003, decay=0.22 + 0.05 * i)
    clip.tone(0.24, midi(91), 0.2, ((1, 1.0),), attack=0.003, decay=0.12)
    clip.fade_out(0.05)
    clip.normalize(0.55)
    return clip


def reward_get():
    clip = Clip(0.5)
    clip.tone(0, midi(83), 0.8, COIN, attack=0.002, hold=0.07, release=0.005, decay=0)
    clip.tone(0.075, midi(88), 0.8, COIN, attack=0.002, decay=0.12)
    clip.fade_out(0.05)
    clip.normalize(0.5)
    return clip


def get_reward():
    rng = random.Random(5)
    clip = Clip(1.5)
    for i, note in enumerate((67, 72, 76, 79, 84)):
        clip.tone(i * 0.07, midi(note), 1.0, BELL, attack=0.003, decay=0.3)
    for note in (60, 64, 67, 72):
        clip.tone(0.35, midi(note), 0.35, PAD, attack=0.05, decay=1.5, hold=0.6, release=0.45)
    for _ in range(10):
        clip.tone(0.35 + rng.uniform(0, 0.8), midi(rng.choice((91, 96, 100, 103))), 0.12,
                  ((1, 1.0),), attack=0.002, decay=0.06)
    clip.fade_out(0.1)
    clip.normalize(0.55)
    return clip


def level_up():
    clip = Clip(1.3)
    clip.tone(0, 300, 0.25, ((1, 1.0), (2, 0.2)), attack=0.05, hold=0.3, release=0.08,
              decay=0, glide_to=1200, glide_time=0.35)
    for i, note in enumerate((72, 76, 79, 84, 88, 91)):
        clip.tone(0.1 + i * 0.07, midi(note), 0.8, MARIMBA, attack=0.003, decay=0.2)
    for note in (72, 76, 79, 84):
        clip.tone(0.52, midi(note), 0.45, BELL, attack=0.004, decay=0.35)
    clip.fade_out(0.1)
    clip.normalize(0.55)
    return clip


def scene_unlock():
    rng = random.Random(9)
    clip = Clip(1.9)
    clip.noise(0, 0.55, 0.5, rng, lowpass=1800, highpass=200,
               envelope=lambda t: (t / 0.5) ** 2 if t < 0.5 else max(0.0, 1 - (t - 0.5) / 0.05))
    for note in (60, 67, 72, 76, 79):
        clip.tone(0.5, midi(note), 0.5, BELL, attack=0.003, decay=0.45)
    for i in range(12):
        clip.tone(0.5 + i * 0.05, midi(84 + (i * 5) % 19), 0.12, ((1, 1.0),), attack=0.002,
                  decay=0.08)
    clip.fade_out(0.15)
    clip.normalize(0.55)
    return clip


def order_finish():
    """Cash register: two mechanical clicks and the drawer, then the bell and a few coins."""
    rng = random.Random(13)
    clip = Clip(1.0)
    for t in (0.0, 0.05):
        clip.noise(t, 0.03, 0.8, rng, lowpass=5000, highpass=800, attack=0.0005, decay=0.006)
    clip.noise(0.08, 0.12, 0.25, rng, lowpass=1500, highpass=150, attack=0.01, decay=0.04)
    clip.tone(0.1, 1480, 0.55, METAL, attack=0.001, decay=0.35)
    clip.tone(0.1, 1492, 0.35, METAL, attack=0.001, decay=0.3)
    for _ in range(6):
        clip.tone(0.18 + rng.uniform(0, 0.25), rng.uniform(3500, 5200), 0.08,
                  ((1, 1.0), (2.4, 0.3)), attack=0.001, decay=0.03)
    clip.fade_out(0.08)
    clip.normalize(0.55)
    return clip


def research():
    rng = random.Random(17)
    clip = Clip(0.95)
    notes = sorted(rng.sample((72, 74, 76, 79, 81, 84, 86, 88), 6))
    for i, note in enumerate(notes):
        f = midi(note)
        clip.tone(i * 0.07, f * 0.7, 0.6, ((1, 1.0),), attack=0.002, decay=0.035, glide_to=f,
                  glide_time=0.03)
    clip.tone(0.45, midi(88), 0.4, BELL, attack=0.003, decay=0.2)
    clip.fade_out(0.08)
    clip.normalize(0.52)
    return clip


def footstep():
    rng = random.Random(19)
    clip = Clip(0.8, loop=True)
    for t in (0.0, 0.4):
        clip.noise(t, 0.12, 0.6, rng, lowpass=900, attack=0.002, decay=0.025)
        clip.tone(t, 95, 0.5, ((1, 1.0),), attack=0.002, decay=0.03)
    clip.normalize(0.35)
    return clip


def conveyor():
    rng = random.Random(23)
    clip = Clip(2.0, loop=True)
    clip.noise(0, None, 0.5, rng, lowpass=400, highpass=40,
               envelope=lambda t: 0.8 + 0.2 * math.sin(TAU * 2 * t))
    clip.tone(0, 100, 0.12, ((1, 1.0), (1.5, 0.5), (3, 0.2)), attack=0.0, hold=2.0,
              release=0.0, decay=0)
    for k in range(8):
        clip.noise(k * 0.25, 0.03, 0.35, rng, lowpass=3000, highpass=600, attack=0.001,
                   decay=0.008)
    clip.normalize(0.3)
    return clip


def tree_shake():
    rng = random.Random(29)
    clip = Clip(0.8)
    for k in range(7):
        clip.noise(k * 0.07 + rng.uniform(0, 0.02), 0.25, 0.5, rng, lowpass=6000,
                   highpass=1500, attack=0.02, decay=0.06)
    clip.fade_out(0.1)
    clip.normalize(0.5)
    return clip


def machine():
    rng = random.Random(31)
    clip = Clip(0.65)
    clip.tone(0, 70, 0.8, ((1, 1.0), (2.3, 0.4)), attack=0.002, decay=0.08)
    clip.noise(0, 0.1, 0.5, rng, lowpass=1200, attack=0.001, decay=0.03)
    clip.noise(0.12, 0.4, 0.25, rng, highpass=2500,
               envelope=lambda t: math.sin(math.pi * min(1.0, t / 0.4)))
    clip.noise(0.3, 0.02, 0.5, rng, lowpass=5000, highpass=1000, attack=0.0005, decay=0.005)
    clip.fade_out(0.05)
    clip.normalize(0.55)
    return clip


def ambient():
    """Soft wind with a few birds, looping every 8 s."""
    rng = random.Random(37)
    clip = Clip(8.0, loop=True)
    clip.noise(0, None, 0.6, rng, lowpass=500, highpass=60,
               envelope=lambda t: 0.6 + 0.4 * math.sin(TAU * t / 4.0) ** 2)
    for start in (0.7, 3.1, 5.6):
        for k in range(rng.choice((2, 3))):
            f = rng.uniform(2600, 3400)
            clip.tone(start + k * 0.12, f, 0.18, ((1, 1.0),), attack=0.004, hold=0.05,
                      release=0.02, decay=0, glide_to=f * 1.35, glide_time=0.06)
    clip.normalize(0.3)
    return clip


CLIPS = {
    "TX_bgm": bgm,
    "TX_Sn_showPop": show_pop,
    "YX_button": button,
    "YX_Sn_Upgrade": upgrade,
    "TX_Sn_rewardGet": reward_get,
    "TX_Sn_getReward": get_reward,
    "TX_Sn_LevelUp": level_up,
    "TX_Sn_SceneUnlock": scene_unlock,
    "TX_Sn_orderFinish": order_finish,
    "TX_Sn_research": research,
    "YX_Sn_Footstep": footstep,
    "YX_Sn_Conveyor": conveyor,
    "YX_Sn_TreeShake": tree_shake,
    "YX_Sn_Machine": machine,
    "YX_Sn_Ambient": ambient,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Sounds")
    os.makedirs(out, exist_ok=True)
    for name, make in CLIPS.items():
        clip = make()
        clip.write(os.path.join(out, name + ".wav"))
        print(f"{name}.wav  {clip.n / RATE:.2f} s{'  (loop)' if clip.loop else ''}")


if __name__ == "__main__":
    main()
