#!/usr/bin/env python3
"""Each screen's CPU left alone, ours beside the peers' where they are installed.

Runs the screen benchmark (run_screen_bench.py) on this game's screens, then
starts each peer named with --peer on the same software renderer, leaves it
alone for the same settle and measure times, and prints each of our screens'
whole-process CPU seconds per second with its ratio to each peer's (the CPU
of the peer's whole process tree). A peer is a label and a command line; one
whose program is not installed is reported and left out, so with none
installed only our own figures are printed. With --rounds N the game and the
peers take turns N times and the medians are printed.

    compare_screens.py BUILD_DIR [--peer LABEL=COMMAND]... [--rounds N] [--settle S] [--measure S] [--screens ...]
"""
import argparse
import os
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_screen_bench  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def tree_cpu_seconds(root_pid):
    """CPU seconds of a process and every process below it, as /proc shows them now."""
    parents, cpu = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(entry)] = int(fields[1])
        cpu[int(entry)] = (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
    tree, grew = {root_pid}, True
    while grew:
        below = {pid for pid, parent in parents.items() if parent in tree} - tree
        tree |= below
        grew = bool(below)
    return sum(cpu.get(pid, 0.0) for pid in tree)


def measure_peer(command, settle, measure):
    """A peer's whole-process CPU seconds per second on the screen it opens
    with, left alone; None when it ended before it was measured."""
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy")
    proc = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        time.sleep(settle)
        if proc.poll() is not None:
            return None
        c0, w0 = tree_cpu_seconds(proc.pid), time.monotonic()
        time.sleep(measure)
        c1, w1 = tree_cpu_seconds(proc.pid), time.monotonic()
        return None if proc.poll() is not None else (c1 - c0) / (w1 - w0)
    finally:
        if proc.poll() is None:
            os.killpg(proc.pid, signal.SIGTERM)
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()


def installed_peers(specs):
    peers = []
    for spec in specs:
        label, _, command = spec.partition("=")
        words = shlex.split(command)
        if not label or not words:
            sys.exit(f"compare screens: a peer is LABEL=COMMAND, not {spec!r}")
        if shutil.which(words[0]) is None:
            print(f"compare screens: {label} is not installed ({words[0]}); left out", file=sys.stderr)
            continue
        peers.append((label, words))
    return peers


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    run_screen_bench.add_arguments(parser)
    parser.add_argument("--peer", action="append", default=[], help="LABEL=COMMAND of a peer to compare with")
    parser.add_argument("--rounds", type=int, default=1, help="turns the game and the peers take")
    args = parser.parse_args()
    # The strike's turn is a length of game time, not a screen's cost.
    args.screens = ",".join(s for s in args.screens.split(",") if s != run_screen_bench.STRIKE_TURN)
    peers = installed_peers(args.peer)

    ours = {}
    theirs = {label: [] for label, _ in peers}
    failed = False
    for _ in range(max(args.rounds, 1)):
        figures, stopped = run_screen_bench.measure_screens(args)
        failed = failed or stopped
        for screen, values in figures.items():
            ours.setdefault(screen, []).append(values["CPU s/s"])
        for label, command in peers:
            rate = measure_peer(command, args.settle, args.measure)
            if rate is None:
                print(f"compare screens: {label} ended before it was measured", file=sys.stderr)
            else:
                theirs[label].append(rate)
    if not ours:
        sys.exit(1)

    measured = [label for label, rates in theirs.items() if rates]
    print(f"{'screen':20}{'ours CPU s/s':>14}" + "".join(f"{label + ' CPU s/s':>22}{'ours / ' + label:>18}"
                                                          for label in measured))
    for screen, rates in ours.items():
        mine = statistics.median(rates)
        line = f"{screen:20}{mine:14.3f}"
        for label in measured:
            peer = statistics.median(theirs[label])
            ratio = f"{mine / peer:18.2f}" if peer > 0 else f"{'-':>18}"
            line += f"{peer:22.3f}{ratio}"
        print(line)
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
