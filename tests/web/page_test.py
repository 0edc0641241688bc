"""The web page in headless Chromium: each game mode's shipped scripts give the same run as the
native headless `arcade` (transcript, store, scene, frames, errors), a picture of each mode,
the store kept in IndexedDB across reloads, the page's input, and what the page refuses.

    python3 tests/web/page_test.py [PageModeTest.test_runner ...]

ARCADE_PAGE is the built page (build/web), ARCADE_NATIVE the native `arcade` to compare with
(build/sanitize/app/arcade, else build/release/app/arcade), ARCADE_PAGE_PICTURES where the
pictures go (build/web-test)."""

import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = os.environ.get("ARCADE_PAGE", os.path.join(ROOT, "build", "web"))
PICTURES = os.environ.get("ARCADE_PAGE_PICTURES", os.path.join(ROOT, "build", "web-test"))


def native_arcade():
    if os.environ.get("ARCADE_NATIVE"):
        return os.environ["ARCADE_NATIVE"]
    for preset in ("sanitize", "release"):
        path = os.path.join(ROOT, "build", preset, "app", "arcade")
        if os.path.exists(path):
            return path
    raise RuntimeError("no native arcade to compare with: build a preset or set ARCADE_NATIVE")


# Each mode's shipped win and lose scripts (and the rest of what it ships to play headless),
# with the scene and options each is played with; and the frame of a picture that shows it.
SCRIPTS = {
    "runner": [("levels-win.json", 0, []), ("levels-lose-obstacle.json", 0, []),
               ("levels-lose-crates.json", 0, []), ("test-level-run.json", 1, []),
               ("test-level-death.json", 1, []), ("win-level.json", 2, ["debug-controls"]),
               ("lose-level.json", 2, ["debug-controls"]), ("destructibles-run.json", 3, []),
               ("ray-tool-fill.json", 4, []), ("daily-offline.json", 0, []),
               # Through the browser's fetch: the time service on this machine (TIME below).
               ("daily-first.json", 0, ["TIME"]), ("shop-buy.json", 0, ["TIME"])],
    "rings": [("rings-win.json", 0, []), ("rings-fail.json", 0, [])],
    "squad": [("battle-win.json", 0, [])],
    "shooter": [("shooter-win.json", 0, []), ("shooter-lose-hostage.json", 0, [])],
    "rescue": [("rescue-win.json", 0, []), ("rescue-caught-observer.json", 0, []),
               ("rescue-caught-laser.json", 0, [])],
    "race": [("race-win.json", 0, []), ("race-lose.json", 0, []), ("cameras.json", 4, [])],
    "colorstack": [("level1-run.json", 0, []), ("level2-run.json", 1, []),
                   ("level3-run.json", 2, []), ("restart.json", 0, [])],
    "playground": [("lights-walk.json", 0, []), ("platforms-loop.json", 1, []),
                   ("sea-float.json", 2, []), ("touch-drag.json", 3, []),
                   ("rope-swing.json", 4, []), ("swipes-draw.json", 5, []),
                   ("helicopter-stop.json", 6, []), ("walker-talk.json", 7, []),
                   ("phone-answer.json", 8, [])],
}
PICTURE = {"runner": ("levels-win.json", 0, 205), "rings": ("rings-win.json", 0, 215),
           "squad": ("battle-win.json", 0, 800), "shooter": ("shooter-win.json", 0, 100),
           "rescue": ("rescue-win.json", 0, 700), "race": ("race-win.json", 0, 300),
           "colorstack": ("level1-run.json", 0, 420), "playground": ("sea-float.json", 2, 300)}


class TimeService:
    """tools/time_service.py on a free port of this machine, for the daily reward and shop
    scripts; TIME in a script's flags stands for the settings that point the game at it."""

    def __init__(self):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        self._process = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "tools", "time_service.py"), "--date",
             "2026-12-16", "--port", str(self.port)], stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True)
        self._process.stdout.readline()  # it says it is up

    def flags(self):
        url = "http://127.0.0.1:%d/" % self.port
        return ["set=DailyReward.url=" + url, "set=DailyReward.urlDate=" + url + "api/json/est/now"]

    def close(self):
        self._process.terminate()
        self._process.wait()


