#!/usr/bin/python3
"""Plays the browser build in Debian's headless chromium, driven through its DevTools protocol, as a
player would: the menu shows, Start shows a level, holding D walks, a click shoots, F12 downloads
a screenshot, Escape pauses;
a setting changed in Options and a recorded replay survive a page reload; a corrupt stored progress
gives the defaults and one console line; Exit shows the card that the game has ended, silences the
page and offers the way back to the menu; the page's button and F11 go full screen; the desktop's test replays verify in the page, and the
replay the page recorded verifies in the desktop game.

Usage: browser_test.py WEB_GAME_FOLDER DESKTOP_GAME [SHOTS_FOLDER]
Pictures are compared as tests/e2e/run.sh compares them, in game pixels (1024 x 768)."""

import base64
import http.server
import io
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket
from PIL import Image, ImageChops

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
REPLAYS = ROOT / "tests" / "replays"
WIDTH, HEIGHT = 1024, 768
SETTINGS = "/home/web_user/.config/vexmoor/settings.txt"
PROGRESS = "/home/web_user/.local/share/vexmoor/progress.txt"


class Failure(Exception):
    pass


def gui_value(file, key):
    """The last value of a key in a GUI file of the content, as the game reads it."""
    lines = (ASSETS / "data" / "GUI" / file).read_text().splitlines()
    values = [line.split(":", 1)[1].strip() for line in lines if line.startswith(key + ":")]
    if not values:
        raise Failure(f"{key} is missing in {file}")
    return values[-1]


def button_centre(file, prefix):
    value = lambda key: int(gui_value(file, prefix + key))
    return value("X") + value("WIDTH") // 2, value("Y") + value("HEIGHT") // 2


# ------------------------------------------------------------------ picture checks

def differing(shot, box, image, image_box):
    """Pixels of a region that differ from an image's region by more than 3 % in a channel."""
    ours = shot.crop(box).convert("RGB")
    theirs = image.crop(image_box).convert("RGB")
    diff = ImageChops.difference(ours, theirs).point(lambda v: 255 if v > 8 else 0)
    channels = diff.split()
    any_channel = ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2])
    return sum(1 for v in any_channel.getdata() if v)


def region_shows(shot, box, image, image_box):
    area = (box[2] - box[0]) * (box[3] - box[1])
    return differing(shot, box, image, image_box) <= area * 3 // 100


def region_gone(shot, box, image, image_box):
    area = (box[2] - box[0]) * (box[3] - box[1])
    return differing(shot, box, image, image_box) > area // 2


def colour_count(shot, box, colour, tolerance=3):
    region = shot.crop(box).convert("RGB")
    return sum(1 for p in region.getdata() if all(abs(a - b) <= tolerance for a, b in zip(p, colour)))


MENU = Image.open(ASSETS / gui_value("VexmoorMainMenuInit.txt", "MAIN_MENU_PATH"))
PAUSE = Image.open(ASSETS / gui_value("VexmoorPauseInit.txt", "PAUSE_MENU_PATH"))
OPTIONS = Image.open(ASSETS / "textures/gui/overlays/vexmoor_options_backdrop.png")
PAUSE_X = int(gui_value("VexmoorPauseInit.txt", "PAUSE_MENU_X"))
PAUSE_Y = int(gui_value("VexmoorPauseInit.txt", "PAUSE_MENU_Y"))
START = button_centre("VexmoorMainMenuInit.txt", "START_")
QUIT = button_centre("VexmoorPauseInit.txt", "QUIT_")
EXIT = button_centre("VexmoorMainMenuInit.txt", "EXIT_")
OPTIONS_BUTTON = (668, 360)          # the game's own place, beside the menu file's buttons
MUSIC_ROW = (312, 170, 712, 210)     # the Options screen's first row, the music volume
MENU_BAND = (0, 0, 1024, 300)        # the menu's title band, above every button
AMMO_LINE = (50, 77, 250, 93)        # the HUD's "Ammo: c/r" line, in light yellow
AMMO_COLOUR = (0xFF, 0xFF, 0x80)
PLAYER_ORANGES = [(214, 140, 40), (169, 113, 39), (140, 96, 38)]


