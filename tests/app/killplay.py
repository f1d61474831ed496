#!/usr/bin/env python3
"""Plays of every game for kill tests: what the player does, the states the store held, and the restore check.

A play is a list of driver commands, one player step each. Its reference run prints the whole store after
every step; those are the states the player had. A killed run is checked by starting again on its data
folder: the store must hold one of those states (a clock may stand between two of them), never a mix."""
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIOS = os.path.join(HERE, "..", "scenarios")
sys.path.insert(0, SCENARIOS)
from run_scenario import find  # noqa: E402

# Keys that move on their own while a game runs: compared within the range their neighbours span.
CLOCK = re.compile(r"^(four|six|nine|x)_\d+_level_time$")


def scenario_play(name):
    """The first run of a scenario, without its checks and read-outs."""
    seed, steps = "1", []
    with open(os.path.join(SCENARIOS, name + ".script"), encoding="utf-8") as f:
        for line in f:
            s = line.strip()
            if s.startswith("#! seed"):
                seed = s.split()[2]
            if s.startswith("#! next-run"):
                break
            if not s or s.startswith("#") or s.split()[0] in ("dump", "get"):
                continue
            steps.append(s)
    return seed, steps


def tap_merge_play():
    _, steps = scenario_play("tzfe/tap_merge")
    taps = []
    for x, y in ((60, 240), (250, 400), (150, 500), (350, 300), (450, 600), (60, 240), (250, 250)):
        taps += [f"tap {x} {y}", "frames 5", "frames 20"]  # the kill after "frames 5" is inside the refill
    return "1", [s for s in steps if s.startswith("set ")], ["press 2048", "press game_4", "press continueGame"] + taps


def with_setup(play):
    """A play whose leading "set" steps are its fixture, written before the play begins."""
    seed, steps = play
    first = next((i for i, s in enumerate(steps) if not s.startswith("set ")), len(steps))
    return seed, steps[:first], steps[first:]


# Each play: (seed, fixture steps, player steps). The reorder prop is left out: it deals by the wall clock.
PLAYS = {
    "tzfe_classic": lambda: ("3", [
        "set boom_presentation int 2", "set back_presentation int 2"], [
        "press 2048", "press game_1",
        "swipe 100 400 500 400", "swipe 500 400 100 400", "swipe 300 250 300 650", "swipe 300 650 300 250",
        "swipe 100 400 500 400", "swipe 300 250 300 650", "press boom", "swipe 86 261 86 261",
        "swipe 208 261 208 261", "swipe 500 400 100 400", "press undo", "press undo",
        "swipe 300 650 300 250", "swipe 100 400 500 400"]),
    "tzfe_tap": tap_merge_play,
    "sudu": lambda: ("1", [], [
        "press sudu", "press game_1", "frames 1", "press level_1", "frames 1", "press cell_0", "press num_3",
        "wait 1.5", "press cell_1", "press num_2", "wait 2.2", "press cell_2", "press num_1", "press tishi",
        "wait 1.2", "press cell_3", "press num_4", "wait 0.5"]),
    "star": lambda: ("7", ["set is_new_player bool true", "set boom_property int 2"], [
        "press star", "frames 2", "press new_game",
        "frames 2", "tap 27 132", "wait 0.3", "tap 135 240", "wait 0.3", "press props_boom", "frames 1",
        "tap 243 348", "wait 0.3", "tap 351 132", "wait 0.3", "tap 459 456", "wait 0.3", "press pause",
        "frames 2", "key back", "frames 2", "tap 81 564", "wait 0.3"]),
    "hr": lambda: with_setup(scenario_play("hr/solve")),
    "blockgo": lambda: with_setup(scenario_play("blockgo/solve_level_1")),
    "flow": lambda: with_setup(scenario_play("flow/solve_level")),
    "elsfk": lambda: with_setup(scenario_play("elsfk/level_won")),
}


