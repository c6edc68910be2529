#!/usr/bin/env python3
"""Karaoke conversion quality: converts MIDI files with sirvane-kar, plays them headless and
prints per file and as medians: note timing (key-ons against the MIDI note starts), notes played
and dropped, loudness (EBU R128, ffmpeg) against FluidSynth's render with FluidR3_GM, the largest
DC offset of any second, peak and length; and the C4 scan: for a written C4 on each GM program,
the chip's frequency (FM log) and the lowest strong partial (within 15 dB of the loudest).

  python3 bench/kar_quality.py --kar build/tools/sirvane-kar --player build/sirvane \
      --scan --ten-minutes --freedoom SONG.mid ...

Needs python3-numpy, ffmpeg, and for the reference fluidsynth and fluid-soundfont-gm."""
import argparse
import json
import math
import os
import re
import statistics
import struct
import subprocess
import sys
import tempfile
import wave

try:
    import numpy as np
except ImportError:
    sys.exit("kar_quality.py: needs NumPy (Debian package python3-numpy)")

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
OPL_CLOCK = 49716.0
NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def note_midi(program, note=60, channel=0, seconds=1.0):
    """A format-0 file at 120 bpm: a program change and one note held `seconds`."""
    ticks = int(seconds * 2 * 96)
    track = vlq(0) + bytes([0xC0 | channel, program]) + vlq(0) + bytes([0x90 | channel, note, 100])
    track += vlq(ticks) + bytes([0x80 | channel, note, 0]) + vlq(96) + b"\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96) + b"MTrk" + struct.pack(">I", len(track)) + track


def ten_minute_song():
    """A dense ten-minute song of our own: three channels of eighth notes and a drum beat at 120
    beats a minute, 9,600 notes, more than one CMF file holds."""
    events = []  # (pulse, bytes)
    for eighth in range(10 * 60 * 4):
        t = eighth * 48
        for channel, program, base in ((0, 0, 60), (1, 33, 36), (2, 48, 67)):
            note = base + (eighth * (channel + 2)) % 12
            if eighth == 0:
                events.append((t, bytes([0xC0 | channel, program])))
            events.append((t, bytes([0x90 | channel, note, 90])))
            events.append((t + 40, bytes([0x80 | channel, note, 0])))
        events.append((t, bytes([0x99, 36 if eighth % 2 == 0 else 42, 100])))
        events.append((t + 20, bytes([0x89, 36 if eighth % 2 == 0 else 42, 0])))
    events.sort(key=lambda e: e[0])
    track = b""
    last = 0
    for t, b in events:
        track += vlq(t - last) + b
        last = t
    track += vlq(0) + b"\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96) + b"MTrk" + struct.pack(">I", len(track)) + track


def freedoom_songs(work):
    """The MIDI songs (lumps D_*) of Debian's freedoom WAD files, written to `work`."""
    paths = []
    seen = set()
    for wad in ("/usr/share/games/doom/freedoom2.wad", "/usr/share/games/doom/freedoom1.wad"):
        if not os.path.exists(wad):
            continue
        data = open(wad, "rb").read()
        count, directory = struct.unpack_from("<ii", data, 4)
        for i in range(count):
            at, size, name = struct.unpack_from("<ii8s", data, directory + 16 * i)
            name = name.rstrip(b"\0").decode("latin-1")
            lump = data[at:at + size]
            if name.startswith("D_") and lump[:4] == b"MThd" and name not in seen:
                seen.add(name)
                paths.append(os.path.join(work, name + ".mid"))
                open(paths[-1], "wb").write(lump)
    return paths


def read_vlq(data, p):
    """The variable-length number of a MIDI file at data[p]: (value, offset after it)."""
    value = 0
    while True:
        b = data[p]
        p += 1
        value = (value << 7) | (b & 0x7F)
        if b < 0x80:
            return value, p