def menu_shown(shot):
    return region_shows(shot, MENU_BAND, MENU, MENU_BAND)


def pause_box():
    return (PAUSE_X + 20, PAUSE_Y + 20, PAUSE_X + 460, PAUSE_Y + 130)


def pause_shown(shot):
    return region_shows(shot, pause_box(), PAUSE, (20, 20, 460, 130))


def options_shown(shot):
    return region_shows(shot, (0, 0, 1024, 120), OPTIONS, (0, 0, 1024, 120))


def hud_shown(shot):
    return colour_count(shot, AMMO_LINE, AMMO_COLOUR) > 20


def ammo_mask(shot):
    region = shot.crop(AMMO_LINE).convert("RGB")
    return bytes(1 if all(abs(a - b) <= 3 for a, b in zip(p, AMMO_COLOUR)) else 0 for p in region.getdata())


def player_at(shot):
    """The centre of the player's orange below the HUD, or None when fewer than 60 pixels show it."""
    region = shot.crop((0, 100, 1024, 768)).convert("RGB")
    xs, ys = [], []
    for i, p in enumerate(region.getdata()):
        if any(all(abs(a - b) <= 10 for a, b in zip(p, o)) for o in PLAYER_ORANGES):
            xs.append(i % 1024)
            ys.append(i // 1024)
    if len(xs) <= 60:
        return None
    return (min(xs) + max(xs)) // 2, 100 + (min(ys) + max(ys)) // 2


def level_shown(shot):
    return region_gone(shot, MENU_BAND, MENU, MENU_BAND) and hud_shown(shot) and player_at(shot) is not None


# ------------------------------------------------------------------ the browser

class Server:
    """The game's folder and the test replays on 127.0.0.1, on a free port."""

    def __init__(self, site):
        handler = lambda *a, **k: http.server.SimpleHTTPRequestHandler(*a, directory=str(site), **k)
        http.server.SimpleHTTPRequestHandler.log_message = lambda *a: None
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()


class Browser:
    """Headless chromium with one page, its console kept, driven over the DevTools websocket."""

    def __init__(self, profile):
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
             "--remote-debugging-port=0", f"--user-data-dir={profile}", f"--window-size={WIDTH},{HEIGHT}",
             "--no-first-run", "--no-default-browser-check", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = pathlib.Path(profile) / "DevToolsActivePort"
        deadline = time.time() + 30
        while not port_file.exists() or len(port_file.read_text().split()) < 2:
            if time.time() > deadline or self.process.poll() is not None:
                raise Failure("chromium did not open its DevTools port")
            time.sleep(0.1)
        port = port_file.read_text().split()[0]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        # The page's viewport is the game's size: the canvas then shows the game's pixels one to one.
        self.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1, mobile=False)

    def _take(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
            self.console.append(text)
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self._take(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def pump(self, seconds):
        """Reads the events (the console) for a while; the page runs meanwhile."""
        end = time.time() + seconds
        while time.time() < end:
            self.ws.settimeout(max(0.01, end - time.time()))
            try:
                self._take(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(60)

    def wait_for(self, what, check, seconds):
        end = time.time() + seconds
        while time.time() < end:
            value = check()
            if value:
                return value
            self.pump(0.2)
        raise Failure(f"{what}: not within {seconds} s")

    def open(self, url):
        self.console.clear()
        self.call("Page.navigate", url=url)
        self.wait_for("the page's first frame", lambda: self.evaluate(
            "typeof vexmoor !== 'undefined' && vexmoor.firstFrameMs !== null"), 60)

    def screenshot(self):
        box = self.evaluate("(function(r){return [r.left, r.top, r.width, r.height]})"
                            "(document.getElementById('canvas').getBoundingClientRect())")
        shot = self.call("Page.captureScreenshot", format="png",
                         clip={"x": box[0], "y": box[1], "width": box[2], "height": box[3], "scale": 1})
        image = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
        return image.resize((WIDTH, HEIGHT), Image.NEAREST) if image.size != (WIDTH, HEIGHT) else image

    def until_screen(self, what, check, seconds=10):
        shots = []
        def look():
            shots[:] = [self.screenshot()]
            return check(shots[0])
        try:
            self.wait_for(what, look, seconds)
        except Failure:
            Browser.last_failed_shot = shots[0] if shots else None
            raise
        return shots[0]

    def _canvas_point(self, x, y):
        box = self.evaluate("(function(r){return [r.left, r.top, r.width, r.height]})"
                            "(document.getElementById('canvas').getBoundingClientRect())")
        return box[0] + x * box[2] / WIDTH, box[1] + y * box[3] / HEIGHT

    def click(self, x, y, hold=0.15):
        """A left click at a place in game pixels, held across several frames (input is polled)."""
        px, py = self._canvas_point(x, y)
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
        self.pump(0.1)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=px, y=py, button="left", clickCount=1)
        self.pump(hold)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=px, y=py, button="left", clickCount=1)
        self.pump(0.1)

    def hold_key(self, key, seconds):
        names = {"Escape": ("Escape", "Escape", 27), "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37), "F11": ("F11", "F11", 122),
                 "F12": ("F12", "F12", 123)}
        key_name, code, number = names[key] if key in names else (key, "Key" + key.upper(), ord(key.upper()))
        common = {"key": key_name, "code": code, "windowsVirtualKeyCode": number, "nativeVirtualKeyCode": number}
        text = {"text": key} if len(key) == 1 else {}
        self.call("Input.dispatchKeyEvent", type="keyDown", **common, **text)
        self.pump(seconds)
        self.call("Input.dispatchKeyEvent", type="keyUp", **common)
        self.pump(0.1)

    def read_file(self, path):
        """A file of the page's file system as bytes, or None when it is missing."""
        data = self.evaluate(f"""(function() {{
            try {{ var b = FS.readFile({json.dumps(path)}); }} catch (e) {{ return null; }}
            var s = ''; for (var i = 0; i < b.length; i++) s += String.fromCharCode(b[i]); return btoa(s); }})()""")
        return None if data is None else base64.b64decode(data)

    def stored(self):
        """Waits until the page has copied its files to IndexedDB."""
        self.wait_for("the browser storage's copy", lambda: self.evaluate("!Module.storageBusy()"), 20)

    def close(self):
        try:
            self.ws.close()
        finally:
            self.process.terminate()
            self.process.wait(timeout=20)


# ------------------------------------------------------------------ the play

def play(browser, base, shots, downloads):
    def keep(name, shot):
        shot.save(shots / f"{name}.png")
        return shot

    browser.open(base + "index.html")
    load_ms = browser.evaluate("vexmoor.firstFrameMs")
    print(f"browser: first frame {load_ms:.0f} ms after the page's start; the canvas "
          + browser.evaluate("JSON.stringify([innerWidth, innerHeight, canvas.width, canvas.height,"
                             " canvas.getBoundingClientRect()])"))
    # A fresh browser has no stored progress: the defaults, and nothing said about it.
    if any("progress.txt" in line for line in browser.console):
        raise Failure(f"a missing progress was reported: {browser.console}")
    text = browser.evaluate("document.getElementById('start').textContent")
    if text != "Click to play":
        raise Failure(f"the start card says {text!r}, not 'Click to play'")
    browser.click(512, 384)
    if not browser.evaluate("vexmoor.started && document.getElementById('start').hidden"):
        raise Failure("the first click did not take the 'Click to play' card away")
    keep("01-menu", browser.until_screen("the main menu", menu_shown))

    browser.click(*START)
    level = keep("02-level", browser.until_screen("a level after Start", level_shown))
    before = player_at(level)
    browser.hold_key("d", 0.8)
    def walked_right(shot):
        now = player_at(shot)
        # The view moves with the player: the player's sprite, or the ground under it, moved right.
        return now is not None and (now[0] - before[0] >= 16 or
                                    differing(shot, (0, 300, 1024, 768), level, (0, 300, 1024, 768)) > 20000)
    keep("03-walked", browser.until_screen("holding D moved the player", walked_right))

    shot = browser.screenshot()
    ammo = ammo_mask(shot)
    x, y = player_at(shot)
    browser.click(min(x + 200, 1000), y)
    keep("04-shot", browser.until_screen("a click shot (the clip on the HUD dropped)",
                                         lambda s: hud_shown(s) and ammo_mask(s) != ammo))

    # F12: the screenshot the game writes is downloaded as a PNG of the game's size.
    browser.hold_key("F12", 0.2)
    downloaded = browser.wait_for("the screenshot downloaded", lambda: next(
        (p for p in downloads.glob("vexmoor-*.png") if p.stat().st_size > 0), None), 10)
    if Image.open(downloaded).size != (WIDTH, HEIGHT):
        raise Failure(f"the downloaded screenshot {downloaded} is not {WIDTH} x {HEIGHT}")

    browser.hold_key("Escape", 0.2)
    keep("05-paused", browser.until_screen("Escape paused", lambda s: pause_shown(s) and not hud_shown(s)))

    browser.click(*QUIT)
    keep("06-menu-again", browser.until_screen("Quit went back to the menu", menu_shown))
    browser.stored()
    return load_ms


def options_survive_reload(browser, base, shots):
    browser.click(*OPTIONS_BUTTON)
    before = browser.until_screen("the Options screen", options_shown)
    browser.hold_key("ArrowLeft", 0.2)
    lowered = browser.until_screen("the music volume's row changed",
                                   lambda s: differing(s, MUSIC_ROW, before, MUSIC_ROW) > 50)
    lowered.save(shots / "07-options-lowered.png")
    browser.stored()
    written = browser.read_file(SETTINGS) or b""
    if b"MUSIC_VOLUME:7" not in written.splitlines():
        raise Failure(f"the settings file does not hold MUSIC_VOLUME:7: {written!r}")
    browser.open(base + "index.html")
    browser.click(512, 384)
    browser.until_screen("the menu after a reload", menu_shown)
    kept = browser.read_file(SETTINGS) or b""
    if b"MUSIC_VOLUME:7" not in kept.splitlines():
        raise Failure(f"after a reload the settings file does not hold MUSIC_VOLUME:7: {kept!r}")
    browser.click(*OPTIONS_BUTTON)
    again = browser.until_screen("the Options screen after a reload", options_shown)
    again.save(shots / "08-options-after-reload.png")
    if differing(again, MUSIC_ROW, lowered, MUSIC_ROW) > 40:
        raise Failure("after a reload the music volume's row does not show the lowered volume")
    browser.hold_key("Escape", 0.2)
    browser.until_screen("the menu after Options", menu_shown)


def corrupt_progress(browser, base):
    browser.evaluate(f"""FS.mkdirTree('/home/web_user/.local/share/vexmoor');
        FS.writeFile({json.dumps(PROGRESS)}, new Uint8Array([0, 255, 1, 76, 69, 86, 69, 76, 58, 10, 200, 0]));
        Module.persistStorage(); true""")
    browser.stored()
    browser.open(base + "index.html")
    browser.click(512, 384)
    browser.until_screen("the menu over a corrupt progress", menu_shown)
    lines = [line for line in browser.console if "progress.txt" in line]
    if len(lines) != 1:
        raise Failure(f"a corrupt progress gave {len(lines)} console lines naming it, not one: {browser.console}")
    print(f"browser: corrupt progress: {lines[0]}")


def exit_ends_the_game(browser):
    browser.click(*EXIT)
    browser.wait_for("the card saying the game has ended", lambda: browser.evaluate(
        "!document.getElementById('ended').hidden && Module.SDL2.audioContext.state !== 'running'"), 10)
    browser.call("Runtime.evaluate", expression="document.getElementById('again').click()")
    browser.wait_for("the page anew after 'Back to the menu'", lambda: browser.evaluate(
        "typeof vexmoor !== 'undefined' && vexmoor.firstFrameMs !== null && document.getElementById('ended').hidden"), 60)
    browser.click(512, 384)
    browser.until_screen("the menu after 'Back to the menu'", menu_shown)


def full_screen(browser):
    """The page's button and the game's F11 each ask the browser for full screen."""
    x, y = browser.evaluate("(function(r){return [r.left + r.width / 2, r.top + r.height / 2]})"
                            "(document.getElementById('fullscreen').getBoundingClientRect())")
    browser.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
    browser.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)
    browser.wait_for("full screen after the page's button", lambda: browser.evaluate("document.fullscreenElement !== null"), 5)
    browser.evaluate("document.exitFullscreen().then(function () { return true; })")
    browser.hold_key("F11", 0.2)
    browser.wait_for("full screen after F11", lambda: browser.evaluate("document.fullscreenElement !== null"), 5)
    browser.evaluate("document.exitFullscreen().then(function () { return true; })")


