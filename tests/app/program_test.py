#!/usr/bin/env python3
"""The program as a user runs it: settings survive a killed run, a damaged database is kept aside, an
unusable data folder is an error, odd script input gets a clear answer and dumps stay valid JSON, and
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


def run_bytes(program, assets, data, script, *args):
    p = subprocess.run([program, "--headless", "--data-dir", data, "--assets", assets, "--script", "-", *args],
                       input=script, capture_output=True, timeout=60)
    return p.returncode, p.stdout, p.stderr


def script_folder_and_blank_lines(program, assets, tmp):
    data = os.path.join(tmp, "script")
    folder = os.path.join(tmp, "a_folder")
    os.makedirs(folder)
    p = subprocess.run([program, "--headless", "--data-dir", data, "--assets", assets, "--script", folder],
                       capture_output=True, text=True, timeout=60)
    assert p.returncode != 0, p
    assert p.stderr.splitlines() == [f'puzzlehall: cannot read the script "{folder}" (a folder)'], p.stderr
    # Lines of nothing but control blanks are blank lines, whatever the line endings.
    for blank in (b"\r\r\n", b"\v\n", b"\f\n", b" \t\v\f\r\n", b"\r\n\r\n"):
        rc, out, err = run_bytes(program, assets, data, b"set k int 3" + blank + blank + b"get k\r\r\n")
        assert rc == 0, (blank, err)
        assert json.loads(out.splitlines()[0]) == {"key": "k", "value": "3"}, (blank, out)


def stored_bytes_come_back_as_valid_json(program, assets, tmp):
    data = os.path.join(tmp, "bytes")
    for line in (b"set k\0ey string v\n", b"set key string v\0w\n", b"set key int 1\0\n"):
        rc, out, err = run_bytes(program, assets, data, line + b"get key\n")
        assert rc == 1 and out == b"", (line, rc, out)
        assert err.decode().startswith("line 1: usage: set KEY"), (line, err)
    rc, out, err = run_bytes(program, assets, data, b"set name string a\xff\xc3b\xe5\x9b\xbe\n")
    assert rc == 0, err
    # After a restart the stored bytes are read back from the database.
    rc, out, err = run_bytes(program, assets, data, b"get name\ndump settings\n")
    assert rc == 0, err
    got, settings = (json.loads(line.decode("utf-8")) for line in out.splitlines())
    assert got == {"key": "name", "value": "a\ufffd\ufffdb\u56fe"}, got
    assert settings["name"] == "a\ufffd\ufffdb\u56fe", settings
    assert "k" not in settings and "key" not in settings, settings  # the refused lines stored nothing


def help_lists_every_driver_command(program, assets, tmp):
    p = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=60)
    assert p.returncode == 0, p
    lines = p.stdout.splitlines()
    listed = [l.split()[0] for l in lines[lines.index(next(l for l in lines if l.startswith("driver commands"))) + 1:]]
    assert {"tap", "press", "dump", "monkey", "screenshot", "kill", "quit"} <= set(listed), listed
    data = os.path.join(tmp, "help")
    for name in listed:
        if name in ("kill", "quit", "monkey", "background", "foreground", "hall"):
            continue  # these run without words; the rest need some
        rc, out, err = run_bytes(program, assets, data, name.encode() + b"\n")
        text = err.decode()
        assert rc == 1 and "usage:" in text and "unknown command" not in text, (name, rc, text)
    rc, out, err = run_bytes(program, assets, data, b"frobnicate 1\n")
    assert rc == 1 and 'unknown command "frobnicate"' in err.decode(), err


TESTS = {
    "store": (killed_right_after_the_write, damaged_database_is_kept_aside,
              empty_or_unusable_data_folder_is_an_error),
    "input": (script_folder_and_blank_lines, stored_bytes_come_back_as_valid_json,
              help_lists_every_driver_command),
    "display": (no_display_is_one_line_and_a_failure,),
}


def main():
    program, assets, source = sys.argv[1:4]
    groups = sys.argv[4:] or list(TESTS)
    with tempfile.TemporaryDirectory(prefix="ph-program-") as tmp:
        for group in groups:
            for test in TESTS[group]:
                if test is no_display_is_one_line_and_a_failure:
                    test(program, assets, tmp, source)
                else:
                    test(program, assets, tmp)
                print(f"{test.__name__}: ok")


if __name__ == "__main__":
    main()