def read_midi_notes(path):
    """(start seconds, channel, note) of every note-on of a standard MIDI file; RMID unwrapped."""
    data = open(path, "rb").read()
    if data[:4] == b"RIFF" and data[8:12] == b"RMID":
        at = data.find(b"MThd")
        data = data[at:]
    if data[:4] != b"MThd":
        return []
    _, fmt, ntracks, division = struct.unpack(">IHHH", data[4:14])
    pos = 14
    events = []  # (tick, order, kind, value)
    order = 0
    for _ in range(ntracks):
        if data[pos:pos + 4] != b"MTrk":
            break
        length = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        end = pos + 8 + length
        p = pos + 8
        tick = 0
        status = 0
        while p < end:
            delta, p = read_vlq(data, p)
            tick += delta
            b = data[p]
            if b >= 0x80:
                status = b
                p += 1
            if status == 0xFF:
                kind = data[p]
                p += 1
                ln, p = read_vlq(data, p)
                if kind == 0x51:
                    events.append((tick, order, "tempo", int.from_bytes(data[p:p + 3], "big")))
                p += ln
            elif status in (0xF0, 0xF7):
                ln, p = read_vlq(data, p)
                p += ln
            else:
                hi = status & 0xF0
                n = 1 if hi in (0xC0, 0xD0) else 2
                args = data[p:p + n]
                p += n
                if hi == 0x90 and n == 2 and args[1] > 0:
                    events.append((tick, order, "note", (status & 0x0F, args[0])))
            order += 1
        pos = end
    events.sort()
    notes = []
    tempo = 500000
    last_tick = 0
    seconds = 0.0
    for tick, _, kind, value in events:
        seconds += (tick - last_tick) * tempo / 1e6 / division
        last_tick = tick
        if kind == "tempo":
            tempo = value
        else:
            notes.append((seconds, value[0], value[1]))
    return notes


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def convert_and_play(kar, player, midi, work, extra=()):
    show = os.path.join(work, "show")
    subprocess.run(["rm", "-rf", show])
    conv = run([kar, "-o", show, *extra, midi])
    if conv.returncode not in (0, 3):  # 3: made, with losses named on standard error
        return {"status": conv.returncode, "stderr": conv.stderr.strip()}
    wav = os.path.join(work, "out.wav")
    fm = os.path.join(work, "fm.txt")
    tr = os.path.join(work, "tr.txt")
    run([player, "--headless", "--quiet", "--until", "1800", "--wav", wav, "--fm-log", fm, "--transcript", tr,
         os.path.join(show, "main")])
    return {"status": conv.returncode, "summary": conv.stdout, "stderr": conv.stderr, "wav": wav, "fm": fm, "tr": tr}


def key_ons(fm_path):
    """(time, frequency) of every key-on in an FM log: melodic channels, and the rhythm section's
    voices (frequency 0) of register 0xBD."""
    low = {}
    out = []
    last = {}
    for line in open(fm_path):
        t, bank, reg, val = line.split("\t")
        if bank != "0":
            continue
        reg = int(reg, 16)
        val = int(val, 16)
        before = last.get(reg, 0)
        if 0xA0 <= reg <= 0xA8:
            low[reg - 0xA0] = val
        elif 0xB0 <= reg <= 0xB8 and val & 0x20 and not before & 0x20:
            fnum = ((val & 3) << 8) | low.get(reg - 0xB0, 0)
            out.append((float(t), fnum * OPL_CLOCK / (1 << (20 - ((val >> 2) & 7)))))
        elif reg == 0xBD and val & 0x20:
            out.extend((float(t), 0.0) for bit in range(5) if val & (1 << bit) and not before & (1 << bit))
        last[reg] = val
    return out


