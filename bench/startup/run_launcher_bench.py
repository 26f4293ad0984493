#!/usr/bin/env python3
"""The launcher's first frame: how long after the program starts its window is painted.

Starts the built game N times on a virtual X display (Xvfb, started here
unless --display names one) and reports the median and minimum of the time
from process start to the end of the launcher's first painted frame (the
frame probe sees the toolkit end it), with the CPU seconds the process had
used by then, then kills the program (the launcher's window does not end on
the terminate signal, and nothing after the frame is measured). With several build folders the runs
are interleaved, a round of each folder in turn, so that a busy machine
weighs on every folder alike.

Before the runs the game is started once headless in the same user root,
up to its start script: that fills the caches and answers the first start's
network question, as a player's earlier run did. The automatic update check
is then switched off, so that no run waits on the network before its
launcher.

    run_launcher_bench.py BUILD_DIR [BUILD_DIR...] [--runs N] [--display :N]
"""
import argparse
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
SCRIPT_MARK = b"t\x00r\x00i\x00a\x00l\x00:\x00 \x00"
# The probe's record: first swap, swaps, loop passes, commands written, the
# ring of 16 key commands (two 32-bit fields each), five counters, and then
# the end of the first toolkit frame.
TOOLKIT_FRAME_AT = 4 * 8 + 16 * 8 + 5 * 8
# The settings key that holds the update switch, under the user root.
MAIN_KEY = os.path.join("config", "TallimoWorks", "dorvani_3_trial", "main")
REG_DWORD = 4


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def toolkit_frame(path):
    try:
        with open(path, "rb") as f:
            f.seek(TOOLKIT_FRAME_AT)
            data = f.read(8)
    except FileNotFoundError:
        return None
    if len(data) < 8:
        return None
    ns = struct.unpack("<q", data)[0]
    return ns / 1e9 if ns else None


def end(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def first_start(game, root):
    """The game headless up to its start script (its log's "trial: " line)."""
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", GAME_USER_ROOT=root)
    proc = subprocess.Popen([game], cwd=os.path.dirname(game), env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    log = os.path.join(root, "dorvani_3.log")
    try:
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and proc.poll() is None:
            if os.path.exists(log):
                with open(log, "rb") as f:
                    if SCRIPT_MARK in f.read():
                        break
            time.sleep(0.05)
        else:
            raise RuntimeError("the headless start never ran its start script")
    finally:
        end(proc)


def set_dword(path, name, value):
    """Sets one DWORD value of a settings key file ("GSK1", the count, then
    per value its UTF-16 name's length and name, type, size and data)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"GSK1":
        raise RuntimeError(f"{path} is no settings key")
    count = struct.unpack_from("<I", data, 4)[0]
    pos, values = 8, []
    for _ in range(count):
        units = struct.unpack_from("<I", data, pos)[0]
        key = data[pos + 4:pos + 4 + 2 * units].decode("utf-16-le")
        pos += 4 + 2 * units
        kind, size = struct.unpack_from("<II", data, pos)
        values.append((key, kind, data[pos + 8:pos + 8 + size]))
        pos += 8 + size
    values = [v for v in values if v[0].lower() != name.lower()] + [(name, REG_DWORD, struct.pack("<I", value))]
    out = b"GSK1" + struct.pack("<I", len(values))
    for key, kind, payload in values:
        encoded = key.encode("utf-16-le")
        out += struct.pack("<I", len(encoded) // 2) + encoded + struct.pack("<II", kind, len(payload)) + payload
    with open(path, "wb") as f:
        f.write(out)


def one_run(game, probe_lib, root, display):
    probe_file = os.path.join(root, "frame-probe")
    if os.path.exists(probe_file):
        os.remove(probe_file)
    env = {k: v for k, v in os.environ.items() if k not in ("SDL_VIDEODRIVER", "WAYLAND_DISPLAY")}
    env.update(DISPLAY=display, SDL_AUDIODRIVER="dummy", GAME_USER_ROOT=root, LD_PRELOAD=probe_lib,
               FRAME_PROBE_FILE=probe_file)
    start = time.monotonic()
    proc = subprocess.Popen([game], cwd=os.path.dirname(game), env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = start + 30
        first = None
        while first is None and time.monotonic() < deadline and proc.poll() is None:
            first = toolkit_frame(probe_file)
            if first is None:
                time.sleep(0.002)
        if first is None:
            raise RuntimeError("the launcher never painted its window")
        cpu = cpu_seconds(proc.pid)
    finally:
        proc.kill()
        proc.wait()
    return {"first frame s": first - start, "CPU s by then": cpu}


def start_display():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("builds", nargs="+", help="build folders holding game and its archives")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--display", help="an X display to use instead of a new Xvfb")
    args = parser.parse_args()
    games = [os.path.abspath(os.path.join(b, "game")) for b in args.builds]
    # The probe of the first folder that has one: a folder may hold a copy
    # of an earlier game alone, to be measured beside a newer build.
    probes = [os.path.abspath(os.path.join(b, "bench", "startup", "libframe_probe.so")) for b in args.builds]
    probe_lib = next((p for p in probes if os.path.exists(p)), probes[0])
    for needed in games + [probe_lib]:
        if not os.path.exists(needed):
            sys.exit(f"launcher bench: {needed} is missing; build the bench preset first")

    server, display = (None, args.display) if args.display else start_display()
    roots = [tempfile.mkdtemp(prefix="launcher-bench-") for _ in games]
    try:
        for game, root in zip(games, roots):
            first_start(game, root)
            set_dword(os.path.join(root, MAIN_KEY), "AutoUpdate", 0)
        runs = [[] for _ in games]
        for i in range(args.runs):
            for n, (game, root) in enumerate(zip(games, roots)):
                runs[n].append(one_run(game, probe_lib, root, display))
                print(f"run {i + 1} {args.builds[n]}: " + ", ".join(f"{k} {v:.3f}" for k, v in runs[n][-1].items()),
                      flush=True)
    finally:
        for root in roots:
            shutil.rmtree(root, ignore_errors=True)
        if server:
            server.terminate()
            server.wait()
    print(f"\nthe launcher's first frame over {args.runs} runs:")
    for n, build in enumerate(args.builds):
        print(build)
        for key in runs[n][0]:
            values = [r[key] for r in runs[n]]
            print(f"  {key:16}median {statistics.median(values):7.3f}   min {min(values):7.3f}")


if __name__ == "__main__":
    main()
