"""A phone in headless Chromium, driven over the DevTools protocol: serves a folder on 127.0.0.1,
opens it at 390 x 844 CSS pixels with a device pixel ratio of 2 and touch enabled, and offers real
touches, page evaluation and screenshots. Used by the browser test and the web benchmark.

Needs Debian's chromium and python3-websockets (run with /usr/bin/python3)."""

import asyncio
import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request
import zlib

import websockets

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}

# Headless with WebGL 2 on the software renderer; no sandbox because CI runs as root; shared memory
# in a temporary folder because a container's /dev/shm may be tiny.
CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-dev-shm-usage",
    "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--mute-audio",
    "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass


class Server:
    """Serves `folder` on 127.0.0.1 (a free port) in a background thread."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        socketserver.TCPServer.allow_reuse_address = True
        self._httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self._httpd.server_address[1]
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._httpd.shutdown()
        self._httpd.server_close()


class Phone:
    """One Chromium with one page emulating a phone. Use as `async with Phone() as phone:`."""

    def __init__(self, chromium="chromium", log=print):
        self._chromium = shutil.which(chromium) or chromium
        self._log = log
        self._next_id = 0
        self._pending = {}
        self._events = []
        self.console = []
        # Everything the browser's console would show as an error: console.error calls, exceptions,
        # and the browser's own error entries (a failed load, an ignored intervention).
        self.errors = []

    async def __aenter__(self):
        self._profile = tempfile.mkdtemp(prefix="reefrun-chromium-")
        self._process = subprocess.Popen(
            [self._chromium, *CHROMIUM_FLAGS, "--user-data-dir=" + self._profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = await self._devtools_port()
        page = await self._page_target(port)
        self._ws = await websockets.connect(page["webSocketDebuggerUrl"], max_size=64 * 1024 * 1024)
        self._reader = asyncio.ensure_future(self._read())
        for domain in ("Page", "Runtime", "Log"):
            await self.send(domain + ".enable")
        await self.send("Emulation.setDeviceMetricsOverride", **PHONE)
        await self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        return self

    async def __aexit__(self, *exc):
        self._reader.cancel()
        await self._ws.close()
        self._process.terminate()
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        shutil.rmtree(self._profile, ignore_errors=True)

    async def _devtools_port(self):
        marker = os.path.join(self._profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                raise RuntimeError("chromium exited at start (code %d)" % self._process.returncode)
            if os.path.exists(marker):
                with open(marker) as f:
                    lines = f.read().split()
                if lines:
                    return int(lines[0])
            await asyncio.sleep(0.05)
        raise RuntimeError("chromium did not open its DevTools port within 30 s")

    async def _page_target(self, port):
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=5) as r:
                pages = [t for t in json.load(r) if t.get("type") == "page"]
            if pages:
                return pages[0]
            await asyncio.sleep(0.1)
        raise RuntimeError("chromium showed no page")

    async def _read(self):
        async for text in self._ws:
            message = json.loads(text)
            if "id" in message:
                future = self._pending.pop(message["id"], None)
                if future and not future.done():
                    future.set_result(message)
            elif message.get("method") == "Runtime.consoleAPICalled":
                args = message["params"].get("args", [])
                line = " ".join(str(a.get("value", a.get("description", ""))) for a in args)
                self.console.append(line)
                if message["params"].get("type") in ("error", "assert"):
                    self.errors.append("console.error: " + line)
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
                self.errors.append(self.console[-1])
            elif message.get("method") == "Log.entryAdded":
                entry = message["params"]["entry"]
                if entry.get("level") == "error":
                    self.errors.append("%s: %s (%s)" % (entry.get("source"), entry.get("text"), entry.get("url", "")))
            else:
                self._events.append(message)

    async def send(self, method, **params):
        self._next_id += 1
        future = asyncio.get_running_loop().create_future()
        self._pending[self._next_id] = future
        await self._ws.send(json.dumps({"id": self._next_id, "method": method, "params": params}))
        message = await asyncio.wait_for(future, timeout=60)
        if "error" in message:
            raise RuntimeError("%s: %s" % (method, message["error"]))
        return message.get("result", {})

    async def evaluate(self, expression):
        result = await self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("page error in %s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    async def navigate(self, url):
        self._events.clear()
        await self.send("Page.navigate", url=url)

    async def reload(self):
        self._events.clear()
        await self.send("Page.reload", ignoreCache=False)

    async def wait_for(self, expression, timeout, what=None, poll=0.1):
        """Waits until the page expression is truthy; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = await self.evaluate(expression)
            except RuntimeError:
                value = None  # the page may be between documents
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError("waited %.0f s for %s%s" % (timeout, what or expression, self._console_tail()))
            await asyncio.sleep(poll)

    async def state(self):
        return await self.evaluate("window.reefrun && window.reefrun.state ? reefrun.state() : null")

    async def frame(self):
        return await self.evaluate("Module.ccall('reefrun_frame', 'number', [], [])")

    async def wait_game(self, expression, frames, what, stall_seconds=120):
        """Waits until the page expression is truthy, counting the game's frames rather than the
        clock: fails when the game ran `frames` frames without it, or drew no frame for
        `stall_seconds`. Returns the expression's value."""
        probe = "[Module.ccall('reefrun_frame', 'number', [], []), (%s)]" % expression
        start = last = None
        last_change = time.monotonic()
        while True:
            try:
                frame, value = await self.evaluate(probe)
            except RuntimeError:
                frame, value = last, None  # the page may be between documents
            if value:
                return value
            if frame is not None:
                start = frame if start is None or frame < start else start
                if frame != last:
                    last, last_change = frame, time.monotonic()
                if frame - start > frames:
                    raise TimeoutError("the game ran %d frames without %s%s" % (frames, what, self._console_tail()))
            if time.monotonic() - last_change > stall_seconds:
                raise TimeoutError("the game drew no frame for %d s while waiting for %s%s"
                                   % (stall_seconds, what, self._console_tail()))
            await asyncio.sleep(0.01)

    async def next_frames(self, count=1):
        """Waits until the game has run `count` more frames."""
        target = await self.frame() + count
        await self.wait_game("Module.ccall('reefrun_frame', 'number', [], []) >= %d" % target, count + 1,
                             "%d more frames" % count)

    def _console_tail(self):
        return "\n  console:\n  " + "\n  ".join(self.console[-15:])

    # Touches, in CSS pixels of the page. `points` is a list of (id, x, y): the fingers down after
    # this event. Each event waits until the game has taken it, so the steps of a gesture reach the
    # game in separate frames however fast or slow those are.
    async def touch(self, kind, points):
        seen = await self.evaluate("reefrun.state().touchEvents")
        await self.send("Input.dispatchTouchEvent", type=kind,
                        touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                                     for i, x, y in points])
        # (A touch that quits the game ends the frames: then the game's quit request is the answer.)
        await self.wait_game("(s => s.touchEvents > %d || s.quit)(reefrun.state())" % seen, 600,
                             "the game to take a %s" % kind)

    async def tap(self, x, y):
        await self.touch("touchStart", [(1, x, y)])
        await self.touch("touchEnd", [])

    async def screenshot(self, path=None, scale=1.0):
        """The page as a PNG (saved to `path` when given), decoded; `scale` < 1 gives a smaller
        picture, quick to decode."""
        params = {"format": "png"}
        if scale != 1.0:
            params["clip"] = {"x": 0, "y": 0, "width": PHONE["width"], "height": PHONE["height"], "scale": scale}
        result = await self.send("Page.captureScreenshot", **params)
        data = base64.b64decode(result["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return Image.from_png(data)


class Image:
    """An RGB(A) picture decoded from PNG (8-bit, not interlaced: what Chromium writes)."""

    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    @staticmethod
    def from_png(data):
        assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
        pos, idat = 8, b""
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                assert depth == 8 and interlace == 0 and colour in (2, 6), "unexpected PNG format"
                channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        raw = zlib.decompress(idat)
        stride = width * channels
        rows, previous = [], bytearray(stride)
        for y in range(height):
            start = y * (stride + 1)
            kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                if kind == 1:
                    line[i] = (line[i] + a) & 0xFF
                elif kind == 2:
                    line[i] = (line[i] + b) & 0xFF
                elif kind == 3:
                    line[i] = (line[i] + (a + b) // 2) & 0xFF
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
            rows.append(bytes(line))
            previous = line
        return Image(width, height, channels, rows)

    def pixel(self, x, y):
        row = self.rows[y]
        i = x * self.channels
        return row[i], row[i + 1], row[i + 2]

    def distinct_colours(self, step=7):
        return len({self.pixel(x, y) for y in range(0, self.height, step) for x in range(0, self.width, step)})
