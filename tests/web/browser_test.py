#!/usr/bin/env python3
"""Plays the browser build in headless Chromium, driven over the DevTools protocol on a pipe.

- Differential: driver scenarios (the hall and a play-through of every game) run in the page and in the native
  headless program with the same seed; standard output (every dump), standard error and the exit code must
  be the same. Every run of a scenario is a new tab on the same store, the previous tab closed.
- The store: a reload keeps what a script wrote; a full or a denied storage gives one log line and the script
  plays on from memory.
- Pictures of the hall and of a play screen of every game through the browser into WEB_BUILD/shots/.
- The page's size (gzip'd) and the time to its first hall frame are printed.

usage: browser_test.py NATIVE_PROGRAM ASSET_DIR WEB_BUILD [--all]
(--all: every scenario that runs on the shipped assets, in place of the chosen ones)
"""
import base64
import functools
import gzip
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "scenarios"))
from run_scenario import parse  # noqa: E402

# The hall and one play-through of every game (each with its sounds), a game killed and continued in a new
# tab, and random play in all of them.
SCENARIOS = ["hall/settings_next_run", "hall/music_first_start", "hall/back_key", "tzfe/game_over",
             "sudu/win_level", "hr/solve", "elsfk/endgame_time_up", "star/endless_levels", "blockgo/solve_level_1",
             "flow/solve_level", "sudu/killed_game_continues", "app/monkey_all_games"]
# Every run ends with the facts the builds must agree on.
FACTS = ["dump tree", "dump settings", "dump audio"]
# The screen pictured for each game: the visit script of tests/shots/ up to that shot.
SHOTS = {"hall": "hall", "tzfe": "classic", "sudu": "play_4x4", "hr": "play_3x3", "elsfk": "classic",
         "star": "endless", "blockgo": "play", "flow": "play"}
SCRIPT_SECONDS = 300


