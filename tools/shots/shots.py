#!/usr/bin/env python3
"""make shots: runs every visit script of tests/shots/ in the window and writes one PNG per "shot NAME"
line into OUT/<game>/, and a contact sheet OUT/<game>.png of them; a sound that cannot be played fails it."""
import os
import shutil
import subprocess
import sys
import tempfile

import visits


def main():
    if len(sys.argv) != 6:
        raise SystemExit("usage: shots.py PROGRAM ASSET_DIR SCRIPT_DIR OUT_DIR SHEET_TOOL")
    program, assets, scripts, out, sheet = (os.path.abspath(a) for a in sys.argv[1:])
    # Under Xvfb when there is no display of our own.
    wrap = [] if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY") else \
        ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    failed = 0
    for name in sorted(os.listdir(scripts)):
        if not name.endswith(".txt"):
            continue
        game = name[:-4]
        folder = os.path.join(out, game)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        shots = []

        def picture(shot, index):
            shots.append(os.path.join(folder, "%02d_%s.png" % (index, shot)))
            return "screenshot " + shots[-1]

        with tempfile.TemporaryDirectory(prefix="ph-shots-") as tmp:
            data = tmp
            for n, (lines, _, fresh) in enumerate(visits.read(os.path.join(scripts, name), picture)):
                data = os.path.join(tmp, "data%d" % n) if fresh else data
                script = os.path.join(tmp, "visit%d.txt" % n)
                with open(script, "w", encoding="utf-8") as f:
                    f.writelines(lines + ["quit\n"])
                proc = subprocess.run(wrap + [program, "--data-dir", data, "--assets", assets, "--seed", "1",
                                              "--script", script],
                                      env=env, capture_output=True, text=True, timeout=600)
                if proc.returncode != 0:
                    print(f"{game}: the visit failed (exit {proc.returncode}):\n{proc.stderr[-1500:]}")
                    failed += 1
                for line in proc.stderr.splitlines():
                    if "cannot be played" in line:
                        print(f"{game}: {line}")
                        failed += 1
        missing = [s for s in shots if not os.path.exists(s)]
        if missing or subprocess.run([sheet, os.path.join(out, game + ".png"), "4", "0.34", *shots]).returncode:
            print(f"{game}: no contact sheet ({len(missing)} pictures missing)")
            failed += 1
            continue
        print(f"{game}: {len(shots)} screens, {os.path.join(out, game + '.png')}")
    if failed:
        raise SystemExit(1)


if __name__ == "__main__":
    main()
