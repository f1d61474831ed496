#!/usr/bin/env python3
"""The window renderer's picture caches stay within their byte bound over a visit of every game: every visit
script of this folder (each game's hall, level choices and play screens) runs in the window with the
software renderer at 1080 x 1920, and after each run the caches are read with "dump caches": at the end of
every frame they held no more than the bound, or than what that frame itself drew where that is more; and at
least one run took in more than the bound, so the bound was needed."""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "shots"))
import visits  # noqa: E402


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: cache_bound.py PROGRAM ASSET_DIR SCRIPT_DIR")
    program, assets, scripts = sys.argv[1:]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", PH_SOFTWARE_RENDERER="1")
    faults, most_loaded, limit, runs = [], 0, 0, 0
    for name in sorted(os.listdir(scripts)):
        if not name.endswith(".txt"):
            continue
        with tempfile.TemporaryDirectory(prefix="ph-caches-") as tmp:
            data = tmp
            for n, (lines, _, fresh) in enumerate(visits.read(os.path.join(scripts, name), lambda s, i: "")):
                data = os.path.join(tmp, "data%d" % n) if fresh else data
                script = os.path.join(tmp, "visit%d.txt" % n)
                with open(script, "w", encoding="utf-8") as f:
                    f.writelines(lines + ["dump caches\n", "quit\n"])
                proc = subprocess.run([program, "--data-dir", data, "--assets", assets, "--seed", "1", "--scale",
                                       "2", "--script", script],
                                      env=env, capture_output=True, text=True, timeout=600)
                where = "%s run %d" % (name, n)
                if proc.returncode != 0:
                    faults.append("%s: exit %d: %s" % (where, proc.returncode, proc.stderr[-800:]))
                    continue
                facts = json.loads(proc.stdout.strip().splitlines()[-1])
                runs += 1
                limit = facts["limit"]
                most_loaded = max(most_loaded, facts["loaded"])
                print("%-16s peak %6.1f MB  loaded %6.1f MB  limit %.1f MB" %
                      (where, facts["peak"] / 2**20, facts["loaded"] / 2**20, limit / 2**20))
                if facts["over"] > 0:
                    faults.append("%s: %d bytes held beyond the bound and the frame's own pictures" %
                                  (where, facts["over"]))
                if facts["peak"] <= 0:
                    faults.append("%s: nothing was cached: the run drew nothing" % where)
    if runs == 0:
        faults.append("no visit ran")
    elif most_loaded <= limit:
        faults.append("no run took in more than the bound (%d bytes at most): it was never needed" % most_loaded)
    for f in faults:
        print(f)
    if faults:
        raise SystemExit(1)


if __name__ == "__main__":
    main()