def verify_in_page(browser, base, replay_url):
    browser.console.clear()
    browser.call("Page.navigate", url=f"{base}index.html?replay={replay_url}&verify")
    verdict = browser.wait_for(f"a verdict for {replay_url}", lambda: next(
        (line for line in browser.console if line.startswith("replay ") or "played.vxr" in line), None), 240)
    return verdict


def newest_replay(browser):
    names = browser.evaluate("""(function() {
        try { return FS.readdir('/libsdl/vexmoor/replays').filter(function (n) { return n.endsWith('.vxr'); }); }
        catch (e) { return []; } })()""")
    if not names:
        raise Failure("the page recorded no replay under /libsdl/vexmoor/replays")
    return "/libsdl/vexmoor/replays/" + sorted(names)[-1]


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    game = pathlib.Path(sys.argv[1]).resolve()
    desktop = pathlib.Path(sys.argv[2]).resolve()
    work = pathlib.Path(tempfile.mkdtemp(prefix="vexmoor-web-test-"))
    shots = pathlib.Path(sys.argv[3]) if len(sys.argv) > 3 else work / "shots"
    shots.mkdir(parents=True, exist_ok=True)
    site = work / "site"
    site.mkdir()
    for name in ("index.html", "vexmoor.js", "vexmoor.wasm", "vexmoor.data"):
        os.symlink(game / name, site / name)
    os.symlink(REPLAYS, site / "replays")
    (site / "recorded").mkdir()
    server = Server(site)
    browser = Browser(work / "profile")
    base = f"http://127.0.0.1:{server.port}/"
    passed = failed = 0
    try:
        downloads = work / "downloads"
        downloads.mkdir()
        browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=str(downloads))
        for name, step in [("play", lambda: play(browser, base, shots, downloads)),
                           ("options survive a reload", lambda: options_survive_reload(browser, base, shots)),
                           ("corrupt progress", lambda: corrupt_progress(browser, base)),
                           ("Exit ends the game", lambda: exit_ends_the_game(browser)),
                           ("full screen", lambda: full_screen(browser))]:
            step()
            print(f"browser: {name}: passed")
            passed += 1
        # Recorded in the first page load: read after two reloads, so kept across them too.
        recorded = browser.read_file(newest_replay(browser))
        (site / "recorded" / "browser.vxr").write_bytes(recorded)
        shutil.copy(site / "recorded" / "browser.vxr", shots / "browser.vxr")
        replays = [f"replays/{p.name}" for p in sorted(REPLAYS.glob("*.vxr"))] + ["recorded/browser.vxr"]
        for replay in replays:
            verdict = verify_in_page(browser, base, replay)
            print(f"browser: verify {replay}: {verdict}")
            if not verdict.startswith("replay verified"):
                raise Failure(f"{replay} did not verify in the page: {verdict}")
            passed += 1
        run = subprocess.run([str(desktop), "--replay", str(site / "recorded" / "browser.vxr"), "--verify"],
                             capture_output=True, text=True, timeout=240,
                             env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
        print(f"desktop: verify the browser's replay: {run.stdout.strip()} {run.stderr.strip()}")
        if run.returncode != 0:
            raise Failure("the replay recorded in the page does not verify on the desktop")
        passed += 1
    except Failure as failure:
        failed += 1
        print(f"browser test FAILED: {failure}", file=sys.stderr)
        print("browser console:\n  " + "\n  ".join(browser.console[-30:]), file=sys.stderr)
        last = getattr(Browser, "last_failed_shot", None)
        if last is not None:
            last.save(shots / "failed.png")
        print(f"screenshots in {shots}", file=sys.stderr)
    finally:
        browser.close()
        server.stop()
        # The browser's profile and the served folder go; screenshots stay where asked for, or on a failure.
        if failed == 0 or shots.parent != work:
            shutil.rmtree(work, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
