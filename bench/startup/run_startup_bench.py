#!/usr/bin/env python3
"""Start-up and idle cost of the game with its demo data, headless.

Starts the built game N times (offscreen video, dummy audio) and reports the
median and minimum of: process start to the first presented frame, process
start to the start script running (its first log line), the peak resident
size after the idle window, the CPU seconds per second the idle start screen
costs once its first page has been written out (the settle time), its frame
rate and how many of those frames reached the screen (a frame that changes
nothing is not presented again). The first run fills the user root's caches and is
shown on its own; the figures are taken over the later runs.

    run_startup_bench.py BUILD_DIR [--runs N] [--settle SECONDS] [--idle SECONDS]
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
import threading
import time

SCRIPT_MARK = "trial: "
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def peak_rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def probe(path):
    """The first swap's time (None before it), the swaps and the loop passes."""
    try:
        with open(path, "rb") as f:
            data = f.read(24)
    except FileNotFoundError:
        return None, 0, 0
    if len(data) < 24:
        return None, 0, 0
    first_ns, swaps, passes = struct.unpack("<qQQ", data)
    return (first_ns / 1e9 if swaps else None), swaps, passes


def one_run(game, probe_lib, root, settle, idle):
    probe_file = os.path.join(root, "frame-probe")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", GAME_USER_ROOT=root,
               LD_PRELOAD=probe_lib, FRAME_PROBE_FILE=probe_file)
    if os.path.exists(probe_file):
        os.remove(probe_file)
    script_at = []
    start = time.monotonic()
    proc = subprocess.Popen([game], cwd=os.path.dirname(game), env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def read_log():
        for raw in proc.stderr:
            if not script_at and SCRIPT_MARK in raw.decode("utf-8", "replace"):
                script_at.append(time.monotonic())

    reader = threading.Thread(target=read_log, daemon=True)
    reader.start()
    try:
        deadline = start + 30
        first = None
        while time.monotonic() < deadline and proc.poll() is None:
            first = probe(probe_file)[0]
            if first is not None and script_at:
                break
            time.sleep(0.005)
        if first is None or not script_at:
            raise RuntimeError("the game showed no frame or never ran its start script")
        time.sleep(settle)
        cpu0, (_, swaps0, passes0), t0 = cpu_seconds(proc.pid), probe(probe_file), time.monotonic()
        time.sleep(idle)
        cpu1, (_, swaps1, passes1), t1 = cpu_seconds(proc.pid), probe(probe_file), time.monotonic()
        rss = peak_rss_mib(proc.pid)
    finally:
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        reader.join(1)
    return {
        "first frame s": first - start,
        "script s": script_at[0] - start,
        "peak RSS MiB": rss,
        "idle CPU s/s": (cpu1 - cpu0) / (t1 - t0),
        "frames/s": (passes1 - passes0) / (t1 - t0),
        "swaps/s": (swaps1 - swaps0) / (t1 - t0),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="a build folder holding game and its archives")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--settle", type=float, default=12.0,
                        help="seconds after the start script before the idle screen is measured")
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle start screen measured")
    args = parser.parse_args()
    game = os.path.abspath(os.path.join(args.build, "game"))
    probe_lib = os.path.abspath(os.path.join(args.build, "bench", "startup", "libframe_probe.so"))
    for needed in (game, probe_lib):
        if not os.path.exists(needed):
            sys.exit(f"startup bench: {needed} is missing; build the bench preset first")

    root = tempfile.mkdtemp(prefix="startup-bench-")
    try:
        runs = []
        for i in range(max(args.runs, 2)):
            runs.append(one_run(game, probe_lib, root, args.settle, args.idle))
            print(f"run {i + 1}: " + ", ".join(f"{k} {v:.3f}" for k, v in runs[-1].items()), flush=True)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    warm = runs[1:]
    print(f"\nstart-up over {len(warm)} runs after the first (which filled the caches):")
    print(f"{'':16}{'median':>10}{'min':>10}{'first run':>12}")
    for key in runs[0]:
        values = [r[key] for r in warm]
        print(f"{key:16}{statistics.median(values):10.3f}{min(values):10.3f}{runs[0][key]:12.3f}")


if __name__ == "__main__":
    main()