def expand(flags, time_service):
    return [f for flag in flags for f in (time_service.flags() if flag == "TIME" else [flag])]


def page_query(mode, script=None, scene=0, flags=(), frames=None, fast=True):
    query = ["mode=" + mode, "scene=%d" % scene]
    if script:
        query.append("script=" + script)
    if frames is not None:
        query.append("frames=%d" % frames)
    for flag in flags:
        name, _, value = flag.partition("=")
        query.append(name + ("=" + urllib.parse.quote(value, safe="") if value else ""))
    if fast:
        query.append("fast")
    return "?" + "&".join(query)


def play_native(mode, script, scene, flags):
    with tempfile.TemporaryDirectory() as folder:
        command = [native_arcade(), "--headless", "--mode", mode, "--scene", str(scene),
                   "--store", os.path.join(folder, "progress.sqlite"),
                   "--script", os.path.join(ROOT, "assets", mode, "inputs", script),
                   "--dump", os.path.join(folder, "dump.json")]
        for flag in flags:
            name, _, value = flag.partition("=")
            command += ["--" + name] + ([value] if value else [])
        run = subprocess.run(command, capture_output=True, text=True, timeout=900)
        with open(os.path.join(folder, "dump.json")) as file:
            dump = json.load(file)
    return run.returncode, run.stdout.splitlines(), dump


