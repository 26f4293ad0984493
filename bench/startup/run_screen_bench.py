#!/usr/bin/env python3
"""What each screen of the demo costs while a player looks at it, headless.

Plays the built game with its demo data as a player would, through key
presses handed to the frame probe, and on each screen, left alone, measures
ten seconds at the game's own pace: the whole process's CPU seconds per
second beside the main thread's CPU time per frame, the whole process's CPU
time per frame, frames per second and how many of those frames were drawn
again (a frame that changes nothing is not presented).

The screens: the title; the first dialogue page, written out, with its
animated character; the base camp with its command menu, opened by a start
script of the bench's own (a loose file beside a link to the game) that
opens it once; the camp's command menu with no input (the demo save's
barn); the effect-test scene with the walker walking (an arrow key held);
the first floor in the player's command phase, its traps and rune in view;
the boss's floor, the busiest battle frame, in the player's command phase
with every unit on it (beside the dialogue page, the scenario's); the
closing staff roll, reached through each battle floor's stairs, the
boss's defeat and the camp that follows it.

Apart from the screens it prints the turn a strike takes on the demo's
first floor, from the strike's actions going to the stage to the next
turn's opening (and from the arrow key that strikes the warden), in the
game's own time, beside the longest action that turn plays (as the game's
log tells it) and whether the turn ends within 0.3 s of that action. The strike runs on a stepped clock (each loop pass 1/60 s,
whatever the frame costs), so the figures do not depend on the machine.

    run_screen_bench.py BUILD_DIR [--settle SECONDS] [--measure SECONDS] [--screens NAME,...]

With --screens only the plays that reach those screens are played, each
stopping once its last asked screen is measured.
"""
import argparse
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
# The game's log in its user folder (UTF-16).
LOG_NAME = "dorvani_3.log"
# SDL key codes.
RETURN, ESCAPE, SPACE, KEY_Y, RIGHT, LEFT, UP, DOWN = 13, 27, 32, ord("y"), 0x4000004F, 0x40000050, 0x40000052, 0x40000051
TAP, HOLD, RELEASE = 0, 1, 2
KEY_RING = 16
# The probe's record: first swap, swaps, loop passes, commands written,
# then the ring of (key, action) pairs; after it the loop pass that last
# pushed keys into the game, the stepped clock's switch, the count of the
# game's writes holding the watched mark with the loop pass of the last, and
# the loop pass of the first write holding the start mark since it was
# cleared.
HEAD = struct.Struct("<qQQQ")
COMMAND = struct.Struct("<ii")
TAIL = struct.Struct("<QQQQQ")
START_MARK_AT = HEAD.size + KEY_RING * COMMAND.size + 4 * 8
STEPPED_FRAME = 1.0 / 60.0
# The loop passes, a second of game time, the first turn's opening is given
# to play before the strike's key.
OPENING_PASSES = 60
TURN_OPENS = "battle: turn "
# The line that tells a turn's longest action, written as its actions go to
# the stage, and the time a turn may take beyond it.
ACTIONS_ON_STAGE = "actions go to the stage"
LONGEST_ACTION = re.compile(r"battle: \d+ actions go to the stage, the longest plays (\d+) ms")
TURN_SLACK = 0.3
# The log lines that mark a battle floor handed to the player and the staff
# roll begun.
PLAYERS_BATTLE = "dungeon: the battle is the player's"
STAFF_ROLL = "trial: staff roll true"
# The boss's floor, the last, and the boss's defeat.
BOSS_FLOOR = 3
BOSS_KILLED = "dungeon: kill of kind 1101"
BOSS_DEFEATED = "dungeon: the boss is defeated"
# The camp's storage, opened after the dungeon, and left.
HOME_CAMP_OPEN = "camp: open kind 4: true"
HOME_CAMP_LEFT = "camp: kind 4 Result"


