"""Headless Chromium driven through the DevTools protocol over a pipe, and the page served
from a folder on 127.0.0.1: what the page tests and the page's benchmark share."""

import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


class PageServer:
    """The page's folder served on 127.0.0.1 (a free port unless given) from a thread."""

    def __init__(self, folder, port=0):
        handler = functools.partial(_QuietHandler, directory=folder)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self._server.server_address[1]

    def close(self):
        self._server.shutdown()
        self._server.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def chromium_path():
    """Chromium on PATH, or where ARCADE_CHROMIUM says."""
    path = os.environ.get("ARCADE_CHROMIUM") or shutil.which("chromium")
    if not path:
        raise RuntimeError("no chromium on PATH (scripts/deps installs it; or set ARCADE_CHROMIUM)")
    return path


class Browser:
    """One headless Chromium with a profile of its own (so its own IndexedDB) unless given one,
    software WebGL, and one page. Commands go over --remote-debugging-pipe: file descriptors 3 and 4."""

    def __init__(self, width=900, height=1000, profile=None):
        # A profile given is kept (another browser may open it again); a fresh one is removed.
        self._keep_profile = profile is not None
        self._profile = profile or tempfile.mkdtemp(prefix="arcade-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        arguments = [chromium_path(), "--headless", "--remote-debugging-pipe",
                     "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--user-data-dir=" + self._profile, "--window-size=%d,%d" % (width, height),
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-quic",
                     "--autoplay-policy=no-user-gesture-required", "about:blank"]
        # Chromium will not start as root with its sandbox; only then is it turned off.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")

        def descriptors():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        self._process = subprocess.Popen(arguments, preexec_fn=descriptors, pass_fds=(3, 4),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self._events = []
        targets = self._call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self._session = self._call("Target.attachToTarget", targetId=page["targetId"],
                                   flatten=True)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")

    def close(self):
        try:
            self._call("Browser.close")
        except (OSError, RuntimeError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        if not self._keep_profile:
            shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # -- the protocol

    def _send(self, message):
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._to_browser, data):]

    def _receive(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("chromium closed the pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def _call(self, method, session=None, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self._send(message)
        while True:
            reply = self._receive()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            if "method" in reply:
                self._events.append(reply)

    def call(self, method, **params):
        """A command to the page."""
        return self._call(method, self._session, **params)

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page (awaited when it is a promise)."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    # -- the page

    def open(self, url):
        self.call("Page.navigate", url=url)
        self.wait_for("document.readyState === 'complete' && !!window.arcadePage", 60)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)
        self.wait_for("document.readyState === 'complete' && !!window.arcadePage", 60)

    def wait_for(self, expression, seconds):
        """Waits until the expression is true in the page; its last value otherwise fails."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                if self.evaluate(expression):
                    return
            except RuntimeError:
                pass  # the page is between two documents
            if time.monotonic() > deadline:
                raise TimeoutError("the page did not get to: " + expression)
            time.sleep(0.05)

    def wait_for_outcome(self, seconds=600):
        """The outcome the page tells once its run is over: exit code, dump, figures."""
        self.wait_for("window.arcadePage && window.arcadePage.outcome !== null", seconds)
        return self.evaluate("window.arcadePage.outcome")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))


if __name__ == "__main__":
    # browser.py serve FOLDER PORT: what scripts/web serves the page with.
    import sys
    if sys.argv[1:2] != ["serve"] or len(sys.argv) != 4:
        sys.exit("usage: browser.py serve FOLDER PORT")
    served = PageServer(sys.argv[2], int(sys.argv[3]))
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        served.close()
