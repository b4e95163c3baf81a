#!/usr/bin/python3
"""Measures the browser build against the desktop build on this machine, side by side, for the
README: the bytes the page downloads (as sent gzip-compressed), the time from the page's start to
its first menu frame, and the CPU each build spends on a second of play in three levels, the player
standing at the level's start (--level NAME on both).

The browser: headless chromium (software WebGL), its frame callback timed on the page's main thread
and the CPU of all its processes read from /proc. The desktop: the game in Xvfb, its process's CPU
read from /proc. By hand only, not a test: speed is measured, never asserted.

Usage: frame_figures.py WEB_GAME_FOLDER DESKTOP_GAME [SECONDS]"""

import gzip
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
import browser_test  # noqa: E402  the DevTools driver and the local server

LEVELS = ["Edge of the Moor", "Sunken Causeway", "Ruins of Vex"]
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pids):
    """User and system CPU of these processes, in seconds; a process gone counts nothing."""
    total = 0
    for pid in pids:
        try:
            fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / TICKS


def descendants(pid):
    found = [pid]
    for child in pathlib.Path("/proc").glob("[0-9]*/stat"):
        try:
            parent = int(child.read_text().rsplit(")", 1)[1].split()[1])
        except (FileNotFoundError, ProcessLookupError, ValueError):
            continue
        if parent in found or parent == pid:
            found.append(int(child.parent.name))
    return found


def download_sizes(game):
    sizes = {}
    for name in ("index.html", "vexmoor.js", "vexmoor.wasm", "vexmoor.data"):
        raw = (game / name).read_bytes()
        sizes[name] = (len(raw), len(gzip.compress(raw, 6)))
    return sizes


def browser_figures(game, seconds):
    work = pathlib.Path(tempfile.mkdtemp(prefix="vexmoor-figures-"))
    site = work / "site"
    site.mkdir()
    for name in ("index.html", "vexmoor.js", "vexmoor.wasm", "vexmoor.data"):
        os.symlink(game / name, site / name)
    server = browser_test.Server(site)
    browser = browser_test.Browser(work / "profile")
    base = f"http://127.0.0.1:{server.port}/index.html"
    results = {}
    try:
        loads = []
        for _ in range(3):
            browser.open(base)
            loads.append(browser.evaluate("vexmoor.firstFrameMs"))
        results["load"] = loads
        for level in LEVELS:
            browser.open(base + "?level=" + level.replace(" ", "%20"))
            browser.click(512, 384)
            browser.pump(3)
            browser.evaluate("""(function() {
                window.timing = {frames: 0, ms: 0, start: 0};
                Module.preMainLoop = function () { timing.start = performance.now(); };
                Module.postMainLoop = function () { timing.frames++; timing.ms += performance.now() - timing.start; };
                return true; })()""")
            pids = descendants(browser.process.pid)
            cpu_before, wall_before = cpu_seconds(pids), time.time()
            browser.pump(seconds)
            cpu, wall = cpu_seconds(pids) - cpu_before, time.time() - wall_before
            timing = browser.evaluate("timing")
            results[level] = {"frames": timing["frames"] / wall, "frame_ms": timing["ms"] / max(1, timing["frames"]),
                              "cpu_per_s": cpu / wall}
    finally:
        browser.close()
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    return results


def desktop_figures(game, seconds):
    results = {}
    for level in LEVELS:
        home = tempfile.mkdtemp(prefix="vexmoor-figures-")
        env = dict(os.environ, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data")
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("SDL_RENDER_DRIVER", None)
        env["SDL_AUDIODRIVER"] = "dummy"
        xvfb = subprocess.Popen(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", str(game), "--level", level],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(4)
            pids = [p for p in descendants(xvfb.pid)
                    if pathlib.Path(f"/proc/{p}/comm").exists() and
                    pathlib.Path(f"/proc/{p}/comm").read_text().strip() == "vexmoor"]
            if not pids:
                raise RuntimeError(f"the desktop game did not start in {level}")
            cpu_before, wall_before = cpu_seconds(pids), time.time()
            time.sleep(seconds)
            results[level] = {"cpu_per_s": (cpu_seconds(pids) - cpu_before) / (time.time() - wall_before)}
        finally:
            for p in descendants(xvfb.pid)[1:]:
                try:
                    os.kill(p, 15)
                except ProcessLookupError:
                    pass
            xvfb.wait(timeout=20)
            shutil.rmtree(home, ignore_errors=True)
    return results


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    game, desktop = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    sizes = download_sizes(game)
    for name, (raw, packed) in sizes.items():
        print(f"download {name}: {raw} bytes, {packed} gzip-compressed")
    print(f"download in all: {sum(p for _, p in sizes.values())} bytes gzip-compressed")
    web = browser_figures(game, seconds)
    print("browser: first menu frame after " + ", ".join(f"{ms:.0f}" for ms in web["load"]) + " ms (three loads)")
    native = desktop_figures(desktop, seconds)
    for level in LEVELS:
        b, d = web[level], native[level]
        # The desktop paces its frames at 16 ms (SdlTimer): 62.5 frames a second while a frame takes less.
        browser_frame, desktop_frame = b["cpu_per_s"] * 1000 / b["frames"], d["cpu_per_s"] * 1000 / 62.5
        print(f"{level}: browser {b['frames']:.1f} frames/s, frame callback {b['frame_ms']:.2f} ms on the page's "
              f"thread, CPU {b['cpu_per_s'] * 1000:.0f} ms/s = {browser_frame:.1f} ms a frame; desktop CPU "
              f"{d['cpu_per_s'] * 1000:.0f} ms/s = {desktop_frame:.1f} ms a frame; browser/desktop a frame "
              f"{browser_frame / desktop_frame:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