def start(program, assets, data, seed, stdin=subprocess.PIPE):
    return subprocess.Popen(
        [program, "--headless", "--data-dir", data, "--assets", assets, "--seed", seed, "--script", "-"],
        stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def with_read_outs(steps, trees=False):
    """The steps with the whole store (and the scene) printed before the first and after each."""
    look = ["dump settings", "dump tree"] if trees else ["dump settings"]
    out = list(look)
    for s in steps:
        out += [s] + look
    return "\n".join(out) + "\n"


def states(stdout):
    got = []
    for line in stdout.splitlines():
        try:
            v = json.loads(line)
        except json.JSONDecodeError:
            continue
        if isinstance(v, dict):
            got.append(v)
    return got


def prepare(program, assets, data, seed, setup):
    """Writes the play's fixture into a new data folder (a run that ends normally)."""
    p = start(program, assets, data, seed)
    _, err = p.communicate("\n".join(setup) + "\n", timeout=120)
    if p.returncode != 0:
        raise AssertionError(f"setting up failed ({p.returncode}): {err[-1500:]}")


def reference(program, assets, data, seed, steps):
    """The store and the scene after each step (index 0: before the first)."""
    p = start(program, assets, data, seed)
    out, err = p.communicate(with_read_outs(steps, trees=True), timeout=600)
    if p.returncode != 0:
        raise AssertionError(f"reference run failed ({p.returncode}): {err[-1500:]}")
    got = states(out)
    if len(got) != 2 * (len(steps) + 1):
        raise AssertionError(f"reference run printed {len(got)} read-outs for {len(steps)} steps")
    return got[0::2], got[1::2]


def restored(program, assets, data, seed):
    p = start(program, assets, data, seed)
    out, err = p.communicate("dump settings\n", timeout=120)
    if p.returncode != 0:
        raise AssertionError(f"restart failed ({p.returncode}): {err[-1500:]}")
    return states(out)[0]


def matches(state, ref, i):
    """Whether state is the player's state i, a clock allowed anywhere up to state i + 1 (a second either way)."""
    a, b = ref[i], ref[min(i + 1, len(ref) - 1)]
    if set(state) - {k for k in state if CLOCK.match(k)} != set(a) - {k for k in a if CLOCK.match(k)}:
        return False
    for k, v in state.items():
        if CLOCK.match(k):
            lo = min(int(a.get(k, "0")), int(b.get(k, "0"))) - 1
            hi = max(int(a.get(k, "0")), int(b.get(k, "0"))) + 1
            if not lo <= int(v) <= hi:
                return False
        elif a.get(k) != v:
            return False
    return True


def judge(state, ref, done):
    """'ok', 'lost' (an older state than the last step done) or 'torn' (none of the player's states)."""
    hits = [i for i in range(len(ref)) if matches(state, ref, i)]
    if not hits:
        return "torn", hits
    return ("ok" if max(hits) >= done else "lost"), hits


def count(tree, name):
    if not isinstance(tree, dict):
        return 0
    return (tree.get("name") == name) + sum(count(c, name) for c in tree.get("children", []))


def nums(tree, n, prefix="grid"):
    cells = []
    for x in range(n):
        for y in range(n):
            node = find(tree, f"{prefix}{x}{y}")
            if node is None:
                return None
            cells.append(node["num"])
    return tuple(cells)


def text(tree, name):
    node = find(tree, name)
    return None if node is None else node.get("text")


def stars(tree, out=None):
    out = [] if out is None else out
    if isinstance(tree, dict):
        if tree.get("name") == "star":
            out.append((tree.get("picture"), round(tree["x"]), round(tree["y"])))
        for c in tree.get("children", []):
            stars(c, out)
    return out


def view_classic(tree):
    return nums(tree, 4), text(tree, "score")


def view_tap(tree):
    return nums(tree, 5), text(tree, "score")


def view_sudu(tree):
    cells = tuple(text(tree, f"cellnum_{k}") for k in range(16))
    m, sec = text(tree, "clock_minutes"), text(tree, "clock_seconds")
    return cells, None if m is None else int(m) * 60 + int(sec)


def view_star(tree):
    return tuple(sorted(stars(tree))), text(tree, "score")


def same_classic(shown, had):
    # the continue puts in one new tile
    if shown[0] is None or had[0] is None or shown[1] != had[1]:
        return False
    new = [i for i in range(16) if shown[0][i] != had[0][i]]
    return len(new) == 1 and had[0][new[0]] == 0 and shown[0][new[0]] in (2, 4)


def same_sudu(shown, had):
    return shown[1] is not None and had[1] is not None and shown[0] == had[0] and abs(shown[1] - had[1]) <= 1


# How each game with an unfinished-game save continues, what the screen shows, and when two views agree.
CONTINUES = {
    "tzfe_classic": (lambda s: s.get("is_game_continue_1") == "true",
                     ["press 2048", "press game_1", "press continueGame"], view_classic, same_classic),
    "tzfe_tap": (lambda s: s.get("is_game_continue_4") == "true",
                 ["press 2048", "press game_4", "press continueGame"], view_tap, lambda a, b: a == b),
    "sudu": (lambda s: s.get("isContinue_1_level_1") == "1000",
             ["press sudu", "press game_1", "frames 1", "press level_1", "press continue_jixu", "frames 1"],
             view_sudu, same_sudu),
    "star": (lambda s: s.get("isArchive") == "true",
             ["press star", "frames 2", "press continue_game", "wait 0.3"], view_star, lambda a, b: a == b),
}


def continue_shows(game, program, assets, data, seed, state, trees):
    """None when the game has nothing to continue; else the steps (indices) whose screen the continued one
    shows again: board, score, clock and stars as the player had them."""
    if game not in CONTINUES:
        return None
    wanted, steps, view, same = CONTINUES[game]
    if not wanted(state):
        return None
    p = start(program, assets, data, seed)
    out, err = p.communicate("\n".join(steps) + "\ndump tree\n", timeout=120)
    if p.returncode != 0:
        raise AssertionError(f"continue failed ({p.returncode}): {err[-1500:]}")
    shown = view(states(out)[-1])
    return [i for i, t in enumerate(trees) if same(shown, view(t))]
