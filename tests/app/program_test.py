#!/usr/bin/env python3
"""The program as a user runs it: settings survive a killed run, a damaged database is kept aside, and
without a display the window program and make play say so in one line and fail."""
import json
import os
import re
import signal
import subprocess
import sys
import tempfile


def run(program, assets, data, script, **kw):
    return subprocess.Popen([program, "--headless", "--data-dir", data, "--assets", assets, "--script", "-"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)


def killed_right_after_the_write(program, assets, tmp):
    data = os.path.join(tmp, "killed")
    p = run(program, assets, data, None)
    p.stdin.write("set gold_coin int 77\nget gold_coin\n")
    p.stdin.flush()
    line = p.stdout.readline()  # the write is done once its read-back is printed
    assert json.loads(line) == {"key": "gold_coin", "value": "77"}, line
    os.kill(p.pid, signal.SIGKILL)
    p.wait()
    assert p.returncode == -signal.SIGKILL, p.returncode
    q = run(program, assets, data, None)
    out, err = q.communicate("get gold_coin\n", timeout=60)
    assert q.returncode == 0, err
    assert json.loads(out.splitlines()[0])["value"] == "77", out


def damaged_database_is_kept_aside(program, assets, tmp):
    data = os.path.join(tmp, "damaged")
    os.makedirs(data)
    junk = b"not a database at all\n" * 300
    with open(os.path.join(data, "settings.db"), "wb") as f:
        f.write(junk)
    q = run(program, assets, data, None)
    out, err = q.communicate("set k int 1\nget k\ndump log\n", timeout=60)
    assert q.returncode == 0, err
    lines = out.splitlines()
    assert json.loads(lines[0])["value"] == "1", out
    log = json.loads(lines[1])
    assert any("not a usable database" in l and "moved it to" in l for l in log), log
    aside = [n for n in os.listdir(data) if n.startswith("settings.db.damaged-")]
    assert len(aside) == 1, os.listdir(data)
    with open(os.path.join(data, aside[0]), "rb") as f:
        assert f.read() == junk


def no_display_is_one_line_and_a_failure(program, assets, tmp, source):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "MAKEFLAGS", "MAKELEVEL", "MFLAGS")}
    data = os.path.join(tmp, "nodisplay")
    never = os.path.join(tmp, "never-built")
    runs = {
        "program": [program, "--data-dir", data, "--assets", assets],
        "program with a script": [program, "--data-dir", data, "--assets", assets, "--script", "-"],
        "make play": ["make", "-s", "--no-print-directory", "-C", source, "play", "BUILD=" + never],
    }
    for what, cmd in runs.items():
        p = subprocess.run(cmd, env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)
        # make's own "*** Error" line aside, exactly one line is said
        said = [l for l in (p.stdout + p.stderr).splitlines()
                if l.strip() and not re.match(r"make(\[\d+\])?: \*\*\*", l)]
        assert p.returncode != 0, (what, p.returncode)
        assert len(said) == 1, (what, said)
        for word in ("no display", "--headless --script", "xvfb-run"):
            assert word in said[0], (what, said[0])
    assert not os.path.exists(never), "make play configured a build without a display"


def empty_or_unusable_data_folder_is_an_error(program, assets, tmp):
    blocker = os.path.join(tmp, "a-file")
    with open(blocker, "w") as f:
        f.write("x")
    for data in ("", os.path.join(blocker, "data")):
        q = subprocess.run([program, "--headless", "--data-dir", data, "--assets", assets, "--script", "-"],
                           input="set k int 1\n", capture_output=True, text=True, timeout=60)
        assert q.returncode == 1, (data, q.returncode, q.stderr)
        lines = [l for l in q.stderr.splitlines() if l.strip()]
        assert len(lines) == 1 and "settings:" in lines[0], (data, q.stderr)


def main():
    program, assets, source = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="ph-program-") as tmp:
        for test in (killed_right_after_the_write, damaged_database_is_kept_aside,
                     empty_or_unusable_data_folder_is_an_error):
            test(program, assets, tmp)
            print(f"{test.__name__}: ok")
        no_display_is_one_line_and_a_failure(program, assets, tmp, source)
        print("no_display_is_one_line_and_a_failure: ok")


if __name__ == "__main__":
    main()
