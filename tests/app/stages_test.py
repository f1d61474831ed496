#!/usr/bin/env python3
"""scripts/stages: every stage timed in the closing table, a failing stage fails the run and stops it."""
import os
import subprocess
import sys
import tempfile


def table(out):
    """The closing table as {stage: result}."""
    lines = out.splitlines()
    head = max(i for i, l in enumerate(lines) if l.startswith("stage "))
    rows = {}
    for l in lines[head + 1:]:
        name, rest = l[:l.index("  ")], l[l.index("  "):].split(None, 1)
        rows[name.strip()] = rest[1]
    return rows


def main():
    stages = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="ph-stages-") as tmp:
        marker = os.path.join(tmp, "ran")
        cases = [
            # (arguments, exit code, {stage: result}, the last stage's command ran)
            (["build", "true", "run tests", "true", "last", f"touch {marker}"], 0,
             {"build": "ok", "run tests": "ok", "last": "ok", "total": "ok"}, True),
            (["build", "true", "run tests", "exit 3", "last", f"touch {marker}"], 1,
             {"build": "ok", "run tests": "FAILED (exit 3)", "last": "not run", "total": "FAILED"}, False),
            (["only", "false"], 1, {"only": "FAILED (exit 1)", "total": "FAILED"}, False),
        ]
        for args, code, rows, ran in cases:
            if os.path.exists(marker):
                os.remove(marker)
            p = subprocess.run(["bash", stages] + args, capture_output=True, text=True, timeout=60)
            assert p.returncode == code, (args, p.returncode, p.stdout, p.stderr)
            assert table(p.stdout) == rows, (args, p.stdout)
            assert os.path.exists(marker) == ran, args
        for args in ([], ["name without a command"]):
            p = subprocess.run(["bash", stages] + args, capture_output=True, text=True, timeout=60)
            assert p.returncode == 2 and "usage" in p.stderr, (args, p.returncode, p.stderr)
    print("stages: ok")


if __name__ == "__main__":
    main()
