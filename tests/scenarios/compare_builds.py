#!/usr/bin/env python3
"""Runs one scenario's script through two builds of the program and compares what they print, byte for byte.

Both builds see the same asset folder and the same data folder path (the second run starts from an empty one
again), so their standard output, standard error and exit codes must be the same.
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_scenario import parse, prepare_assets  # noqa: E402



def play(program, runs, meta, assets, tmp):
    """Every run of the scenario in order on one data folder; yields (exit code, stdout, stderr) per run."""
    data = os.path.join(tmp, "data")
    shutil.rmtree(data, ignore_errors=True)
    results = []
    for index, run in enumerate(runs):
        script = os.path.join(tmp, f"run{index}.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(run["lines"]) + "\n")
        proc = subprocess.run(
            shlex.split(program) + ["--headless", "--data-dir", data, "--assets", assets, "--seed", meta["seed"],
                                    "--script", script],
            capture_output=True, timeout=900)
        results.append((proc.returncode, proc.stdout, proc.stderr))
    return results


def first_difference(a, b):
    al, bl = a.splitlines(), b.splitlines()
    for n, (x, y) in enumerate(zip(al, bl), 1):
        if x != y:
            at = next((i for i, (p, q) in enumerate(zip(x, y)) if p != q), min(len(x), len(y)))
            lo = max(0, at - 120)
            return f"line {n}, byte {at}:\n  first:  ...{x[lo:at + 200]!r}\n  second: ...{y[lo:at + 200]!r}"
    return f"line {min(len(al), len(bl)) + 1}: one output has {abs(len(al) - len(bl))} more lines"


def main():
    if len(sys.argv) != 6:
        raise SystemExit("usage: compare_builds.py FIRST_PROGRAM SECOND_PROGRAM ASSET_DIR SCENARIO_ROOT SCENARIO")
    first, second, assets, root, path = sys.argv[1:]
    name = os.path.relpath(path, root)
    runs, meta = parse(path)
    with tempfile.TemporaryDirectory(prefix="ph-compare-") as tmp:
        asset_root = prepare_assets(assets, meta, tmp)
        a = play(first, runs, meta, asset_root, tmp)
        b = play(second, runs, meta, asset_root, tmp)
    failures = 0
    for index, ((ca, oa, ea), (cb, ob, eb)) in enumerate(zip(a, b)):
        if ca != cb:
            print(f"{name}: run {index}: exit {ca} against {cb}")
            failures += 1
        for what, x, y in (("standard output", oa, ob), ("standard error", ea, eb)):
            if x != y:
                print(f"{name}: run {index}: {what} differs at {first_difference(x, y)}")
                failures += 1
    if failures:
        raise SystemExit(1)
    size = sum(len(o) for _, o, _ in a)
    print(f"{name}: same output ({len(a)} runs, {size} bytes)")


if __name__ == "__main__":
    main()