def distinct_colours(png, box):
    """How many colours the PNG (8-bit RGB or RGBA, as Chromium writes) has inside box
    (left, top, right, bottom), sampled every fourth pixel."""
    width, height = struct.unpack(">II", png[16:24])
    depth, kind = png[24], png[25]
    assert depth == 8 and kind in (2, 6), "an 8-bit RGB(A) picture"
    channels = 3 if kind == 2 else 4
    data, at = b"", 8
    while at < len(png):
        length, = struct.unpack(">I", png[at:at + 4])
        if png[at + 4:at + 8] == b"IDAT":
            data += png[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(data)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind_of, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind_of == 1:
                row[i] = (row[i] + left) & 255
            elif kind_of == 2:
                row[i] = (row[i] + up) & 255
            elif kind_of == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind_of == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                row[i] = (row[i] + best) & 255
        rows.append(row)
        previous = row
    left, top, right, bottom = (int(v) for v in box)
    colours = set()
    for y in range(max(top, 0), min(bottom, height), 4):
        for x in range(max(left, 0), min(right, width), 4):
            colours.add(bytes(rows[y][x * channels:x * channels + 3]))
    return len(colours)


class PageTestCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(PAGE, "index.wasm")):
            raise RuntimeError("no page in %s: build it with scripts/web" % PAGE)
        cls.server = PageServer(PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def play_page(self, query, browser=None):
        """The page's outcome and transcript for the query, in a fresh browser unless given."""
        if browser is None:
            with Browser() as fresh:
                return self.play_page(query, fresh)
        browser.open(self.server.url + query)
        outcome = browser.wait_for_outcome()
        return outcome, browser.evaluate("arcadePage.transcript")


class PageModeTest(PageTestCase):
    """A test per mode: its scripts played in the page and natively, then its picture."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.time_service = TimeService()

    @classmethod
    def tearDownClass(cls):
        cls.time_service.close()
        super().tearDownClass()

    def check_mode(self, mode):
        for script, scene, flags in SCRIPTS[mode]:
            flags = expand(flags, self.time_service)
            with self.subTest(script=script):
                code, native_lines, native = play_native(mode, script, scene, flags)
                outcome, lines = self.play_page(page_query(mode, script, scene, flags))
                dump = outcome.get("dump", {})
                self.assertEqual(outcome["exitCode"], code, outcome.get("message"))
                for key in ("store", "scene", "frames", "errors"):
                    self.assertEqual(dump.get(key), native[key], key)
                self.assertEqual([l for l in lines if "] scene: " in l],
                                 [l for l in native_lines if "] scene: " in l])
                # The ending: the last line says how the run stopped.
                self.assertEqual(lines[-1:], native_lines[-1:])
                self.assertEqual(lines, native_lines, "the whole transcript")
        self.check_picture(mode)

    def check_picture(self, mode):
        script, scene, frames = PICTURE[mode]
        os.makedirs(PICTURES, exist_ok=True)
        path = os.path.join(PICTURES, mode + ".png")
        with Browser() as browser:
            outcome, _ = self.play_page(page_query(mode, script, scene, frames=frames), browser)
            self.assertEqual(outcome["exitCode"], 0, outcome.get("message"))
            box = browser.evaluate(
                "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                " return [r.left, r.top, r.right, r.bottom]; })()")
            browser.screenshot(path)
        with open(path, "rb") as file:
            colours = distinct_colours(file.read(), box)
        # A blank canvas or an error page has a handful of colours; a drawn scene hundreds.
        self.assertGreater(colours, 60, "%s: the canvas looks blank" % path)


for _mode in SCRIPTS:
    setattr(PageModeTest, "test_" + _mode, lambda self, mode=_mode: self.check_mode(mode))


class PageStoreTest(PageTestCase):
    """The store kept in IndexedDB: a reload right after a win, closing and reopening, and a
    store the page cannot read moved aside."""

    # levels-win.json: frame 1910 loads level 2, saving the level and the wallet.
    WIN_SAVED_AT = 1910

    def test_a_reload_right_after_the_win_keeps_it(self):
        with Browser() as browser:
            browser.open(self.server.url + page_query("runner", "levels-win.json"))
            browser.wait_for("arcadePage.framesKept >= %d" % self.WIN_SAVED_AT, 600)
            # At once: no further frame, no end of the run, is waited for.
            outcome, _ = self.play_page(page_query("runner", frames=1), browser)
        store = outcome["dump"]["store"]
        self.assertEqual(store.get("Level"), 2)
        self.assertEqual(store.get("Coin"), 55)

    def test_closing_and_reopening_the_browser_keeps_level_wallet_and_shop(self):
        profile = tempfile.mkdtemp(prefix="arcade-profile-")
        with Browser(profile=profile) as browser:
            won, _ = self.play_page(page_query("runner", "levels-win.json"), browser)
        with Browser(profile=profile) as browser:
            reopened, _ = self.play_page(page_query("runner", frames=1), browser)
        self.assertEqual(reopened["dump"]["store"], won["dump"]["store"])
        self.assertEqual(reopened["dump"]["store"]["Level"], 2)

    def test_an_unreadable_store_is_moved_aside(self):
        with Browser() as browser:
            self.play_page(page_query("runner", frames=1), browser)
            browser.evaluate("""new Promise((done, failed) => {
                const open = indexedDB.open('pocket-arcade', 1);
                open.onsuccess = () => {
                  const t = open.result.transaction('files', 'readwrite');
                  const files = t.objectStore('files');
                  files.clear();
                  files.put(new TextEncoder().encode('not a store '.repeat(400)),
                            'progress.sqlite');
                  t.oncomplete = () => { open.result.close(); done(true); };
                  t.onabort = () => failed(t.error);
                };
              })""")
            outcome, lines = self.play_page(page_query("runner", frames=1), browser)
            names = browser.evaluate("""new Promise(done => {
                const open = indexedDB.open('pocket-arcade', 1);
                open.onsuccess = () => {
                  const keys = open.result.transaction('files').objectStore('files').getAllKeys();
                  keys.onsuccess = () => done(keys.result);
                };
              })""")
        self.assertEqual(outcome["exitCode"], 0)
        moved = [line for line in lines if "] store: " in line and "could not be read" in line]
        self.assertEqual(len(moved), 1, lines[:5])
        self.assertIn("progress.sqlite", names)
        aside = [name for name in names if name.startswith("progress.sqlite.broken-")]
        self.assertEqual(len(aside), 1, names)


class PageBehaviourTest(PageTestCase):
    """The page's own parts: its menu, its input, hiding and showing, and what it refuses."""

    def test_the_menu_lists_every_mode_and_its_scenes(self):
        modes = sorted(m for m in os.listdir(os.path.join(ROOT, "assets"))
                       if os.path.exists(os.path.join(ROOT, "assets", m, "build.json")))
        with Browser() as browser:
            browser.open(self.server.url)
            browser.wait_for("document.body.dataset.state === 'menu'", 60)
            links = browser.evaluate(
                "[...document.querySelectorAll('#menu a')].map(a => a.getAttribute('href'))")
        self.assertEqual(sorted(l for l in links if "&" not in l),
                         ["?mode=" + m for m in modes])
        for mode in modes:
            with open(os.path.join(ROOT, "assets", mode, "build.json")) as file:
                scenes = len(json.load(file)["scenes"])
            self.assertIn("?mode=%s&scene=%d" % (mode, scenes - 1), links)

    def test_touches_mouse_keys_and_hiding_reach_the_game(self):
        with Browser() as browser:
            browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            # The scene's console lines too: they say what the game made of the touches.
            browser.open(self.server.url + page_query("playground", scene=3,
                                                      flags=["log=input,console"], fast=False))
            browser.wait_for("document.body.dataset.state === 'playing'", 60)
            left, top, width, height = browser.evaluate(
                "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                " return [r.left, r.top, r.width, r.height]; })()")
            at = lambda x, y, id=0: {"x": left + x * width, "y": top + y * height, "id": id}  # noqa: E731

            def send(method, **params):
                browser.call(method, **params)
                time.sleep(0.3)  # a frame or more between events, as a hand would

            send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[at(0.3, 0.5)])
            send("Input.dispatchTouchEvent", type="touchStart",
                 touchPoints=[at(0.3, 0.5), at(0.7, 0.25, 1)])
            send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[at(0.3, 0.5)])
            send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
            for kind in ("mousePressed", "mouseReleased"):
                send("Input.dispatchMouseEvent", type=kind, button="left", clickCount=1,
                     x=at(0.5, 0.75)["x"], y=at(0.5, 0.75)["y"])
            for kind in ("keyDown", "keyUp"):
                send("Input.dispatchKeyEvent", type=kind, key="ArrowLeft", code="ArrowLeft",
                     windowsVirtualKeyCode=37)
            for hidden in ("true", "false"):
                browser.evaluate(
                    "Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
                    "document.dispatchEvent(new Event('visibilitychange'))" % hidden)
                time.sleep(0.3)
            browser.wait_for("arcadePage.transcript.some(l => l.endsWith('app shown'))", 30)
            lines = [l.split("] ", 1)[1] for l in browser.evaluate("arcadePage.transcript")]
            canvas = browser.evaluate("[Module.canvas.width, Module.canvas.height]")
        # The screen taken from the canvas, then the touches and the mouse at the points
        # pressed, in the canvas's drawing pixels (the page's size here, no script fixing it),
        # y from the bottom.
        events = []
        for line in lines:
            if line.startswith("input: touch "):
                words, point = line[len("input: "):].split(" at (")
                x, y = (float(v) for v in point.rstrip(")").split(", "))
                events.append((words, round(x / canvas[0], 2), round(1 - y / canvas[1], 2)))
            elif line.startswith("input: "):
                events.append((line[len("input: "):],))
        self.assertEqual(events, [("screen %d x %d" % tuple(canvas),),
                                  ("touch 0 began", 0.3, 0.5), ("touch 1 began", 0.7, 0.25),
                                  ("touch 0 ended", 0.3, 0.5), ("touch 1 ended", 0.7, 0.25),
                                  ("mouse button 0 down",), ("touch 0 began", 0.5, 0.75),
                                  ("mouse button 0 up",), ("touch 0 ended", 0.5, 0.75),
                                  ("key Left down",), ("key Left up",), ("app hidden",),
                                  ("app shown",)])
        self.assertIn("console: TouchPhase Began", lines)

    def test_what_the_page_refuses_it_says(self):
        cases = [("?mode=nosuch", "no game mode \"nosuch\""),
                 ("?mode=runner&dump=x", "not \"dump\""),
                 ("?mode=runner&scene=9", "build index"),
                 ("?mode=runner&script=nosuch.json", "nosuch.json")]
        with Browser() as browser:
            for query, words in cases:
                with self.subTest(query=query):
                    outcome, _ = self.play_page(query, browser)
                    self.assertEqual(outcome["exitCode"], 2)
                    self.assertIn(words, outcome["message"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