class Browser:
    """Headless Chromium with the DevTools protocol on file descriptors 3 (in) and 4 (out)."""

    def __init__(self, profile):
        to_child, self._out = os.pipe()
        self._in, from_child = os.pipe()

        def fds():
            os.dup2(to_child, 3)
            os.dup2(from_child, 4)

        cmd = ["chromium", "--headless=new", "--remote-debugging-pipe", f"--user-data-dir={profile}",
               "--no-sandbox", "--no-first-run", "--no-default-browser-check", "--mute-audio",
               "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--window-size=540,960",
               "--hide-scrollbars", "--disable-background-timer-throttling", "about:blank"]
        self.proc = subprocess.Popen(cmd, preexec_fn=fds, close_fds=False, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(to_child)
        os.close(from_child)
        self._buf = b""
        self._next = 0
        self.events = []
        self.session = None

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self._out)
        os.close(self._in)

    def _read(self):
        while b"\0" not in self._buf:
            chunk = os.read(self._in, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self._buf += chunk
        message, self._buf = self._buf.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=True):
        self._next += 1
        msg = {"id": self._next, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        os.write(self._out, json.dumps(msg).encode() + b"\0")
        while True:
            reply = self._read()
            if reply.get("id") == self._next:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def wait_event(self, method, seconds=60):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            for i, e in enumerate(self.events):
                if e.get("method") == method and e.get("sessionId") == self.session:
                    del self.events[i]
                    return e
            self.events.append(self._read())
        raise RuntimeError(f"no {method} within {seconds} s")

    def new_tab(self, before_load=None):
        """Closes the current tab and opens a new one; before_load is run in the page before its own script."""
        old = getattr(self, "target", None)
        self.target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        if old:
            self.call("Target.closeTarget", {"targetId": old}, session=False)
        self.session = self.call("Target.attachToTarget", {"targetId": self.target, "flatten": True},
                                 session=False)["sessionId"]
        self.events.clear()
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": 540, "height": 960, "deviceScaleFactor": 1, "mobile": False})
        if before_load:
            self.call("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})

    def evaluate(self, expression):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails'].get('text')}")
        return r["result"].get("value")

    def wait_for(self, expression, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            value = self.evaluate(expression)
            if value is not None:
                return value
            time.sleep(0.05)
        raise RuntimeError(f"{expression} still unset after {seconds} s")

    def run(self, url, reload=False):
        """Loads the page (or reloads it) and waits for its script to end: (exit code, output, errors)."""
        if reload:
            self.call("Page.reload", {"ignoreCache": False})
        else:
            self.call("Page.navigate", {"url": url})
        self.wait_event("Page.loadEventFired")
        rc = self.wait_for("window.Module && Module.exitCode", SCRIPT_SECONDS)
        out = self.evaluate("Module.out.join('\\n')")
        err = self.evaluate("Module.err.join('\\n')")
        return rc, out, err

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def page_url(base, script=None, seed="1", data="puzzlehall"):
    query = {"seed": seed, "data": data}
    if script is not None:
        query["script"] = script
    return base + "?" + urllib.parse.urlencode(query)


def native(program, assets, data, seed, script, tmp):
    path = os.path.join(tmp, "native.script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script)
    p = subprocess.run([program, "--headless", "--data-dir", data, "--assets", assets, "--seed", seed,
                        "--script", path], capture_output=True, timeout=SCRIPT_SECONDS)
    # Killed by a signal (the driver's kill) as a shell reports it, which is what the page gives.
    rc = 128 - p.returncode if p.returncode < 0 else p.returncode
    return rc, p.stdout.decode().rstrip("\n"), p.stderr.decode().rstrip("\n")


def first_difference(a, b):
    for n, (x, y) in enumerate(zip(a.splitlines(), b.splitlines()), 1):
        if x != y:
            at = next((i for i, (p, q) in enumerate(zip(x, y)) if p != q), min(len(x), len(y)))
            return f"line {n}, byte {at}: native ...{x[max(0, at - 80):at + 120]!r}\n" \
                   f"        browser ...{y[max(0, at - 80):at + 120]!r}"
    return f"one has {abs(len(a.splitlines()) - len(b.splitlines()))} more lines"


def every_scenario():
    folder = os.path.join(ROOT, "tests", "scenarios")
    for sub in sorted(os.listdir(folder)):
        if os.path.isdir(os.path.join(folder, sub)):
            for f in sorted(os.listdir(os.path.join(folder, sub))):
                if f.endswith(".script"):
                    name = f"{sub}/{f[:-7]}"
                    if not parse(os.path.join(folder, name + ".script"))[1]["assets"]:
                        yield name


def differential(browser, base, program, assets, tmp, names):
    failures = 0
    for index, name in enumerate(names):
        runs, meta = parse(os.path.join(ROOT, "tests", "scenarios", name + ".script"))
        data = os.path.join(tmp, f"data{index}")
        t0 = time.monotonic()
        for r, run in enumerate(runs):
            script = "\n".join(run["lines"] + FACTS) + "\n"
            want = native(program, assets, data, meta["seed"], script, tmp)
            browser.new_tab()
            got = browser.run(page_url(base, script, meta["seed"], f"scenario{index}"))
            for what, x, y in zip(("exit code", "standard output", "standard error"), want, got):
                if x != y:
                    failures += 1
                    detail = first_difference(x, y) if isinstance(x, str) else f"{x} against {y}"
                    print(f"FAIL {name} run {r}: {what} differs: {detail}")
        print(f"{name}: {len(runs)} run(s), {time.monotonic() - t0:.1f} s")
    return failures


# What the store must show in the page: (name, script run in the page first, what to check in that run's
# output and errors, and a JavaScript that breaks the storage before the page's own script runs).
QUOTA = """Storage.prototype.setItem = function () {
  throw new DOMException("the quota was exceeded", "QuotaExceededError"); };"""
DENIED = """Object.defineProperty(window, "localStorage", { get() {
  throw new DOMException("access is denied", "SecurityError"); } });"""
STORE_SCRIPT = "set gold_coin int 40\nset name string hello\nget gold_coin\ndump log\n"
# A store item that is not ours: kept aside under another name, and a new store started.
DAMAGED = """localStorage.setItem("script/damaged/settings", '{"gold_coin": 7');"""


def store_checks(browser, base):
    failures = 0

    def check(ok, what):
        nonlocal failures
        if not ok:
            failures += 1
            print(f"FAIL store: {what}")

    # A reload of the page keeps what the script before it wrote.
    browser.new_tab()
    url = page_url(base, "get reloaded\nset reloaded string yes\n", data="reload")
    rc, out, _ = browser.run(url)
    check(rc == 0 and json.loads(out)["value"] is None, f"a new store already had a value: {out}")
    rc, out, _ = browser.run(url, reload=True)
    check(rc == 0 and json.loads(out)["value"] == "yes", f"the reload lost the setting: {out}")

    # A script posted to a waiting page runs as one given in its address.
    browser.new_tab()
    browser.call("Page.navigate", {"url": page_url(base, data="reload") + "&wait=1"})
    browser.wait_for("window.Module && Module.waiting", SCRIPT_SECONDS)
    browser.evaluate("window.postMessage({script: 'get reloaded\\n'}, location.origin)")
    rc = browser.wait_for("Module.exitCode", SCRIPT_SECONDS)
    out = browser.evaluate("Module.out.join('\\n')")
    check(rc == 0 and json.loads(out)["value"] == "yes", f"the posted script gave {rc}, {out!r}")

    for name, breaker, words in (("full", QUOTA, "refused a write"), ("denied", DENIED, "cannot be used"),
                                 ("damaged", DAMAGED, "is not a usable store; moved it to")):
        browser.new_tab(before_load=breaker)
        rc, out, err = browser.run(page_url(base, STORE_SCRIPT, data=name))
        lines = out.splitlines()
        check(rc == 0 and len(lines) == 2, f"{name} storage stopped the script: exit {rc}, {out!r} {err!r}")
        if len(lines) == 2:
            check(json.loads(lines[0])["value"] == "40", f"{name} storage lost the value in memory: {lines[0]}")
            logged = [line for line in json.loads(lines[1]) if line.startswith("settings:")]
            check(len(logged) == 1 and words in logged[0], f"{name} storage: want one log line, got {logged}")
    kept = browser.evaluate("Object.keys(localStorage).filter(k => k.startsWith('script/damaged/settings.'))"
                            ".map(k => localStorage.getItem(k))")
    check(kept == ['{"gold_coin": 7'], f"the damaged store was not kept aside: {kept}")
    stored = browser.evaluate("JSON.parse(localStorage.getItem('script/damaged/settings'))")
    check(stored == {"gold_coin": "40", "name": "hello"}, f"the new store holds {stored}")
    return failures


def shot_script(game):
    """The visit script of tests/shots/GAME.txt up to the chosen shot, from a fresh hall."""
    lines = []
    with open(os.path.join(ROOT, "tests", "shots", game + ".txt"), encoding="utf-8") as f:
        for raw in f:
            s = raw.strip()
            if s == "hall":
                lines = []
            elif s.startswith("shot "):
                if s.split()[1] == SHOTS[game]:
                    return "\n".join(lines) + "\n"
            elif s and not s.startswith("#"):
                lines.append(s)
    raise SystemExit(f"tests/shots/{game}.txt has no shot {SHOTS[game]}")


def pictures(browser, base, folder):
    os.makedirs(folder, exist_ok=True)
    failures = 0
    for game in SHOTS:
        browser.new_tab()
        rc, _, err = browser.run(page_url(base, shot_script(game), data="shots-" + game))
        if rc != 0:
            failures += 1
            print(f"FAIL picture of {game}: exit {rc}: {err}")
            continue
        path = os.path.join(folder, f"{game}.png")
        browser.screenshot(path)
        print(f"picture: {path}")
    return failures


def figures(browser, base, web):
    for name in ("index.wasm", "index.js", "index.data", "index.html"):
        path = os.path.join(web, name)
        with open(path, "rb") as f:
            raw = f.read()
        print(f"size: {name} {len(raw) / 1e6:.2f} MB, gzip'd {len(gzip.compress(raw, 9)) / 1e6:.2f} MB")
    browser.new_tab()
    browser.call("Page.navigate", {"url": page_url(base, data="load")})
    first = browser.wait_for("window.Module && Module.firstFrame", SCRIPT_SECONDS)
    print(f"load: first hall frame {first:.0f} ms after the page was asked for")


def main():
    every = "--all" in sys.argv[4:]
    if len(sys.argv) != 4 + every:
        raise SystemExit("usage: browser_test.py NATIVE_PROGRAM ASSET_DIR WEB_BUILD [--all]")
    program, assets, web = (os.path.abspath(a) for a in sys.argv[1:4])
    if not os.path.exists(os.path.join(web, "index.html")):
        raise SystemExit(f"no page in {web} (make web)")
    server = serve(web)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    with tempfile.TemporaryDirectory(prefix="ph-web-") as tmp:
        browser = Browser(os.path.join(tmp, "profile"))
        try:
            names = list(every_scenario()) if every else SCENARIOS
            failures = differential(browser, base, program, assets, tmp, names)
            failures += store_checks(browser, base)
            shots = os.path.join(web, "shots")
            shutil.rmtree(shots, ignore_errors=True)
            failures += pictures(browser, base, shots)
            figures(browser, base, web)
        finally:
            browser.close()
            server.shutdown()
    if failures:
        raise SystemExit(f"browser test: {failures} failure(s)")
    print("browser test: ok")


if __name__ == "__main__":
    main()
