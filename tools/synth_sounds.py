#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
"""Synthesises Tavimo's 31 sound effects as 16-bit mono 44.1 kHz PCM WAV files.

Everything is made here from oscillators, filtered noise and envelopes; the
spoken sounds come from espeak-ng and are resampled by sox.  Every random
source is seeded from the sound's name, so each run writes identical files.

Usage: synth_sounds.py OUTPUT_DIR [SOUND NAME ...]
"""

import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave
import zlib
from collections import deque

SR = 44100
TWO_PI = 2.0 * math.pi
# QSoundEffect drops roughly the last 150 ms of a file, so every file ends
# with a stretch of digital silence longer than that.
TAIL_SILENCE = 0.25
CEILING = 10 ** (-1.5 / 20)  # peak limit, -1.5 dBFS
LOUD_RMS_DB = -16.0  # level of warnings and buzzers, measured over the audible part
TICKER_RMS_DB = -24.0  # tickers sit a little lower


# ---------------------------------------------------------------- basics


def ns(t):
    return int(round(t * SR))


def zeros(t):
    return [0.0] * ns(t)


def mix(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at time `at`, growing dst when needed."""
    off = ns(at)
    need = off + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[off + i] += v * gain
    return dst


def scale(x, g):
    return [v * g for v in x]


def mul(x, e):
    n = min(len(x), len(e))
    return [x[i] * e[i] for i in range(n)]


def add(*sigs):
    out = [0.0] * max(len(s) for s in sigs)
    for s in sigs:
        for i, v in enumerate(s):
            out[i] += v
    return out


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def norm_peak(x, p=1.0):
    m = peak(x)
    return scale(x, p / m) if m > 0 else x


def rms(x):
    return math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -200.0


def undb(d):
    return 10 ** (d / 20.0)


def curve(points, dur, mode="lin"):
    """Samples a piecewise curve through (time, value) points for `dur` seconds.

    mode "lin" interpolates linearly, "exp" geometrically (for frequencies),
    "smooth" with a raised cosine."""
    n = ns(dur)
    pts = sorted(points)
    if len(pts) == 1:
        return [pts[0][1]] * n
    out = [0.0] * n
    j = 0
    last = len(pts) - 1
    for i in range(n):
        t = i / SR
        while j < last - 1 and t >= pts[j + 1][0]:
            j += 1
        t0, v0 = pts[j]
        t1, v1 = pts[j + 1]
        u = 1.0 if t1 <= t0 else min(max((t - t0) / (t1 - t0), 0.0), 1.0)
        if mode == "exp":
            out[i] = v0 * (v1 / v0) ** u
        elif mode == "smooth":
            out[i] = v0 + (v1 - v0) * (1.0 - math.cos(math.pi * u)) * 0.5
        else:
            out[i] = v0 + (v1 - v0) * u
    return out


def expdecay(dur, tau, attack=0.001):
    n = ns(dur)
    na = max(1, ns(attack))
    k = 1.0 / (tau * SR)
    return [(i / na if i < na else 1.0) * math.exp(-max(0, i - na) * k) for i in range(n)]


def ar(dur, attack, release):
    """Attack / sustain / release envelope."""
    return curve([(0.0, 0.0), (attack, 1.0), (max(attack, dur - release), 1.0), (dur, 0.0)], dur)


def fade(x, fin=0.0, fout=0.0):
    x = list(x)
    a = ns(fin)
    for i in range(min(a, len(x))):
        x[i] *= i / a
    b = ns(fout)
    n = len(x)
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


# ---------------------------------------------------------------- sources


def _blep(t, dt):
    if dt <= 0.0:
        return 0.0
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(kind, f, dur=None, phase=0.0, duty=0.5):
    """Band-limited (PolyBLEP) oscillator; f is a frequency or a per-sample list."""
    if isinstance(f, list):
        fr = f
    else:
        fr = [float(f)] * ns(dur)
    n = len(fr)
    out = [0.0] * n
    ph = phase % 1.0
    sin = math.sin
    for i in range(n):
        dt = fr[i] / SR
        if kind == "sine":
            v = sin(TWO_PI * ph)
        elif kind == "saw":
            v = 2.0 * ph - 1.0 - _blep(ph, dt)
        elif kind == "square":
            v = (1.0 if ph < duty else -1.0) + _blep(ph, dt) - _blep((ph - duty) % 1.0, dt)
        elif kind == "tri":
            v = 4.0 * abs(ph - 0.5) - 1.0
        else:
            raise ValueError(kind)
        out[i] = v
        ph += dt
        ph -= math.floor(ph)
    return out


def white(dur, rng):
    u = rng.uniform
    return [u(-1.0, 1.0) for _ in range(ns(dur))]


def brown(dur, rng, leak=0.997):
    out = []
    v = 0.0
    u = rng.uniform
    for _ in range(ns(dur)):
        v = v * leak + u(-1.0, 1.0) * 0.05
        out.append(v)
    return norm_peak(out)


def vibrato(f, dur, rate, depth, delay=0.0):
    """Per-sample frequency list f * (1 + depth * sin) with the vibrato fading in after `delay`."""
    n = ns(dur)
    fr = f if isinstance(f, list) else [f] * n
    out = []
    for i in range(len(fr)):
        t = i / SR
        d = depth * min(1.0, max(0.0, (t - delay) / 0.15)) if delay > 0 else depth
        out.append(fr[i] * (1.0 + d * math.sin(TWO_PI * rate * t)))
    return out


def jitter(f, rng, amount, rate=30.0):
    """Random slow wobble of a frequency list (smoothed noise)."""
    out = []
    v = 0.0
    target = 0.0
    every = max(1, int(SR / rate))
    for i, fv in enumerate(f):
        if i % every == 0:
            target = rng.uniform(-amount, amount)
        v += (target - v) * 0.002
        out.append(fv * (1.0 + v))
    return out


# ---------------------------------------------------------------- filters


def _coeffs(kind, fc, q, gain_db):
    fc = min(max(fc, 10.0), SR * 0.45)
    w0 = TWO_PI * fc / SR
    cw = math.cos(w0)
    alpha = math.sin(w0) / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "bp":
        b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "peak":
        a = 10 ** (gain_db / 40.0)
        b0, b1, b2 = 1 + alpha * a, -2 * cw, 1 - alpha * a
        a0, a1, a2 = 1 + alpha / a, -2 * cw, 1 - alpha / a
    else:
        raise ValueError(kind)
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(x, kind, fc, q=0.7071, gain_db=0.0, step=16):
    """RBJ biquad; fc may be a per-sample list (coefficients refreshed every `step` samples)."""
    n = len(x)
    y = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    varying = isinstance(fc, list)
    b0, b1, b2, a1, a2 = _coeffs(kind, fc[0] if varying else fc, q, gain_db)
    for i in range(n):
        if varying and i % step == 0:
            b0, b1, b2, a1, a2 = _coeffs(kind, fc[min(i, len(fc) - 1)], q, gain_db)
        xi = x[i]
        yi = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2 = x1
        x1 = xi
        y2 = y1
        y1 = yi
        y[i] = yi
    return y


def lp(x, fc, q=0.7071):
    return biquad(x, "lp", fc, q)


def hp(x, fc, q=0.7071):
    return biquad(x, "hp", fc, q)


def bp(x, fc, q=1.0):
    return biquad(x, "bp", fc, q)


def eq(x, fc, gain_db, q=1.0):
    return biquad(x, "peak", fc, q, gain_db)


def modes(exc, freqs, taus, amps):
    """Bank of two-pole resonators (struck objects: bells, metal, wood)."""
    out = [0.0] * len(exc)
    for f, tau, a in zip(freqs, taus, amps):
        w = TWO_PI * f / SR
        r = math.exp(-1.0 / (tau * SR))
        c1 = 2.0 * r * math.cos(w)
        c2 = -r * r
        g = a * math.sin(w)
        y1 = y2 = 0.0
        for i, xi in enumerate(exc):
            y = c1 * y1 + c2 * y2 + g * xi
            out[i] += y
            y2 = y1
            y1 = y
    return out


def sat(x, drive):
    """tanh saturation of a signal normalised to peak 1."""
    x = norm_peak(x)
    k = math.tanh(drive)
    th = math.tanh
    return [th(drive * v) / k for v in x]


def dc_block(x, fc=20.0):
    r = math.exp(-TWO_PI * fc / SR)
    out = [0.0] * len(x)
    px = py = 0.0
    for i, v in enumerate(x):
        py = v - px + r * py
        px = v
        out[i] = py
    return out


def reverb(x, room=0.8, damp=0.35, wet=0.25, tail=0.6, pre=0.01):
    """Small mono Schroeder/Freeverb-style room."""
    src = list(x) + zeros(tail)
    n = len(src)
    d0 = ns(pre)
    inp = [0.0] * d0 + src[: n - d0]
    acc = [0.0] * n
    for d in (1116, 1188, 1277, 1356, 1422, 1491):
        buf = [0.0] * d
        idx = 0
        f = 0.0
        for i in range(n):
            o = buf[idx]
            f = o * (1.0 - damp) + f * damp
            buf[idx] = inp[i] * 0.02 + f * room
            idx += 1
            if idx == d:
                idx = 0
            acc[i] += o
    for d in (556, 441, 341, 225):
        buf = [0.0] * d
        idx = 0
        for i in range(n):
            b = buf[idx]
            v = acc[i]
            acc[i] = b - v
            buf[idx] = v + b * 0.5
            idx += 1
            if idx == d:
                idx = 0
    return [src[i] + wet * 3.0 * acc[i] for i in range(n)]


def echo(x, delay, gain, fc=2500.0):
    return mix(list(x), lp(x, fc), delay, gain)


# ---------------------------------------------------------------- levels


def limit(x, ceiling=CEILING, look=0.002, release=0.06):
    """Look-ahead peak limiter: never lets |x| exceed the ceiling."""
    n = len(x)
    w = max(1, ns(look))
    req = [min(1.0, ceiling / abs(v)) if v != 0.0 else 1.0 for v in x]
    # minimum of the required gain over [i - w, i + w]
    g1 = [1.0] * n
    dq = deque()
    for j in range(n + w):
        if j < n:
            while dq and req[dq[-1]] >= req[j]:
                dq.pop()
            dq.append(j)
        i = j - w
        if i >= 0:
            while dq[0] < i - w:
                dq.popleft()
            g1[i] = req[dq[0]]
    # box smoothing over +-w/2 keeps every gain at or below what its sample needs
    h = max(1, w // 2)
    pre = [0.0]
    for v in g1:
        pre.append(pre[-1] + v)
    g2 = [0.0] * n
    for i in range(n):
        a = max(0, i - h)
        b = min(n, i + h + 1)
        g2[i] = (pre[b] - pre[a]) / (b - a)
    rel = math.exp(-1.0 / (release * SR))
    out = [0.0] * n
    g = 1.0
    for i in range(n):
        g = min(g2[i], g * rel + (1.0 - rel) * g2[i])
        out[i] = x[i] * g
    return out


def trim_end(x, floor_db=-70.0):
    th = undb(floor_db) * peak(x)
    end = len(x)
    while end > 0 and abs(x[end - 1]) < th:
        end -= 1
    return x[:end]


def trim_start(x, floor_db=-50.0):
    th = undb(floor_db) * peak(x)
    start = 0
    while start < len(x) and abs(x[start]) < th:
        start += 1
    return x[max(0, start - ns(0.005)) :]


def finish(x, kind, level_db=None):
    """Levels a sound, fades its end and appends the trailing silence."""
    x = dc_block(x)
    x = trim_end(x)
    x = fade(x, 0.0, 0.012)
    if level_db is None:
        level_db = TICKER_RMS_DB if kind == "ticker" else LOUD_RMS_DB
    target = undb(level_db)
    squeeze = db(peak(x) * target / rms(x) / CEILING)  # how hard the limiter has to work
    for _ in range(12):
        r = rms(x)
        x = limit(scale(x, target / r))
    x = [max(-CEILING, min(CEILING, v)) for v in x]
    return x + zeros(TAIL_SILENCE), max(0.0, squeeze)


# ---------------------------------------------------------------- speech


def speak(text, voice, pitch=50, speed=175, amp=100, sox_effects=()):
    """espeak-ng speech, resampled to 44.1 kHz float samples with sox."""
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "voice.wav")
        subprocess.run(
            ["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-a", str(amp), "-w", path, text],
            check=True,
        )
        raw = subprocess.run(
            ["sox", "-R", "-D", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-r", str(SR),
             "-", *sox_effects, "rate", "-v", str(SR)],
            check=True,
            stdout=subprocess.PIPE,
        ).stdout
    a = array.array("f")
    a.frombytes(raw)
    if sys.byteorder == "big":
        a.byteswap()
    return fade(trim_end(trim_start(list(a)), -55.0), 0.004, 0.008)


# ---------------------------------------------------------------- building blocks


def tick(rng, pitch=1.0):
    """One escapement tick: a short noise burst ringing a few small metal modes."""
    exc = mul(white(0.0025, rng), expdecay(0.0025, 0.0006, 0.0001)) + zeros(0.16)
    body = modes(exc, [1150 * pitch, 2350 * pitch, 3780 * pitch, 5650 * pitch],
                 [0.018, 0.011, 0.008, 0.005], [0.35, 1.0, 0.7, 0.45])
    click = hp(exc, 2500)
    t = add(body, scale(click, 0.6))
    # the pallet lets go a moment later: a weaker second click
    return mix(t, scale(t, 0.35), 0.011)


def thump(f0, f1, dur, tau, attack=0.003):
    f = curve([(0.0, f0), (dur * 0.5, f1), (dur, f1)], dur, "exp")
    return mul(osc("sine", f), expdecay(dur, tau, attack))


def shot(rng, size=1.0, bright=1.0):
    """A gunshot: supersonic crack, muzzle blast, low thump and a short tail."""
    dur = 0.45 * size
    crack = hp(mul(white(0.004, rng), expdecay(0.004, 0.0008, 0.0001)), 2000)
    blast_env = expdecay(dur, 0.022 * size, 0.0004)
    blast = lp(mul(white(dur, rng), blast_env), curve([(0.0, 6000 * bright), (0.06, 900), (dur, 500)], dur, "exp"))
    low = thump(110, 48, dur, 0.045 * size, 0.001)
    tail = lp(mul(white(dur, rng), expdecay(dur, 0.11 * size, 0.004)), 1300)
    s = add(scale(crack, 0.8), scale(norm_peak(blast), 1.0), scale(low, 0.8), scale(norm_peak(tail), 0.2))
    return sat(s, 2.2)


def boom(rng, dur, size=1.0):
    """An explosion's body: a noise burst whose brightness falls, with a low rumble."""
    burst = lp(mul(white(dur, rng), expdecay(dur, 0.22 * size, 0.003)),
               curve([(0.0, 7000), (0.05, 2500), (0.4, 500), (dur, 200)], dur, "exp"), 0.8)
    rumble = lp(lp(mul(brown(dur, rng, 0.999), expdecay(dur, 0.45 * size, 0.02)), 140), 140)
    low = thump(75, 32, dur, 0.2 * size, 0.004)
    s = add(scale(norm_peak(burst), 1.0), scale(norm_peak(rumble), 0.9), scale(low, 0.8))
    return fade(sat(s, 2.5), 0.0, dur * 0.4)


def bell_ring(rng, dur, base, strike_rate, ratios, taus, amps, on_spans, two_bells=None):
    """A clapper striking one bell (or alternately two) at a steady rate during the on spans."""
    exc_a = zeros(dur)
    exc_b = zeros(dur)
    k = 0
    for (t0, t1) in on_spans:
        t = t0
        while t < t1:
            i = ns(t)
            strength = rng.uniform(0.8, 1.0)
            target = exc_a if (two_bells is None or k % 2 == 0) else exc_b
            for j in range(ns(0.0008)):
                if i + j < len(target):
                    target[i + j] += strength * (1.0 - j / ns(0.0008)) * rng.uniform(0.5, 1.0)
            k += 1
            t += 1.0 / strike_rate * rng.uniform(0.97, 1.03)
    out = modes(exc_a, [base * r for r in ratios], taus, amps)
    if two_bells is not None:
        out = add(out, modes(exc_b, [two_bells * r for r in ratios], taus, amps))
    clatter = hp(add(exc_a, exc_b), 3000)
    return add(norm_peak(out), scale(norm_peak(clatter), 0.08))


def phone(rng, dur, scale_f=1.0, rate=25.0, spans=((0.0, 0.4), (0.6, 1.0))):
    return fade(bell_ring(rng, dur, 1320 * scale_f, rate, [1.0, 2.76, 5.40, 8.9], [0.25, 0.12, 0.06, 0.03],
                     [1.0, 0.55, 0.3, 0.12], spans, two_bells=1560 * scale_f), 0.0, dur - spans[-1][1])


def horn_tone(f, dur, rng, scoop=0.06, attack=0.04, release=0.08, duty=0.45):
    """A reedy horn voice: saw plus pulse, with the pitch settling as the air pressure builds."""
    fr = curve([(0.0, f * (1 - scoop)), (0.09, f), (dur, f)], dur, "exp")
    fr = jitter(fr, rng, 0.004)
    s = add(osc("saw", fr), scale(osc("square", fr, duty=duty), 0.6))
    return mul(s, ar(dur, attack, release))


def brass(f, dur, rng):
    """A brass note: detuned saws through a filter that opens with the attack."""
    n = ns(dur)
    s = [0.0] * n
    for cents in (-5.0, 0.0, 6.0):
        fr = curve([(0.0, f * 0.97), (0.035, f), (dur, f)], dur, "exp")
        fr = vibrato([v * 2 ** (cents / 1200) for v in fr], dur, 5.3, 0.004, delay=0.18)
        s = add(s, osc("saw", fr, phase=rng.random()))
    bright = curve([(0.0, 0.0), (0.03, 1.0), (0.12, 0.65), (dur, 0.55)], dur)
    s = lp(s, [f * (1.2 + 7.0 * b) for b in bright], 1.1)
    return mul(s, ar(dur, 0.02, 0.06))


def formants(src, bands):
    """Parallel band-pass formant filters: bands is [(freq, q, gain), ...]."""
    out = [0.0] * len(src)
    for f, q, g in bands:
        out = add(out, scale(bp(src, f, q), g))
    return out


# ---------------------------------------------------------------- the sounds


def clock_tick(rng):
    return zeros(0.004) + tick(rng)


def clock_tick_fast(rng):
    out = zeros(0.004)
    for k, t in enumerate((0.0, 0.1, 0.2)):
        mix(out, tick(rng, 1.0 if k % 2 == 0 else 0.82), 0.004 + t)
    return out


def heart_beat(rng):
    def beat(f0, f1, tau, amp):
        dur = 0.15
        tone = thump(f0, f1, dur, tau, 0.008)
        thud = lp(bp(mul(white(dur, rng), expdecay(dur, tau * 0.6, 0.004)), 160, 0.9), 300)
        return fade(scale(add(tone, scale(norm_peak(thud), 0.35)), amp), 0.0, 0.05)
    out = zeros(0.005)
    mix(out, beat(78, 46, 0.04, 1.0), 0.005)
    mix(out, beat(95, 58, 0.03, 0.8), 0.175)
    return sat(lp(out, 600), 2.0)


def heart_monitor_beep(rng):
    out = []
    for t in (0.0, 0.75):
        b = add(osc("sine", 980, 0.14), scale(osc("sine", 1960, 0.14), 0.12), scale(osc("sine", 2940, 0.14), 0.05))
        mix(out, mul(b, ar(0.14, 0.004, 0.02)), t)
    return out


def hurry_up(rng):
    v = speak("Hurry up!", "en-us+m3", pitch=62, speed=205, amp=150)
    v = eq(hp(v, 110), 2800, 4.0, 0.8)
    v = sat(v, 1.6)
    out = list(v)
    mix(out, scale(v, 1.0), len(v) / SR + 0.08)  # said twice, more urgently
    return reverb(out, room=0.6, damp=0.5, wet=0.12, tail=0.12)


def aooga_horn(rng):
    def blast():
        dur = 0.78
        fr = curve([(0.0, 95), (0.07, 110), (0.42, 330), (0.62, 320), (0.78, 265)], dur, "smooth")
        fr = jitter(fr, rng, 0.006)
        src = add(osc("square", fr, duty=0.3), scale(osc("saw", fr), 0.7))
        s = eq(eq(eq(src, 520, 8.0, 2.0), 1250, 10.0, 3.0), 2600, 6.0, 2.5)
        s = lp(s, 4500)
        s = sat(s, 3.0)
        return mul(s, ar(dur, 0.03, 0.07))
    out = blast()
    mix(out, blast(), 0.92)
    return reverb(out, room=0.5, damp=0.5, wet=0.1, tail=0.15)


def buzzer(rng):
    dur = 1.05
    s = add(osc("square", 118, dur), osc("square", 121.5, dur, phase=0.3), scale(osc("saw", 236, dur), 0.4))
    s = lp(eq(s, 1500, 6.0, 1.5), 5000)
    s = sat(s, 2.5)
    return mul(s, ar(dur, 0.005, 0.03))


def crowd_doh(rng):
    voices = [
        ("en-us+m1", 40, 120), ("en-us+m2", 28, 110), ("en+m3", 50, 130), ("en-us+m4", 35, 105),
        ("en-gb+m5", 45, 125), ("en-us+m6", 24, 100), ("en+m7", 55, 135), ("en-us+f1", 60, 120),
        ("en-us+f2", 50, 115), ("en+f3", 66, 125), ("en-us+f4", 55, 110), ("en-gb+f5", 45, 130),
    ]
    out = zeros(1.2)
    for voice, pitch, speed in voices:
        stretch = rng.uniform(0.93, 1.07)
        v = speak("Doh!", voice, pitch=pitch, speed=speed, amp=120, sox_effects=("speed", "%.3f" % stretch))
        v = norm_peak(hp(v, 100))
        mix(out, v, rng.uniform(0.0, 0.14), rng.uniform(0.55, 1.0))
    murmur = mul(bp(white(1.2, rng), 700, 0.7), curve([(0, 0), (0.1, 1), (0.7, 0.6), (1.2, 0)], 1.2))
    out = mix(out, norm_peak(murmur), 0.0, 0.06)
    return reverb(out, room=0.7, damp=0.45, wet=0.2, tail=0.3)


def dog_bark(rng):
    def bark(length, f_peak):
        dur = length
        fr = curve([(0.0, f_peak * 0.68), (0.03, f_peak), (dur, f_peak * 0.58)], dur)
        fr = jitter(fr, rng, 0.03, 60)
        src = add(osc("saw", fr), scale(osc("square", [v / 2 for v in fr], duty=0.2), 0.35))
        src = add(src, scale(white(dur, rng), 0.45))
        s = formants(src, [(750, 3.0, 1.0), (1500, 4.0, 0.7), (2800, 5.0, 0.35)])
        s = add(s, scale(lp(src, 500), 0.3))
        env = curve([(0.0, 0.0), (0.006, 1.0), (0.04, 0.9), (dur, 0.0)], dur)
        return mul(lp(sat(s, 2.5), 7000), env)
    out = bark(0.17, 560)
    mix(out, bark(0.15, 600), 0.3)
    mix(out, scale(bark(0.19, 520), 0.9), 0.72)
    return reverb(out, room=0.55, damp=0.5, wet=0.12, tail=0.15)


def explode(rng):
    out = boom(rng, 1.3, 0.9)
    return reverb(out, room=0.6, damp=0.6, wet=0.12, tail=0.1)


def explosion(rng):
    dur = 2.4
    out = zeros(0.01)
    crack = hp(mul(white(0.01, rng), expdecay(0.01, 0.002, 0.0002)), 1200)
    mix(out, scale(crack, 0.9), 0.0)
    mix(out, boom(rng, dur, 1.8), 0.002)
    # rolling rumble with debris falling back
    roll = lp(brown(dur, rng, 0.9995), 110)
    wob = curve([(0, 0.4), (0.3, 1.0), (0.6, 0.7), (0.9, 1.0), (1.3, 0.6), (1.7, 0.5), (dur, 0.0)], dur, "smooth")
    mix(out, fade(mul(norm_peak(roll), wob), 0.0, 0.5), 0.05, 0.5)
    t = 0.15
    while t < 1.6:
        d = rng.uniform(0.002, 0.006)
        c = bp(mul(white(d, rng), expdecay(d, d / 3)), rng.uniform(1500, 5000), 1.5)
        mix(out, norm_peak(c), t, 0.12 * (1.6 - t))
        t += rng.expovariate(25.0)
    return reverb(out, room=0.82, damp=0.55, wet=0.2, tail=0.2)


def fanfare(rng):
    def hz(m):
        return 440.0 * 2 ** ((m - 69) / 12.0)
    out = []
    for k, m in enumerate((55, 60, 64, 67)):  # G3 C4 E4 G4
        mix(out, brass(hz(m), 0.15, rng), 0.17 * k, 0.8)
    for m, g in ((48, 0.5), (60, 0.7), (64, 0.65), (67, 0.7), (72, 1.0)):  # C major, topped by C5
        mix(out, brass(hz(m), 0.95, rng), 0.68, g)
    return reverb(out, room=0.78, damp=0.4, wet=0.18, tail=0.45)


def fart(rng):
    dur = 0.95
    fr = curve([(0.0, 70), (0.06, 115), (0.45, 88), (0.8, 62), (dur, 48)], dur)
    out = [0.0] * ns(dur)
    t = 0.0
    # an irregular train of short pulses: the flutter of the sphincter
    while t < dur - 0.02:
        f = fr[min(ns(t), len(fr) - 1)]
        period = 1.0 / f * (1.0 + rng.gauss(0.0, 0.09))
        width = period * rng.uniform(0.15, 0.3)
        amp = rng.uniform(0.55, 1.0)
        if t > 0.75 and rng.random() < 0.3:
            amp *= 0.2  # sputtering end
        i0 = ns(t)
        w = max(2, ns(width))
        for j in range(w):
            if i0 + j < len(out):
                out[i0 + j] += amp * math.sin(math.pi * j / w) ** 2
        t += period
    breath = lp(white(dur, rng), 900)
    s = add(out, scale(norm_peak(breath), 0.12))
    s = eq(lp(s, 900, 2.0), 230, 6.0, 1.5)
    s = sat(s, 2.0)
    return mul(s, curve([(0, 0), (0.02, 1), (0.5, 0.9), (0.85, 0.6), (dur, 0)], dur))


def firetruck_siren(rng):
    dur = 2.65
    fr = curve([(0.0, 420), (0.85, 1280), (1.05, 1300), (1.85, 600), (2.45, 1180), (dur, 760)], dur, "smooth")
    fr = jitter(fr, rng, 0.004)
    s = add(osc("sine", fr), scale(osc("sine", [2 * v for v in fr]), 0.3),
            scale(lp(osc("square", fr), 3000), 0.25))
    loud = [0.55 + 0.45 * min(1.0, (v - 400) / 800) for v in fr]
    s = mul(s, loud)
    s = mul(s, ar(dur, 0.15, 0.25))
    return reverb(s, room=0.6, damp=0.5, wet=0.12, tail=0.05)


def foghorn(rng):
    dur = 2.3
    fr = curve([(0.0, 82), (0.12, 88), (1.8, 88), (dur, 62)], dur, "smooth")
    fr = jitter(fr, rng, 0.004)
    src = add(osc("saw", fr), scale(osc("square", fr, duty=0.4), 0.5))
    s = eq(lp(src, 700, 1.2), 300, 6.0, 1.2)
    breath = mul(bp(white(dur, rng), 400, 0.8), [0.5 + 0.5 * math.sin(TWO_PI * v * i / SR) for i, v in enumerate(fr)])
    s = add(norm_peak(s), scale(norm_peak(breath), 0.12))
    s = sat(s, 1.8)
    s = mul(s, ar(dur, 0.14, 0.3))
    return reverb(s, room=0.85, damp=0.5, wet=0.22, tail=0.4)


def hit_hard(rng):
    dur = 0.5
    low = thump(120, 42, dur, 0.09, 0.001)
    body = bp(mul(white(dur, rng), expdecay(dur, 0.035, 0.001)), 320, 1.0)
    smack = hp(mul(white(dur, rng), expdecay(dur, 0.007, 0.0003)), 1500)
    s = add(scale(low, 1.0), scale(norm_peak(body), 0.7), scale(norm_peak(smack), 0.5))
    s = sat(s, 3.0)
    return reverb(s, room=0.45, damp=0.6, wet=0.12, tail=0.2)


def m16(rng):
    out = []
    for burst in (0.0, 0.5):
        for k in range(3):
            mix(out, shot(rng, 0.9, 1.1), burst + 0.075 * k + rng.uniform(0, 0.004))
    return echo(reverb(out, room=0.55, damp=0.5, wet=0.1, tail=0.2), 0.16, 0.22)


def machine_gun(rng):
    out = []
    for k in range(16):
        mix(out, scale(shot(rng, rng.uniform(1.0, 1.15), 0.8), rng.uniform(0.85, 1.0)), 0.085 * k + rng.uniform(0, 0.006))
    return echo(reverb(out, room=0.6, damp=0.55, wet=0.1, tail=0.25), 0.19, 0.2)


def missile(rng):
    fly = 1.35
    centre = curve([(0.0, 350), (1.05, 2600), (fly, 900)], fly, "exp")
    whoosh = bp(white(fly, rng), centre, 3.0)
    whine = scale(osc("sine", [0.5 * v for v in centre]), 0.15)
    env = curve([(0.0, 0.0), (0.9, 0.7), (1.1, 1.0), (fly, 0.85)], fly)
    out = mul(add(norm_peak(whoosh), whine), env)
    mix(out, scale(boom(rng, 1.15, 0.9), 1.6), fly)
    return reverb(out, room=0.6, damp=0.55, wet=0.1, tail=0.05)


def phone_ring(rng):
    return phone(rng, 1.35)


def phones_ring(rng):
    out = []
    setups = [(1.0, 25.0, 0.0, 1.0), (0.82, 21.0, 0.17, 0.85), (1.19, 28.0, 0.36, 0.75), (1.41, 19.0, 0.55, 0.6)]
    for f, rate, at, g in setups:
        mix(out, phone(rng, 1.35, f, rate), at, g)
    return out


def school_bell(rng):
    dur = 2.55
    s = bell_ring(rng, dur, 940, 18.0, [1.0, 2.32, 4.25, 6.63, 9.38], [0.7, 0.35, 0.22, 0.13, 0.08],
                  [1.0, 0.6, 0.35, 0.2, 0.1], [(0.0, 2.05)])
    rattle = mul(hp(white(dur, rng), 4000), [max(0.0, math.sin(TWO_PI * 18.0 * i / SR)) ** 8 * (i < ns(2.05))
                                             for i in range(ns(dur))])
    return fade(add(s, scale(rattle, 0.05)), 0.0, 0.45)


def scream_shut_up(rng):
    a = speak("Shut up!", "en-us+m3", pitch=92, speed=150, amp=100)
    b = speak("Shut up!", "en-us+m3", pitch=92, speed=150, amp=100, sox_effects=("pitch", "45"))
    v = mix(list(a), b, 0.012, 0.8)
    v = eq(eq(hp(v, 180), 2600, 7.0, 0.9), 900, 3.0, 1.0)
    v = sat(v, 4.0)
    return reverb(v, room=0.6, damp=0.5, wet=0.15, tail=0.2)


def scream(rng):
    dur = 1.45
    fr = curve([(0.0, 420), (0.13, 980), (0.5, 1040), (1.1, 930), (dur, 560)], dur, "smooth")
    fr = vibrato(fr, dur, 6.5, 0.035, delay=0.15)
    fr = jitter(fr, rng, 0.015, 80)
    src = add(osc("saw", fr), scale(osc("square", [v / 2 for v in fr], duty=0.15), 0.2))
    src = add(src, scale(white(dur, rng), 0.12))
    s = formants(src, [(1050, 6.0, 1.0), (1550, 8.0, 0.7), (3000, 9.0, 0.45), (4200, 10.0, 0.2)])
    s = sat(s, 2.2)
    s = mul(s, curve([(0, 0), (0.05, 0.8), (0.2, 1.0), (1.1, 0.9), (dur, 0)], dur))
    return reverb(s, room=0.65, damp=0.45, wet=0.15, tail=0.2)


def shotgun_reload(rng):
    def clack(fset, amp, thud=True):
        # bolt, carrier and lock strike within a few milliseconds of each other
        hit = mul(white(0.003, rng), expdecay(0.003, 0.0008, 0.0001))
        exc = zeros(0.09)
        for at, g in ((0.0, 1.0), (rng.uniform(0.004, 0.007), 0.6), (rng.uniform(0.011, 0.016), 0.45)):
            mix(exc, hit, at, g)
        s = modes(exc, fset, [0.02, 0.014, 0.01, 0.007][: len(fset)], [1.0, 0.8, 0.6, 0.4][: len(fset)])
        s = add(norm_peak(s), scale(norm_peak(hp(exc, 3000)), 0.5))
        if thud:
            s = add(s, scale(thump(260, 150, 0.073, 0.015, 0.0005), 0.6))
        return scale(s, amp)

    def slide(d):
        n = bp(white(d, rng), 2800, 2.0)
        return scale(mul(norm_peak(n), curve([(0, 0), (d * 0.3, 1), (d, 0.2)], d)), 0.1)

    out = zeros(0.005)
    mix(out, clack([2100, 3500, 5300], 0.45, False), 0.005)
    mix(out, slide(0.09), 0.02)
    mix(out, clack([1800, 2900, 4700, 6600], 1.0), 0.11)
    mix(out, slide(0.08), 0.33)
    mix(out, clack([1600, 2600, 4300, 6100], 1.0), 0.41)
    mix(out, clack([2400, 3900, 5900], 0.4, False), 0.428)
    return reverb(out, room=0.35, damp=0.6, wet=0.05, tail=0.15)


def shotgun(rng):
    s = shot(rng, 2.6, 0.9)
    return echo(reverb(s, room=0.75, damp=0.5, wet=0.16, tail=0.35), 0.22, 0.25, 1500)


def thunder(rng):
    dur = 2.55
    crack = [0.0] * ns(0.4)
    t = 0.0
    while t < 0.38:
        i = ns(t)
        a = rng.uniform(0.3, 1.0) * (1.0 - t / 0.4)
        for j in range(ns(0.0006)):
            if i + j < len(crack):
                crack[i + j] += a * rng.choice((-1.0, 1.0))
        t += rng.expovariate(900.0 * (1.0 - t / 0.4) + 40.0)
    crack = hp(crack, 400)
    bang = lp(mul(white(0.5, rng), expdecay(0.5, 0.09, 0.002)), 3000)
    rumble = lp(lp(brown(dur, rng, 0.9995), 170), 170)
    roll = [0.0] * ns(dur)
    phases = [rng.random() for _ in range(3)]
    for i in range(len(roll)):
        tt = i / SR
        m = 0.6 + 0.25 * math.sin(TWO_PI * (0.7 * tt + phases[0])) + 0.15 * math.sin(TWO_PI * (1.9 * tt + phases[1])) \
            + 0.1 * math.sin(TWO_PI * (3.3 * tt + phases[2]))
        env = min(1.0, tt / 0.2) * math.exp(-max(0.0, tt - 0.3) / 0.9)
        roll[i] = m * env
    out = zeros(0.01)
    mix(out, norm_peak(crack), 0.0, 0.45)
    mix(out, norm_peak(bang), 0.0, 0.4)
    mix(out, fade(mul(norm_peak(rumble), roll), 0.0, 0.8), 0.05, 1.0)
    out = sat(out, 1.6)
    return reverb(out, room=0.85, damp=0.6, wet=0.18, tail=0.1)


def truck_horn(rng):
    dur = 1.4
    s = [0.0] * ns(dur)
    for f in (147.0, 185.0, 220.0):  # a D major chord, as multi-trumpet air horns sound
        s = add(s, horn_tone(f, dur, rng, scoop=0.07))
    s = eq(eq(lp(s, 4000), 800, 6.0, 1.2), 1600, 4.0, 1.5)
    s = sat(s, 3.0)
    hiss = mul(hp(white(dur, rng), 3000), curve([(0, 0.6), (0.1, 0.1), (dur - 0.1, 0.1), (dur, 0.5)], dur))
    s = add(s, scale(hiss, 0.05))
    return reverb(s, room=0.6, damp=0.5, wet=0.12, tail=0.25)


def tugboat_horn(rng):
    def blast(d):
        s = add(horn_tone(98.0, d, rng, 0.05, 0.09, 0.16), scale(horn_tone(123.0, d, rng, 0.05, 0.09, 0.16), 0.8))
        s = eq(lp(s, 900, 1.0), 400, 5.0, 1.0)
        return sat(s, 2.0)
    out = blast(0.85)
    mix(out, blast(1.05), 1.1)
    return reverb(out, room=0.85, damp=0.45, wet=0.22, tail=0.35)


def vw_horn(rng):
    def beep(d):
        fr = curve([(0.0, 440), (0.03, 425), (d, 420)], d, "exp")
        s = add(osc("square", fr, duty=0.35), scale(osc("saw", fr), 0.5))
        s = eq(eq(hp(s, 250), 1600, 8.0, 2.0), 2800, 5.0, 2.5)
        s = sat(lp(s, 5000), 2.0)
        return mul(s, ar(d, 0.008, 0.02))
    out = beep(0.2)
    mix(out, beep(0.24), 0.32)
    return reverb(out, room=0.4, damp=0.5, wet=0.06, tail=0.06)


def warning(rng):
    out = []
    for k in range(4):
        d = 0.26
        fr = curve([(0.0, 420), (0.06, 440), (d, 452)], d, "exp")
        s = add(osc("square", fr), scale(osc("square", [v * 1.414 for v in fr]), 0.8),
                scale(osc("square", [v * 0.5 for v in fr]), 0.5))
        s = sat(lp(eq(s, 1200, 5.0, 1.2), 4500), 2.5)
        mix(out, mul(s, ar(d, 0.006, 0.02)), 0.37 * k)
    return reverb(out, room=0.5, damp=0.5, wet=0.08, tail=0.08)


# name -> (generator, kind[, RMS level in dB over the audible part])
SOUNDS = {
    "Clock Tick": (clock_tick, "ticker"),
    "Clock Tick Fast": (clock_tick_fast, "ticker"),
    "Heart Beat": (heart_beat, "ticker", -20.0),  # low thuds need more level to be heard
    "Heart Monitor Beep": (heart_monitor_beep, "warning"),
    "Hurry Up": (hurry_up, "warning"),
    "Aooga Horn": (aooga_horn, "buzzer"),
    "Buzzer": (buzzer, "buzzer"),
    "Crowd Doh": (crowd_doh, "buzzer"),
    "Dog Bark": (dog_bark, "buzzer"),
    "Explode": (explode, "buzzer"),
    "Explosion": (explosion, "buzzer"),
    "Fanfare": (fanfare, "buzzer"),
    "Fart": (fart, "buzzer"),
    "Firetruck Siren": (firetruck_siren, "buzzer"),
    "Foghorn": (foghorn, "buzzer"),
    "Hit Hard": (hit_hard, "buzzer"),
    "M16": (m16, "buzzer"),
    "Machine Gun": (machine_gun, "buzzer"),
    "Missile": (missile, "buzzer"),
    "Phone Ring": (phone_ring, "buzzer"),
    "Phones Ring": (phones_ring, "buzzer"),
    "School Bell": (school_bell, "buzzer"),
    "Scream Shut Up": (scream_shut_up, "buzzer"),
    "Scream": (scream, "buzzer"),
    "Shotgun reload": (shotgun_reload, "buzzer", -18.0),  # a few clicks: squeezing them louder spoils them
    "Shotgun": (shotgun, "buzzer"),
    "Thunder": (thunder, "buzzer"),
    "Truck Horn": (truck_horn, "buzzer"),
    "Tugboat Horn": (tugboat_horn, "buzzer"),
    "VW Horn": (vw_horn, "buzzer"),
    "Warning": (warning, "buzzer"),
}


def write_wav(path, x):
    """Writes plain PCM (format tag 1), 16-bit, mono, 44.1 kHz."""
    data = array.array("h", (max(-32767, min(32767, int(round(v * 32767.0)))) for v in x))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    outdir = argv[1]
    names = argv[2:] or list(SOUNDS)
    for name in names:
        gen, kind, *level = SOUNDS[name]
        rng = random.Random(zlib.crc32(name.encode("utf-8")))
        x, squeeze = finish(gen(rng), kind, *level)
        write_wav(os.path.join(outdir, name + ".wav"), x)
        audible = len(x) - ns(TAIL_SILENCE)
        print("%-20s %-8s %5.2f s  audible %5.2f s  rms %6.1f dB  peak %5.1f dB  limited %4.1f dB"
              % (name, kind, len(x) / SR, audible / SR, db(rms(x[:audible])), db(peak(x)), squeeze))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