def read_wav(path):
    """Mono float samples and rate of a 16-bit PCM WAV (plain or extensible header)."""
    data = open(path, "rb").read()
    pos = 12
    channels, rate, samples = 1, 44100, b""
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            channels, rate = struct.unpack("<HI", body[2:8])
        elif cid == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    x = np.frombuffer(samples[:len(samples) // (2 * channels) * 2 * channels], dtype="<i2").astype(np.float64)
    return (x / 32768.0).reshape(-1, channels).mean(axis=1), rate


def note_name(freq):
    if freq <= 0:
        return "-"
    n = int(round(12 * math.log2(freq / 440.0) + 69))
    return f"{NOTE_NAMES[n % 12]}{n // 12 - 1}"


def lowest_strong_partial(samples, rate, start, seconds=0.5):
    """The lowest spectral peak within 15 dB of the loudest, in a window after `start`."""
    a = int((start + 0.05) * rate)
    seg = samples[a:a + int(seconds * rate)]
    if len(seg) < 1024 or not np.any(seg):
        return 0.0
    n = 1 << 16
    spectrum = np.abs(np.fft.rfft(seg * np.hanning(len(seg)), n))
    freqs = np.fft.rfftfreq(n, 1.0 / rate)
    band = (freqs > 25) & (freqs < 8000)
    spectrum = np.where(band, spectrum, 0)
    loudest = spectrum.max()
    if loudest <= 0:
        return 0.0
    strong = loudest * 10 ** (-15 / 20)
    for i in range(1, len(spectrum) - 1):
        if spectrum[i] >= strong and spectrum[i] >= spectrum[i - 1] and spectrum[i] >= spectrum[i + 1]:
            return float(freqs[i])
    return 0.0


def c4_scan(kar, player, work, fluid):
    rows = []
    for program in range(128):
        midi = os.path.join(work, "c4.mid")
        open(midi, "wb").write(note_midi(program))
        r = convert_and_play(kar, player, midi, work)
        if r["status"] not in (0, 3):
            rows.append((program, "-", "-", "-"))
            continue
        ons = key_ons(r["fm"])
        samples, rate = read_wav(r["wav"])
        melodic = [o for o in ons if o[1] > 0]
        ons = melodic
        chip = ons[0][1] if ons else 0.0
        partial = lowest_strong_partial(samples, rate, ons[0][0]) if ons else 0.0
        ref = "-"
        if fluid:
            fw = os.path.join(work, "c4f.wav")
            run(["fluidsynth", "-ni", "-r", "44100", "-F", fw, SOUNDFONT, midi])
            fs, frate = read_wav(fw)
            nz = np.nonzero(np.abs(fs) > 1e-4)[0]
            ref = note_name(lowest_strong_partial(fs, frate, nz[0] / frate if len(nz) else 0))
        rows.append((program, note_name(chip), note_name(partial), ref))
    return rows


def loudness(path):
    r = run(["ffmpeg", "-hide_banner", "-nostats", "-i", path, "-af", "ebur128", "-f", "null", "-"])
    m = re.findall(r"I:\s+(-?[\d.]+) LUFS", r.stderr)
    return float(m[-1]) if m else float("nan")


def dc_offset(samples, rate):
    """The largest mean over any one-second window (stepped by half a second)."""
    worst = 0.0
    step = rate // 2
    for a in range(0, max(1, len(samples) - rate + 1), step):
        worst = max(worst, abs(float(samples[a:a + rate].mean())))
    return worst


def timing_error(midi_notes, ons):
    """Median |key-on - note start| in ms, after aligning the first notes."""
    if not midi_notes or not ons:
        return float("nan")
    times = np.array(sorted(t for t, _ in ons))
    starts = sorted(t for t, _, c in [(s, c, n) for s, c, n in midi_notes])
    offset = times[0] - starts[0]
    errs = []
    for s in starts:
        i = np.searchsorted(times, s + offset)
        best = min(abs(times[j] - s - offset) for j in (i - 1, i) if 0 <= j < len(times))
        errs.append(best)
    return 1000 * statistics.median(errs)


def summary_numbers(text):
    m = re.search(r"notes\s+(\d+) played.*?(\d+) dropped", text)
    return (int(m.group(1)), int(m.group(2))) if m else (None, None)


def song_report(kar, player, midi, work, fluid):
    r = convert_and_play(kar, player, midi, work)
    name = os.path.basename(midi)
    if r["status"] not in (0, 3):
        return {"file": name, "status": r["status"], "error": r["stderr"][-200:]}
    notes = read_midi_notes(midi)
    ons = key_ons(r["fm"])
    samples, rate = read_wav(r["wav"])
    played, dropped = summary_numbers(r["summary"])
    row = {
        "file": name,
        "midi_notes": len(notes),
        "key_ons": len(ons),
        "played": played,
        "dropped": dropped,
        "status": r["status"],
        "warnings": len([l for l in r["stderr"].splitlines() if not re.search(r": (reading|writing) ", l)]),
        "midi_len": round(notes[-1][0], 1) if notes else 0,
        "show_len": round(len(samples) / rate, 1),
        "timing_ms": round(timing_error(notes, ons), 2),
        "lufs": loudness(r["wav"]),
        "dc": round(dc_offset(samples, rate), 4),
        "peak": round(float(np.abs(samples).max()) if len(samples) else 0, 3),
    }
    if fluid:
        fw = os.path.join(work, "fluid.wav")
        run(["fluidsynth", "-ni", "-r", "44100", "-F", fw, SOUNDFONT, midi])
        row["fluid_lufs"] = loudness(fw)
        row["lufs_diff"] = round(row["lufs"] - row["fluid_lufs"], 1)
    return row


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--kar", required=True, help="the sirvane-kar program")
    ap.add_argument("--player", required=True, help="the sirvane program")
    ap.add_argument("--scan", action="store_true", help="the C4 scan of the 128 GM programs")
    ap.add_argument("--no-fluid", action="store_true", help="no FluidSynth reference")
    ap.add_argument("--json", help="write the figures here as JSON")
    ap.add_argument("--ten-minutes", action="store_true", help="also a dense ten-minute song of our own")
    ap.add_argument("--freedoom", action="store_true", help="also the songs of Debian's freedoom WAD files")
    ap.add_argument("midi", nargs="*")
    args = ap.parse_args()
    fluid = not args.no_fluid and os.path.exists(SOUNDFONT)
    result = {}
    with tempfile.TemporaryDirectory() as work:
        if args.scan:
            rows = c4_scan(args.kar, args.player, work, fluid)
            result["c4_scan"] = rows
            print("program  chip  partial  fluidsynth")
            for p, chip, partial, ref in rows:
                print(f"{p:7d}  {chip:5s} {partial:8s} {ref}")
            print(f"C4 scan: chip C4 for {sum(r[1] == 'C4' for r in rows)}, lowest strong partial C4 for "
                  f"{sum(r[2] == 'C4' for r in rows)}, both for {sum(r[1] == 'C4' and r[2] == 'C4' for r in rows)}"
                  + (f", FluidSynth C4 for {sum(r[3] == 'C4' for r in rows)}" if fluid else "") + " of 128")
        midi = list(args.midi)
        if args.freedoom:
            midi += freedoom_songs(work)
        if args.ten_minutes:
            midi.append(os.path.join(work, "ten_minutes.mid"))
            open(midi[-1], "wb").write(ten_minute_song())
        songs = [song_report(args.kar, args.player, m, work, fluid) for m in midi]
        result["songs"] = songs
        for s in songs:
            print(json.dumps(s))
        ok = [s for s in songs if "lufs" in s]
        if ok:
            med = {}
            for key in ("timing_ms", "lufs", "lufs_diff", "dc", "peak"):
                vals = [s[key] for s in ok if key in s and not math.isnan(s[key])]
                if vals:
                    med[key] = round(statistics.median(vals), 3)
            med["notes_lost"] = round(statistics.median(
                [1 - s["key_ons"] / s["midi_notes"] for s in ok if s["midi_notes"]] or [0]), 3)
            result["medians"] = med
            print("medians:", json.dumps(med))
    if args.json:
        json.dump(result, open(args.json, "w"), indent=1)


if __name__ == "__main__":
    sys.exit(main())
