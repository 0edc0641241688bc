"""The page's figures, measured in one run and printed as one table (scripts/web --bench):
the runner level's frame in the page against the native one, the time from loading the page
to its first drawn frame, and the page's download size, compressed.

    python3 tests/web/page_bench.py NATIVE_ARCADE"""

import gzip
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = os.path.join(ROOT, "build", "web")
SCRIPT = "levels-win.json"  # level 1 of the runner, to the win and on to level 2
FRAMES = 2000
# The frames after which the page's code is compiled: the browser compiles each function of the
# WebAssembly the first time it runs, and again, optimised, once it has run often.
WARM = 1000
ROUNDS = 3
NATIVE_ROUNDS = 5


def native_seconds(arcade, frames):
    command = [arcade, "--headless", "--quiet", "--store", ":memory:", "--frames", str(frames),
               "--script", os.path.join(ROOT, "assets", "runner", "inputs", SCRIPT)]
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def native_frame_ms(fastest, first, last):
    """The native frame over frames first+1 to last: the fastest run to `last` less the fastest
    run to `first`."""
    return (fastest[last] - fastest[first]) * 1000 / (last - first)


def main():
    arcade = sys.argv[1]
    server = PageServer(PAGE)
    # Each round: the whole run's frame, and the frame once WARM frames have run, with the
    # frame the page had got to when it was asked (the native window is the same frames); then
    # the native runs, so that both see the machine as busy.
    whole, warm, first_frame_ms = [], [], []
    native = {}  # the fastest native run to so many frames, in seconds
    try:
        for _ in range(ROUNDS):
            with Browser() as browser:
                browser.open(server.url + "?mode=runner&script=%s&frames=%d&fast" %
                             (SCRIPT, FRAMES))
                browser.wait_for("arcadePage.stepped.frames >= %d" % WARM, 600)
                start = browser.evaluate("arcadePage.stepped")
                outcome = browser.wait_for_outcome()
                end = browser.evaluate("arcadePage.stepped")
                whole.append(outcome["stepMs"])
                warm.append(((end["ms"] - start["ms"]) / (end["frames"] - start["frames"]),
                             int(start["frames"])))
            with Browser() as browser:
                browser.open(server.url + "?mode=runner")
                browser.wait_for("arcadePage.firstFrameMs !== null", 60)
                first_frame_ms.append(browser.evaluate("arcadePage.firstFrameMs"))
            for frames in {0, FRAMES} | {start for _, start in warm}:
                for _ in range(NATIVE_ROUNDS):
                    seconds = native_seconds(arcade, frames)
                    native[frames] = min(native.get(frames, seconds), seconds)
    finally:
        server.close()
    warm_ms, warm_from = min(warm)
    native_whole = native_frame_ms(native, 0, FRAMES)
    native_warm = native_frame_ms(native, warm_from, FRAMES)
    files = ["index.html", "index.js", "index.wasm", "index.data"]
    raw = sum(os.path.getsize(os.path.join(PAGE, f)) for f in files)
    packed = 0
    for name in files:
        with open(os.path.join(PAGE, name), "rb") as file:
            packed += len(gzip.compress(file.read(), 9))

    rows = [("runner level frame, page, frames 1-%d" % FRAMES, min(whole), native_whole,
             "ms/frame (vs native, goal <= 2x; page code compiled as it first runs)"),
            ("runner level frame, page, frames %d-%d" % (warm_from + 1, FRAMES), warm_ms,
             native_warm, "ms/frame (vs native, goal <= 2x; page code compiled)"),
            ("page load to first drawn frame", statistics.median(first_frame_ms), 2000,
             "ms (vs the 2 s goal)"),
            ("page download, gzip -9", packed / 1e6, 8, "MB (vs the 8 MB goal; %.2f MB raw)" %
             (raw / 1e6))]
    header = ("figure", "measured", "against", "ratio", "unit")
    table = [header] + [(f, "%.4g" % v, "%.4g" % b, "%.3g" % (v / b), u) for f, v, b, u in rows]
    widths = [max(len(r[i]) for r in table) for i in range(len(header))]
    for r in table:
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())


if __name__ == "__main__":
    main()
