#!/usr/bin/env python3
"""A game played through the driver and ended by the driver's kill at chosen steps: each restart holds the
state the player had at that step, and a game with a save continues showing it."""
import os
import shutil
import signal
import sys
import tempfile

import killplay


def kill_points(steps):
    """Several steps through the play, and every one inside a tap-merge refill."""
    n = len(steps)
    points = {1 + (n - 1) * q // 4 for q in range(5)}
    points |= {i + 1 for i, s in enumerate(steps) if s == "frames 5"}
    return sorted(points)


def main():
    program, assets, game = sys.argv[1:4]
    seed, setup, steps = killplay.PLAYS[game]()
    failures = 0
    with tempfile.TemporaryDirectory(prefix="ph-kill-") as tmp:
        killplay.prepare(program, assets, os.path.join(tmp, "ref"), seed, setup)
        ref, trees = killplay.reference(program, assets, os.path.join(tmp, "ref"), seed, steps)
        continued = 0
        for k in kill_points(steps):
            data = os.path.join(tmp, f"k{k}")
            killplay.prepare(program, assets, data, seed, setup)
            p = killplay.start(program, assets, data, seed)
            _, err = p.communicate("\n".join(steps[:k] + ["kill", "dump settings"]) + "\n", timeout=600)
            if p.returncode != -signal.SIGKILL:
                print(f"{game}: kill after step {k} ({steps[k - 1]}): exit {p.returncode}\n{err[-1000:]}")
                failures += 1
                continue
            state = killplay.restored(program, assets, data, seed)
            verdict, hits = killplay.judge(state, ref, k)
            if verdict != "ok":
                diff = {key: (state.get(key), ref[k].get(key)) for key in set(state) | set(ref[k])
                        if state.get(key) != ref[k].get(key)}
                print(f"{game}: kill after step {k} ({steps[k - 1]}): {verdict}, matches {hits}; differs {diff}")
                failures += 1
                continue
            shown = killplay.continue_shows(game, program, assets, data, seed, state, trees)
            if shown == []:
                print(f"{game}: kill after step {k} ({steps[k - 1]}): the continued screen is none the player had")
                failures += 1
            continued += bool(shown)
            shutil.rmtree(data, ignore_errors=True)
        if game in killplay.CONTINUES and continued == 0:
            print(f"{game}: no kill point left a game to continue")
            failures += 1
    if failures:
        raise SystemExit(1)
    print(f"{game}: ok")


if __name__ == "__main__":
    main()
