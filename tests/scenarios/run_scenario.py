#!/usr/bin/env python3
"""Runs one driver scenario: the script's commands through the headless program, then its #> checks."""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile


def find(tree, name):
    if not isinstance(tree, dict):
        return None
    if tree.get("name") == name:
        return tree
    for c in tree.get("children", []):
        f = find(c, name)
        if f is not None:
            return f
    return None


def findall(tree, name, out=None):
    out = [] if out is None else out
    if isinstance(tree, dict):
        if tree.get("name") == name:
            out.append(tree)
        for c in tree.get("children", []):
            findall(c, name, out)
    return out


def names(tree, out=None):
    out = set() if out is None else out
    if isinstance(tree, dict):
        if tree.get("visible"):
            out.add(tree.get("name"))
        for c in tree.get("children", []):
            names(c, out)
    return out


def visible(tree, name):
    return any(n.get("visible") for n in findall(tree, name))


def unescape(text):
    return text.replace("\\r", "\r").replace("\\n", "\n").replace("\\t", "\t")


def parse(path):
    """Splits the scenario into runs: each run has its script lines, checks and directives."""
    runs = [{"lines": [], "checks": [], "outputs": 0}]
    meta = {"seed": "1", "exit": 0, "stderr": [], "assets": [], "window": False}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            s = line.strip()
            run = runs[-1]
            if s.startswith("#!"):
                words = s[2:].strip().split(None, 1)
                if not words:
                    continue
                key, rest = words[0], (words[1] if len(words) > 1 else "")
                if key == "next-run":
                    runs.append({"lines": [], "checks": [], "outputs": 0})
                elif key == "window":
                    meta["window"] = True
                elif key == "seed":
                    meta["seed"] = rest.strip()
                elif key == "exit":
                    meta["exit"] = int(rest)
                elif key == "stderr":
                    meta["stderr"].append(rest)
                elif key == "asset":
                    p, _, text = rest.partition(" ")
                    meta["assets"].append((p, unescape(text)))
                else:
                    raise SystemExit(f"{path}:{number}: unknown directive {key}")
                continue
            if s.startswith("#>"):
                run["checks"].append((number, s[2:].strip(), run["outputs"]))
                continue
            run["lines"].append(line)
            word = s.split()[0] if s and not s.startswith("#") else ""
            if word in ("dump", "get"):
                run["outputs"] += 1
    return runs, meta


def prepare_assets(assets, meta, tmp):
    """The asset root a scenario plays on: the build's, or a copy in tmp with the scenario's own files."""
    if not meta["assets"]:
        return assets
    root = os.path.join(tmp, "assets")
    shutil.copytree(assets, root, symlinks=True)
    for p, text in meta["assets"]:
        target = os.path.join(root, p)
        if os.path.islink(target):
            os.unlink(target)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="") as f:
            f.write(text)
    return root


def main():
    args = sys.argv[1:]
    window = "--window" in args
    args = [a for a in args if a != "--window"]
    if len(args) != 3:
        raise SystemExit("usage: run_scenario.py [--window] PROGRAM ASSET_DIR SCENARIO")
    program, assets, path = args
    runs, meta = parse(path)
    meta["window"] = meta["window"] or window
    if window:
        # Each run ends by reading what the sound backend played and the log.
        for run in runs:
            run["lines"] += ["dump audio", "dump log"]
    asked = 0
    failures = 0
    with tempfile.TemporaryDirectory(prefix="ph-scenario-") as tmp:
        data = os.path.join(tmp, "data")
        asset_root = prepare_assets(assets, meta, tmp)
        for index, run in enumerate(runs):
            script = os.path.join(tmp, f"run{index}.script")
            with open(script, "w", encoding="utf-8") as f:
                f.write("\n".join(run["lines"]) + "\n")
            # "#! window": the program with its window and sound, on SDL's dummy video and audio drivers
            # (no display needed, nothing heard).
            mode, env = ["--headless"], None
            if meta["window"]:
                mode = ["--scale", "0.5"]
                env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
            proc = subprocess.run(
                [program, *mode, "--data-dir", data, "--assets", asset_root, "--seed", meta["seed"],
                 "--script", script],
                capture_output=True, text=True, timeout=600, env=env)
            outputs = []
            for out_line in proc.stdout.splitlines():
                try:
                    outputs.append(json.loads(out_line))
                except json.JSONDecodeError:
                    print(f"{path}: run {index}: not JSON: {out_line[:200]}")
                    failures += 1
            last = index == len(runs) - 1
            want_exit = meta["exit"] if last else 0
            if any(l.strip() == "kill" for l in run["lines"]):
                want_exit = -signal.SIGKILL  # the driver's kill ends the run as the system would
            if proc.returncode != want_exit:
                print(f"{path}: run {index}: exit {proc.returncode}, expected {want_exit}\n{proc.stderr[-2000:]}")
                failures += 1
            if last:
                for text in meta["stderr"]:
                    if text not in proc.stderr:
                        print(f"{path}: standard error lacks {text!r}:\n{proc.stderr[-2000:]}")
                        failures += 1
            if window and len(outputs) >= 2:
                audio, log = outputs[-2], outputs[-1]
                asked += sum(len(o.get("effects", [])) for o in outputs if isinstance(o, dict) and "refused" in o)
                if not audio.get("backend") or audio.get("refused"):
                    print(f"{path}: run {index}: sounds not played by the window's backend: {audio}")
                    failures += 1
                for line in log:
                    if "cannot be played" in line:
                        print(f"{path}: run {index}: {line}")
                        failures += 1
            for number, expr, count in run["checks"]:
                j = outputs[count - 1] if 0 < count <= len(outputs) else None
                env = {"j": j, "out": outputs, "find": find, "findall": findall, "names": names,
                       "visible": visible, "re": re}
                try:
                    ok = eval(expr, env)  # noqa: S307 - the scenario files are our own tests
                except Exception as e:  # a failing check, reported with its line
                    ok = False
                    expr = f"{expr}  [{type(e).__name__}: {e}]"
                if not ok:
                    shown = json.dumps(j, ensure_ascii=False)
                    print(f"{path}:{number}: check failed: {expr}\n  value: {shown[:1500]}")
                    failures += 1
    if window and asked == 0:
        print(f"{path}: no sound effect was asked for")
        failures += 1
    if failures:
        raise SystemExit(1)
    print(f"{os.path.basename(path)}: ok")


if __name__ == "__main__":
    main()
