#!/usr/bin/env python3
"""Runs the probe page (ProbePage.cpp, probe.html) in headless Chromium and checks what the browser backend
did: the touches and keys the engine saw for synthetic input on a letterboxed canvas, the lifecycle calls,
and its screenshot against the desktop backend's picture of the same scene (ProbeDesktop.cpp).

Usage: probe_check.py PAGE_DIR DESKTOP_PNG [--out DIR] [--limit MEAN]
PAGE_DIR holds probe.html, probe.js and probe.wasm. The page posts its log and screenshot to the server."""
import argparse
import base64
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngdiff  # noqa: E402

# The page touches design points where the letterboxed canvas shows them.
EXPECTED = [
    'touch began 100.0 860.0',
    'touch moved 200.0 480.0',
    'touch ended 200.0 480.0',
    'touch began 270.0 10.0',
    'touch cancelled',
    'key 0',  # Escape
    'key 0',  # Backspace
    'key 4',  # ArrowUp
    'key 12',  # another key
    'key 0',  # the browser's back
    'lifecycle background',
    'lifecycle foreground',
]
# Sound as the page plays it: with sound allowed from the start, and before any gesture (the music waits
# in the suspended context, effects stay silent).
AUDIO_ALLOWED = [
    'audio playing: running 1 music 1 paused 0 effects 1',
    'audio paused: running 1 music 0 paused 1 effects 0',
    'audio resumed: running 1 music 1 paused 0 effects 0',
    'audio stopped: running 1 music 0 paused 0 effects 0',
    'audio missing file refused',
]
AUDIO_WAITING = [line.replace('running 1', 'running 0') for line in AUDIO_ALLOWED]
AUDIO_WAITING[0] = AUDIO_WAITING[0].replace('effects 1', 'effects 0')


def serve(root, results):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=root, **k)

        def log_message(self, *a):
            pass

        def do_POST(self):
            body = self.rfile.read(int(self.headers['Content-Length']))
            results.append(json.loads(body))
            self.send_response(204)
            self.end_headers()

    httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd


def blocks(w, h, rows, n=8):
    """The picture as averages of n × n blocks, one list of channel values per row of blocks."""
    out = []
    for y0 in range(0, h - n + 1, n):
        sums = [0] * (3 * (w // n))
        for y in range(y0, y0 + n):
            row = rows[y]
            for i in range(3 * (w // n)):
                bx, k = divmod(i, 3)
                sums[i] += sum(row[3 * x + k] for x in range(bx * n, bx * n + n))
        out.append([v / (n * n) for v in sums])
    return out


def run_page(page_dir, dpr, autoplay):
    """The page's report (log and screenshot) at a device pixel ratio; None when it gave none in 60 s."""
    results = []
    httpd = serve(page_dir, results)
    profile = tempfile.mkdtemp(prefix='probe-chromium-')
    url = 'http://127.0.0.1:%d/probe.html?input' % httpd.server_address[1]
    browser = subprocess.Popen(
        ['chromium', '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
         '--user-data-dir=' + profile, '--window-size=1080,960', '--force-device-scale-factor=%g' % dpr] +
        (['--autoplay-policy=no-user-gesture-required'] if autoplay else []) + [url],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(600):
            if results:
                break
            threading.Event().wait(0.1)
    finally:
        browser.terminate()
        browser.wait()
        httpd.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    return results[0] if results else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('page_dir')
    ap.add_argument('desktop_png')
    ap.add_argument('--out', default=None)
    # Text is rasterised by another engine (a few levels on glyph edges); a wrong transform, colour or
    # gradient moves whole bands far past these.
    ap.add_argument('--limit', type=float, default=3.5, help='mean difference over the picture')
    ap.add_argument('--band-limit', type=float, default=7.0, help='mean difference of any 40 rows')
    args = ap.parse_args()
    out = args.out or tempfile.mkdtemp(prefix='probe-')
    wb, hb, rb = pngdiff.read_png(args.desktop_png)
    failed = False
    for dpr, autoplay in ((1, True), (2, False)):
        report = run_page(args.page_dir, dpr, autoplay)
        if not report:
            print('FAIL (pixel ratio %g): the page reported nothing within 60 s' % dpr)
            failed = True
            continue
        log = report['log'].splitlines()
        head = [line for line in log if line.startswith('screenshot')]
        if not head or not head[0].startswith('screenshot written'):
            print('FAIL (pixel ratio %g): screenshot: %s' % (dpr, head))
            failed = True
            continue
        seen = [line for line in log if line.startswith(('touch', 'key', 'lifecycle'))]
        if seen != EXPECTED:
            print('FAIL (pixel ratio %g): input seen by the engine:\n  %s' % (dpr, '\n  '.join(seen)))
            failed = True
        heard = [line for line in log if line.startswith('audio') and line != 'audio done']
        if heard != (AUDIO_ALLOWED if autoplay else AUDIO_WAITING):
            print('FAIL (pixel ratio %g): sound:\n  %s' % (dpr, '\n  '.join(heard)))
            failed = True
        shot = os.path.join(out, 'probe-web-x%g.png' % dpr)
        with open(shot, 'wb') as f:
            f.write(base64.b64decode(report['shot']))
        wa, ha, ra = pngdiff.read_png(shot)
        if (wa, ha) != (wb, hb):
            print('FAIL: screenshot is %dx%d, the desktop one %dx%d' % (wa, ha, wb, hb))
            failed = True
            continue
        rows = [sum(abs(x - y) for x, y in zip(p, q)) / (3 * wa) for p, q in zip(ra, rb)]
        mean = sum(rows) / ha
        # Bands compared as blocks of 8 × 8 averaged: glyph edges rasterised differently even out, a
        # misplaced or miscoloured shape does not.
        ba, bb = blocks(wa, ha, ra), blocks(wb, hb, rb)
        bands = [sum(abs(x - y) for p, q in zip(ba[i:i + 5], bb[i:i + 5]) for x, y in zip(p, q)) /
                 (len(ba[0]) * len(ba[i:i + 5])) for i in range(0, len(ba), 5)]
        worst = max(range(len(bands)), key=lambda i: bands[i])
        print('pixel ratio %g: %s differs from the desktop picture by %.2f on average (limit %.1f), '
              'by %.2f in rows %d-%d (limit %.1f)' %
              (dpr, shot, mean, args.limit, bands[worst], worst * 40, worst * 40 + 39, args.band_limit))
        failed = failed or mean > args.limit or bands[worst] > args.band_limit
    print('FAIL' if failed else 'ok')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