def cpu_seconds(stat_path):
    with open(stat_path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


# The screens each play measures, in its order.
TITLE_PLAY = ("title", "dialogue page")
SAVE_PLAY = ("camp command menu", "effect-test walk", "first floor", "boss floor", "staff roll")
BASE_CAMP = "base camp"
BASE_CAMP_PLAY = (BASE_CAMP,)
STRIKE_TURN = "strike turn"
STRIKE_PLAY = (STRIKE_TURN,)
# The start script of the base camp's play, a loose file that wins over the
# one in the archives: it opens the base camp once and leaves it open.
BASE_CAMP_SCRIPT = """function _trial_jump_(label)
end

local opened = false
function _trial_loop_(label)
  if not opened then
    opened = true
    print(string.format("camp: open kind 1: %s", tostring(_DAT_Camp(1))))
  end
  return nil
end

function _trial_exist_(label)
  return label == "top" or label == "restart"
end
"""
BASE_CAMP_OPEN = "camp: open kind 1: true"


class Enough(Exception):
    """Every screen asked of a play is measured."""


class Game:
    """One run of the game under the probe, and its log."""

    def __init__(self, game, probe_lib, root, wanted, mark=None, start_mark=None):
        self.wanted = wanted
        self.probe_file = os.path.join(root, "frame-probe")
        if os.path.exists(self.probe_file):
            os.remove(self.probe_file)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", GAME_USER_ROOT=root,
                   LD_PRELOAD=probe_lib, FRAME_PROBE_FILE=self.probe_file)
        if mark:
            env["FRAME_PROBE_MARK"] = mark
        if start_mark:
            env["FRAME_PROBE_START_MARK"] = start_mark
        self.log_file = os.path.join(root, LOG_NAME)
        self.proc = subprocess.Popen([game], cwd=os.path.dirname(game), env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.log = ""
        self.written = 0

    def logged(self, text):
        try:
            with open(self.log_file, "rb") as f:
                self.log = f.read().decode("utf-16", "replace")
        except FileNotFoundError:
            pass
        return text in self.log

    def wait_for(self, text, timeout=60, every=None, key=None):
        """Waits for a log line, tapping `key` every `every` seconds meanwhile."""
        self.wait_until(lambda: self.logged(text), repr(text), timeout, every, key)

    def count(self, text):
        """How many times the log holds `text`, read afresh."""
        self.logged(text)
        return self.log.count(text)

    def wait_until(self, done, what, timeout=60, every=None, key=None):
        """Waits until `done()` holds, tapping `key` every `every` seconds meanwhile."""
        deadline = time.monotonic() + timeout
        next_tap = time.monotonic() + (every or 0)
        while not done():
            if self.proc.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"the game never logged {what}; its last lines:\n"
                                   + "\n".join(self.log.splitlines()[-15:]))
            if every and time.monotonic() >= next_tap:
                self.key(key)
                next_tap += every
            time.sleep(0.02)

    def wait_count(self, text, count, **tapping):
        self.wait_until(lambda: self.count(text) >= count, f"{text!r} {count} times", **tapping)

    def key(self, code, action=TAP):
        with open(self.probe_file, "r+b") as f:
            f.seek(HEAD.size + (self.written % KEY_RING) * COMMAND.size)
            f.write(COMMAND.pack(code, action))
            f.flush()
            self.written += 1
            f.seek(24)
            f.write(struct.pack("<Q", self.written))

    def paced_keys(self, *paced):
        """Taps each (key, passes) once the game has run that many loop
        passes since it took the key before, and waits until it takes it.
        Counted in the game's passes, not in seconds, a slow frame (a page
        opening under load) delays the next key instead of letting it come
        before the page reads keys."""
        for code, passes in paced:
            self.wait_until(lambda: self.tail()[0] >= self.tail()[1] + passes, f"{passes} passes after a key",
                            timeout=60)
            taken_before = self.tail()[1]
            self.key(code)
            self.wait_until(lambda: self.tail()[1] > taken_before, f"key {code} taken", timeout=30)

    def tap_until(self, text, code, passes=30, seconds=0.3, timeout=120):
        """Taps `code` until the log holds `text`."""
        self.tap_until_done(lambda: self.logged(text), repr(text), code, passes, seconds, timeout)

    def tap_until_done(self, done, what, code, passes=30, seconds=0.3, timeout=120):
        """Taps `code` until `done()` holds, each tap once the game took the
        one before and then ran `passes` loop passes and `seconds` without
        it holding. A tap lost while a page was still opening is made again;
        none is left over to reach the screen that follows (a Return there
        would strike, an Escape open a menu)."""
        deadline = time.monotonic() + timeout
        while not done():
            if self.proc.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"the game never logged {what}; its last lines:\n"
                                   + "\n".join(self.log.splitlines()[-15:]))
            taken_before = self.tail()[1]
            self.key(code)
            self.wait_until(lambda: self.tail()[1] > taken_before, f"key {code} taken", timeout=30)
            taken_at, since = self.tail()[1], time.monotonic()
            self.wait_until(lambda: done() or (self.tail()[0] >= taken_at + passes and time.monotonic() >= since + seconds),
                            f"{passes} passes after key {code}", timeout=60)

    def tail(self):
        """The loop passes so far, the pass that last pushed keys, the marks
        written and the pass of the last."""
        with open(self.probe_file, "rb") as f:
            _, _, passes, _ = HEAD.unpack(f.read(HEAD.size))
            f.seek(HEAD.size + KEY_RING * COMMAND.size)
            taken_at, _, marks, mark_at, _ = TAIL.unpack(f.read(TAIL.size))
        return passes, taken_at, marks, mark_at

    def start_mark_at(self):
        """The loop pass of the first write holding the start mark since
        `clear_start_mark`, 0 while none came."""
        with open(self.probe_file, "rb") as f:
            f.seek(START_MARK_AT)
            return struct.unpack("<Q", f.read(8))[0]

    def clear_start_mark(self):
        with open(self.probe_file, "r+b") as f:
            f.seek(START_MARK_AT)
            f.write(struct.pack("<Q", 0))

    def step_the_clock(self):
        """From the next loop pass on the game's clock moves 1/60 s a pass."""
        with open(self.probe_file, "r+b") as f:
            f.seek(HEAD.size + KEY_RING * COMMAND.size + 8)
            f.write(struct.pack("<Q", 1))

    def counters(self):
        with open(self.probe_file, "rb") as f:
            _, swaps, passes, _ = HEAD.unpack(f.read(HEAD.size))
        pid = self.proc.pid
        return (cpu_seconds(f"/proc/{pid}/task/{pid}/stat"), cpu_seconds(f"/proc/{pid}/stat"), swaps, passes,
                time.monotonic())

    def measure_into(self, figures, screen, seconds):
        """Measures `screen` when it is asked for; ends the play once every
        asked screen is measured."""
        if screen in self.wanted:
            figures[screen] = self.measure(seconds)
        if self.wanted <= figures.keys():
            raise Enough()

    def measure(self, seconds):
        t0, p0, s0, f0, w0 = self.counters()
        time.sleep(seconds)
        t1, p1, s1, f1, w1 = self.counters()
        frames = max(f1 - f0, 1)
        wall = w1 - w0
        return {
            "CPU s/s": (p1 - p0) / wall,
            "main ms/frame": 1000 * (t1 - t0) / frames,
            "process ms/frame": 1000 * (p1 - p0) / frames,
            "frames/s": (f1 - f0) / wall,
            "redraws/s": (s1 - s0) / wall,
        }

    def close(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def strike_turn(game):
    """The strike's turn in the game's own time, on the stepped clock: the
    left arrow strikes the warden, one cell west of the party; counted from
    the loop pass in which the strike's actions go to the stage to the pass
    in which the next turn's opening is logged, and, for the player's whole
    wait, from the pass that hands the game the key (a held arrow strikes
    only after the hold delay). Beside them, the longest action the turn
    played, as the game logs it.

    The key goes down a second of game time after the turn opened, once the
    opening has played, and is held until the strike's actions go to the
    stage: a press that came while the opening still played is not lost,
    and no press is left over for the next turn."""
    game.wait_count("battle: turn 1 opens", 1)
    game.step_the_clock()
    stepping_from = game.tail()[0]
    game.wait_until(lambda: game.tail()[0] > stepping_from + OPENING_PASSES, "the turn's opening played", timeout=60)
    game.logged("")
    logged_before = len(game.log)
    _, taken_before, marks_before, _ = game.tail()
    game.clear_start_mark()
    game.key(LEFT, HOLD)
    game.wait_until(lambda: game.tail()[1] > taken_before, "the strike's key taken", timeout=10)
    taken_at = game.tail()[1]
    game.wait_until(lambda: game.start_mark_at() != 0, "the strike's actions on the stage")
    game.key(LEFT, RELEASE)
    struck_at = game.start_mark_at()
    game.wait_until(lambda: game.tail()[2] > marks_before, "the next turn's opening")
    opened_at = game.tail()[3]
    game.logged("")
    longest = [int(ms) for ms in LONGEST_ACTION.findall(game.log[logged_before:])]
    if not longest:
        raise RuntimeError("the strike's turn logged no action")
    return {"frames": opened_at - struck_at, "s": (opened_at - struck_at) * STEPPED_FRAME,
            "from the key s": (opened_at - taken_at) * STEPPED_FRAME, "longest action s": max(longest) / 1000}


def down_the_stairs(game, floor_no):
    """Plays the battle of floor `floor_no` to its stairs, two cells east of
    the party, and answers the stairs' question yes."""
    game.wait_count("battle: turn 1 opens", floor_no)
    # One step a turn: an arrow held a moment steps once, and the next step
    # waits for the next turn to open.
    for _ in range(2):
        opened = game.count("battle: turn ")
        game.key(RIGHT, HOLD)
        time.sleep(0.15)
        game.key(RIGHT, RELEASE)
        game.wait_count("battle: turn ", opened + 1)
    game.wait_count("dungeon: released", floor_no, every=5.0, key=KEY_Y)


def the_boss_falls(game):
    """Strikes the boss, one cell east of the party, once a turn until it
    falls: the right arrow turns the party to it and the strike key strikes.
    No key follows the kill: the win event's page and the closing page come
    next, and the strike key there would hide the message window."""
    game.wait_count("battle: turn 1 opens", BOSS_FLOOR)
    for _ in range(12):
        if game.logged(BOSS_KILLED):
            break
        opened = game.count("battle: turn ")
        game.key(RIGHT, HOLD)
        time.sleep(0.15)
        game.key(RIGHT, RELEASE)
        time.sleep(0.3)
        game.key(SPACE)
        game.wait_until(lambda: game.count("battle: turn ") > opened or game.logged(BOSS_KILLED),
                        "the next turn or the boss's fall")
    game.wait_for(BOSS_DEFEATED)


def back_in_the_camp(game):
    """Return reads the victory's page; the camp opens again once the dungeon
    is over, its storage holding the boss's reward; Escape leaves it for the
    closing page."""
    game.tap_until(HOME_CAMP_OPEN, RETURN)
    game.tap_until(HOME_CAMP_LEFT, ESCAPE)


def through_the_dungeon(game, figures, settle, measure):
    """Reads each battle floor's page and takes its stairs, measures the
    boss's floor with every unit on it in the player's command phase and
    strikes the boss down, leaves the camp that follows, until the closing
    pages lead to the staff roll."""
    floor_no = 1
    while True:
        game.tap_until_done(lambda: game.count(PLAYERS_BATTLE) >= floor_no or game.logged(STAFF_ROLL),
                            f"floor {floor_no}'s battle or the staff roll", RETURN)
        if game.logged(STAFF_ROLL):
            return
        if floor_no == 1:
            game.wait_count("battle: turn 1 opens", 1)
            time.sleep(settle)
            game.measure_into(figures, "first floor", measure)
        if floor_no == BOSS_FLOOR:
            game.wait_count("battle: turn 1 opens", BOSS_FLOOR)
            time.sleep(settle)
            game.measure_into(figures, "boss floor", measure)
            the_boss_falls(game)
            back_in_the_camp(game)
        else:
            down_the_stairs(game, floor_no)
        floor_no += 1


def from_the_title(figures, game, probe_lib, root, settle, measure, wanted):
    game = Game(game, probe_lib, root, wanted)
    try:
        game.wait_for("title: shown")
        time.sleep(settle)
        game.measure_into(figures, "title", measure)
        # The cursor goes onto START, which begins the demo's pages.
        game.paced_keys((DOWN, 0), (RETURN, 20))
        game.wait_for("greeting: hello")
        time.sleep(settle)
        game.key(RETURN)
        time.sleep(settle)
        game.measure_into(figures, "dialogue page", measure)
    except Enough:
        pass
    finally:
        game.close()


def into_the_camp(game, settle):
    """From the title: LOAD, slot 1 and Yes (the question's cursor starts on
    No), to the demo save's camp."""
    game.wait_for("title: shown")
    time.sleep(settle)
    game.paced_keys((DOWN, 0), (DOWN, 20), (RETURN, 20), (RETURN, 90), (UP, 30), (RETURN, 30))
    game.wait_for("camp: open kind 7: true")


def from_the_demo_save(figures, game, probe_lib, root, settle, measure, wanted):
    game = Game(game, probe_lib, root, wanted)
    try:
        into_the_camp(game, settle)
        time.sleep(settle)
        game.measure_into(figures, "camp command menu", measure)
        game.tap_until("efftest: walk", ESCAPE)
        time.sleep(settle)
        game.key(RIGHT, HOLD)
        time.sleep(0.5)
        game.measure_into(figures, "effect-test walk", measure)
        game.key(RIGHT, RELEASE)
        game.tap_until("efftest: left", ESCAPE)
        through_the_dungeon(game, figures, settle, measure)
        time.sleep(settle)
        game.measure_into(figures, "staff roll", measure)
    except Enough:
        pass
    finally:
        game.close()


def program_with_start_script(build, script):
    """A program folder of its own beside the build's: the game linked in,
    the build's other files and folders linked to, and the start script as a
    loose file, which the game reads before its archives."""
    folder = tempfile.mkdtemp(prefix="screen-bench-program-", dir=build)
    for name in os.listdir(build):
        if name != "game" and not name.startswith("screen-bench-program-"):
            os.symlink(os.path.join(build, name), os.path.join(folder, name))
    # The game finds its data beside the file it was started from.
    try:
        os.link(os.path.join(build, "game"), os.path.join(folder, "game"))
    except OSError:
        shutil.copy2(os.path.join(build, "game"), os.path.join(folder, "game"))
    os.makedirs(os.path.join(folder, "script"))
    with open(os.path.join(folder, "script", "trial.scb"), "w") as f:
        f.write(script)
    return folder


def in_the_base_camp(figures, game, probe_lib, root, settle, measure, wanted):
    """The base camp opened by a start script of its own, with its command
    menu, left alone."""
    folder = program_with_start_script(os.path.dirname(game), BASE_CAMP_SCRIPT)
    game = Game(os.path.join(folder, "game"), probe_lib, root, wanted)
    try:
        game.wait_for(BASE_CAMP_OPEN)
        time.sleep(settle)
        game.measure_into(figures, BASE_CAMP, measure)
    except Enough:
        pass
    finally:
        game.close()
        shutil.rmtree(folder, ignore_errors=True)


def to_the_strike(figures, game, probe_lib, root, settle, measure, wanted):
    """The camp and the effect-test scene left, the first floor's page read,
    the warden struck once on the stepped clock."""
    game = Game(game, probe_lib, root, wanted, mark=TURN_OPENS, start_mark=ACTIONS_ON_STAGE)
    try:
        into_the_camp(game, settle)
        game.tap_until("efftest: walk", ESCAPE)
        game.tap_until("efftest: left", ESCAPE)
        game.tap_until(PLAYERS_BATTLE, RETURN)
        figures[STRIKE_TURN] = strike_turn(game)
    finally:
        game.close()


def add_arguments(parser):
    parser.add_argument("build", help="a build folder holding game, its archives and the demo save")
    parser.add_argument("--settle", type=float, default=3.0, help="seconds a screen settles before it is measured")
    parser.add_argument("--measure", type=float, default=10.0, help="seconds each screen is measured")
    parser.add_argument("--screens", default=",".join(TITLE_PLAY + BASE_CAMP_PLAY + SAVE_PLAY + STRIKE_PLAY),
                        help="the screens to measure, comma-separated")


def measure_screens(args):
    """The figures of each asked screen, in play order, and whether a play
    stopped short."""
    wanted = set(args.screens.split(","))
    every_screen = TITLE_PLAY + BASE_CAMP_PLAY + SAVE_PLAY + STRIKE_PLAY
    unknown = wanted - set(every_screen)
    if unknown:
        sys.exit(f"screen bench: no screen {', '.join(sorted(unknown))}; the screens: {', '.join(every_screen)}")
    game = os.path.abspath(os.path.join(args.build, "game"))
    probe_lib = os.path.abspath(os.path.join(args.build, "bench", "startup", "libframe_probe.so"))
    demo_save = os.path.abspath(os.path.join(args.build, "demo_save.dat"))
    for needed in (game, probe_lib, demo_save):
        if not os.path.exists(needed):
            sys.exit(f"screen bench: {needed} is missing; build the bench preset first")

    # Each play starts as a new player's first, in a user folder of its own.
    roots = [tempfile.mkdtemp(prefix="screen-bench-") for _ in range(4)]
    for root in roots[2:]:
        os.makedirs(os.path.join(root, "save"))
        shutil.copyfile(demo_save, os.path.join(root, "save", "save001.dat"))
    # A play that stops short still reports the screens it measured.
    figures, failed = {}, False
    try:
        for play, screens, root in ((from_the_title, TITLE_PLAY, roots[0]), (in_the_base_camp, BASE_CAMP_PLAY, roots[1]),
                                    (from_the_demo_save, SAVE_PLAY, roots[2]), (to_the_strike, STRIKE_PLAY, roots[3])):
            if not wanted & set(screens):
                continue
            try:
                play(figures, game, probe_lib, root, args.settle, args.measure, wanted & set(screens))
            except RuntimeError as error:
                print(f"screen bench: {error}", file=sys.stderr)
                failed = True
    finally:
        for root in roots:
            shutil.rmtree(root, ignore_errors=True)
    return figures, failed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    add_arguments(parser)
    figures, failed = measure_screens(parser.parse_args())
    if not figures:
        sys.exit(1)
    turn = figures.pop(STRIKE_TURN, None)
    if figures:
        columns = list(next(iter(figures.values())))
        print(f"{'screen':20}" + "".join(f"{c:>18}" for c in columns))
        for screen, values in figures.items():
            print(f"{screen:20}" + "".join(f"{values[c]:18.3f}" for c in columns))
    if turn:
        bound = turn["longest action s"] + TURN_SLACK
        verdict = "within" if turn["s"] <= bound else "OVER"
        print(f"turn after a strike on the first floor: {turn['frames']} frames, {turn['s']:.3f} s of game time from "
              f"the strike's start ({turn['from the key s']:.3f} s from the key); its longest action plays "
              f"{turn['longest action s']:.3f} s: {verdict} that plus {TURN_SLACK} s ({bound:.3f} s)")
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
