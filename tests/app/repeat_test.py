#!/usr/bin/env python3
"""Scripted runs repeat exactly: the same script and seed give the same dumps on every run, also where the
screens follow the calendar clock (the 2048 reorder, the damaged store's kept-aside name)."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

REORDER = """set exchange_presentation int 3
press 2048
press {game}
swipe 300 400 100 400
swipe 300 400 300 700
press reorder
dump tree
wait 1.5
press reorder
dump tree
"""
MONKEY = """monkey 300 4
dump monkey
dump settings
hall
press star
monkey 300 5
dump monkey
dump settings
"""
CASES = [
    # (name, script, damaged store at the start)
    ("classic reorder", REORDER.format(game="game_1"), False),
    ("tap-merge reorder", REORDER.format(game="game_4"), False),
    ("damaged store", "dump log\nset k int 1\ndump settings\n", True),
    ("monkey", MONKEY, False),
]


def run(program, assets, data, script, seed, damaged):
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    if damaged:
        with open(os.path.join(data, "settings.db"), "wb") as f:
            f.write(b"not a database\n" * 100)
    args = [program, "--headless", "--data-dir", data, "--assets", assets, "--script", "-"]
    if seed is not None:
        args += ["--seed", str(seed)]
    p = subprocess.run(args, input=script, capture_output=True, text=True, timeout=300)
    assert p.returncode == 0, p.stderr
    return p.stdout, sorted(os.listdir(data))


def main():
    program, assets = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix="ph-repeat-") as tmp:
        data = os.path.join(tmp, "data")
        for name, script, damaged in CASES:
            for seed in (7, None):
                first = run(program, assets, data, script, seed, damaged)
                time.sleep(1.1)  # a later second of the system clock, which must not show
                again = run(program, assets, data, script, seed, damaged)
                assert first == again, (name, seed, first, again)
            if not damaged:
                other = run(program, assets, data, script, 8, damaged)
                assert other[0] != first[0], (name, "another seed gives the same dumps")
            print(f"{name}: ok")
        _, files = run(program, assets, data, "", 7, True)
        assert "settings.db.damaged-20260101-000000" in files, files


if __name__ == "__main__":
    main()
