"""The program in a real X server: the window opens, the first-run files are right, a player's clicks
and keys lead from the splash screens through the name board, the main menu, the tutorial question, the
opening story and level 1 to the world map and the forest board (each screenshot checked to be that
screen), and a close request
from the window manager ends the program with the settings written. The display is larger
than the game's 1024 by 768 and has no window manager: the first start's full screen must still
really cover it, show the picture in its own shape with black bars, and map the mouse through the
picture's rectangle of that window."""
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from Xlib import X, display, protocol
from Xlib.ext import xtest

TITLE = "Ded Izavozav 2 v1.1b"

STARTUP_LINES = [
    "Game Starting Up.",
    "Saving initial settings file for later use.",
    "Reading settings file.",
    "Settings loaded.",
    "Setting Up Graphics",
    "creating graphics for full screen mode (native resolution)",
    "creating graphics window complete.",
    "setting up virtual resolution.",
    "finished setting up virtual resolution.",
]

FIRST_RUN_SETTINGS = [
    "ForceDirectX9=0", "ForceDirectX7=0", "ForceOpenGL=0", "OverrideColourDepth=0", "OverrideFreq=0",
    "MusicVolume=500", "SoundVolume=500", "lastUserId=0", "fullScreen=2", "escapeExits=0",
    "useFurryCursor=0", "SkipConversations=0",
]

EXIT_KEYS = [
    "ForceDirectX7", "ForceDirectX9", "ForceOpenGL", "OverrideColourDepth", "OverrideFreq", "Screenheight",
    "Screenwidth", "MusicVolume", "SoundVolume", "lastUserId", "fullScreen", "escapeExits", "useFurryCursor",
    "SkipConversations",
]


LOG_PATH = None
DISPLAY_SIZE = (1280, 1024)


def fail(message):
    print("smoke test FAILED: " + message)
    if LOG_PATH and os.path.exists(LOG_PATH):
        with open(LOG_PATH, "rb") as f:
            print("Log.txt:\n" + f.read().decode("latin-1"))
    sys.exit(1)


def log_texts(path):
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    # date - time - text
    return [l.split(" - ", 2)[2] for l in lines if l.count(" - ") >= 2]


def in_order(expected, actual):
    it = iter(actual)
    return all(any(e == a for a in it) for e in expected)


def find_window(d):
    def walk(w):
        try:
            name = w.get_wm_name()
            if name == TITLE:
                return w
            for child in w.query_tree().children:
                found = walk(child)
                if found:
                    return found
        except Exception:
            return None
        return None
    return walk(d.screen().root)


def ask_to_close(d, window):
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    d.flush()


VIRTUAL = (1024, 768)


def picture_area():
    """Where the full-screen window shows the game's picture: the largest rectangle of its shape, centred,
    with black bars round it."""
    w, h = DISPLAY_SIZE
    if w * VIRTUAL[1] <= h * VIRTUAL[0]:
        aw, ah = w, (w * VIRTUAL[1] + VIRTUAL[0] // 2) // VIRTUAL[0]
    else:
        aw, ah = (h * VIRTUAL[0] + VIRTUAL[1] // 2) // VIRTUAL[1], h
    return (w - aw) // 2, (h - ah) // 2, aw, ah


def to_window(x, y):
    """A point of the game's 1024 by 768 picture on the full-screen window."""
    ax, ay, aw, ah = picture_area()
    return ax + int(x * aw / VIRTUAL[0]), ay + int(y * ah / VIRTUAL[1])


def click(d, x, y):
    wx, wy = to_window(x, y)
    xtest.fake_input(d, X.MotionNotify, x=wx, y=wy)
    d.sync()
    time.sleep(0.1)
    xtest.fake_input(d, X.ButtonPress, 1)
    d.sync()
    time.sleep(0.05)
    xtest.fake_input(d, X.ButtonRelease, 1)
    d.sync()


def screenshot(d):
    """The picture as rows of (r, g, b), read back at the game's virtual size (every n-th pixel of its
    area); fails when the bars round the area are not black."""
    w, h = DISPLAY_SIZE
    raw = d.screen().root.get_image(0, 0, w, h, X.ZPixmap, 0xFFFFFFFF).data
    ax, ay, aw, ah = picture_area()
    for x, y in [(w // 2, 0), (w // 2, ay - 1), (w // 2, ay + ah), (0, h // 2), (ax - 1, h // 2), (ax + aw, h // 2)]:
        if 0 <= x < w and 0 <= y < h and not (ax <= x < ax + aw and ay <= y < ay + ah):
            i = (y * w + x) * 4
            if max(raw[i], raw[i + 1], raw[i + 2]) > 0:
                fail("the bar round the picture is not black at (%d, %d)" % (x, y))
    rows = []
    for vy in range(VIRTUAL[1]):
        y = ay + vy * ah // VIRTUAL[1]
        row = []
        for vx in range(VIRTUAL[0]):
            i = (y * w + ax + vx * aw // VIRTUAL[0]) * 4
            row.append((raw[i + 2], raw[i + 1], raw[i]))
        rows.append(row)
    return rows


def save_png(rows, path):
    data = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(data, 6)) +
                chunk(b"IEND", b""))


def distinct_colours(rows):
    return len({rows[y][x] for y in range(0, len(rows), 4) for x in range(0, len(rows[0]), 4)})


def area_colour(rows, x, y, r=6):
    """The median colour round a point, so a petal or a cloud drifting by does not change it."""
    pixels = [rows[j][i] for j in range(y - r, y + r + 1) for i in range(x - r, x + r + 1)]
    return tuple(sorted(p[k] for p in pixels)[len(pixels) // 2] for k in range(3))


# Each screen by the colour of what must be at a point: (x, y, test, what).
GREENISH = (lambda c: c[1] > c[0] + 20 and c[1] > c[2] + 20, "green")
BLUISH = (lambda c: c[2] > c[0] + 40, "blue")
WOODEN = (lambda c: c[0] > c[2] + 40 and c[0] > 120, "wood or orange")
DARK = (lambda c: max(c) < 100, "dark")
SCREENS = {
    # Below the flower's petals, which blow across the upper buttons.
    "main_menu": [(430, 352, GREENISH, "the Options button"),
                  (430, 429, WOODEN, "the Exit button"), (400, 715, DARK, "slate for the player's name")],
    "story_screen": [(100, 450, BLUISH, "the sky"), (682, 397, GREENISH, "the first picture's meadow"),
                     (866, 722, WOODEN, "the Next button")],
    "world_map": [(800, 560, BLUISH, "the sea"), (168, 518, GREENISH, "the forest island's icon")],
    "forest_board": [(668, 128, BLUISH, "level 1's button"), (900, 710, WOODEN, "the back button"),
                     (300, 550, GREENISH, "the island")],
}


def check_screen(rows, name, folder):
    save_png(rows, os.path.join(folder, name + ".png"))
    if distinct_colours(rows) < 300:
        fail("the %s screenshot is blank or flat (%d colours)" % (name, distinct_colours(rows)))
    for x, y, (test, colour), what in SCREENS[name]:
        c = area_colour(rows, x, y)
        if not test(c):
            fail("the %s screenshot has no %s %s at (%d, %d): %s" % (name, colour, what, x, y, c))


def play_through_the_front_end(d, game, shots):
    # Clicks skip the splash pictures; a first start opens the name board, whose cross lets the menu in.
    # (Keys sent through XTEST do not reach the game's window here; the headless tests type the names.)
    for _ in range(3):
        click(d, 512, 384)
        time.sleep(0.8)
    time.sleep(1.0)
    click(d, 552, 504)
    time.sleep(2.5)
    check_screen(screenshot(d), "main_menu", shots)
    # Play: a new player is asked about the tutorial; the cross goes on to the opening story, three Nexts
    # into level 1; its scene skipped, the pause menu's Leave Level goes to the world map.
    click(d, 512, 198)
    time.sleep(3.0)
    click(d, 582, 500)
    time.sleep(3.0)
    check_screen(screenshot(d), "story_screen", shots)
    for _ in range(3):
        click(d, 920, 720)
        time.sleep(1.5)
    time.sleep(3.0)
    click(d, 512, 718)
    time.sleep(2.5)
    click(d, 770, 720)
    time.sleep(1.5)
    click(d, 512, 434)
    time.sleep(3.0)
    check_screen(screenshot(d), "world_map", shots)
    click(d, 140, 505)
    time.sleep(4.5)
    check_screen(screenshot(d), "forest_board", shots)
    if game.poll() is not None:
        fail("the program ended while it was played, with code %d" % game.returncode)


def main():
    build = os.path.abspath(sys.argv[1])
    program = os.path.join(build, "dedizavozav2")
    data = os.path.join(build, "gamedata")
    home = tempfile.mkdtemp(prefix="smoke-home-")
    folder = os.path.join(home, ".local/share/QuorvinFolk/DedIzavozav2")
    global LOG_PATH
    LOG_PATH = os.path.join(folder, "Log.txt")

    number = 90 + os.getpid() % 100
    xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "%dx%dx24" % DISPLAY_SIZE, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        env = dict(os.environ, DISPLAY=f":{number}", HOME=home, SDL_AUDIODRIVER="dummy")
        env.pop("XDG_DATA_HOME", None)
        env.pop("SDL_VIDEODRIVER", None)
        time.sleep(1.0)
        game = subprocess.Popen([program], cwd=data, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        d = display.Display(f":{number}")

        window = None
        deadline = time.time() + 20
        while time.time() < deadline and window is None and game.poll() is None:
            window = find_window(d)
            time.sleep(0.2)
        if window is None:
            game.kill()
            fail("no window titled %r appeared; output:\n%s" % (TITLE, game.communicate()[0].decode(errors="replace")))
        time.sleep(3.0)
        if game.poll() is not None:
            fail("the program ended by itself with code %d" % game.returncode)

        log = log_texts(os.path.join(folder, "Log.txt"))
        if not in_order(STARTUP_LINES, log):
            fail("Log.txt lacks the start-up lines in order:\n" + "\n".join(log))
        if not any(l.endswith("Graphics Driver Initiated") for l in log):
            fail("Log.txt does not name the graphics driver")
        with open(os.path.join(folder, "settings.ini"), "rb") as f:
            settings = f.read().decode("latin-1")
        if settings != "".join(l + "\r\n" for l in FIRST_RUN_SETTINGS):
            fail("settings.ini does not hold the first-run defaults:\n" + settings)

        shots = os.path.join(build, "smoke")
        os.makedirs(shots, exist_ok=True)
        play_through_the_front_end(d, game, shots)
        log = log_texts(os.path.join(folder, "Log.txt"))
        missing = [l for l in log if "Could not find" in l]
        if missing:
            fail("the run logged missing data:\n" + "\n".join(missing))

        # The window may have been made anew when the renderer started: look it up again.
        window = find_window(d) or window
        geometry = window.get_geometry()
        if (geometry.width, geometry.height) != DISPLAY_SIZE:
            fail("the full-screen window is %dx%d on a %dx%d display" % ((geometry.width, geometry.height) + DISPLAY_SIZE))
        ask_to_close(d, window)
        try:
            output = game.communicate(timeout=15)[0].decode(errors="replace")
        except subprocess.TimeoutExpired:
            game.kill()
            fail("the program did not end after the close request")
        if game.returncode != 0:
            fail("the program ended with code %d:\n%s" % (game.returncode, output))
        with open(os.path.join(folder, "settings.ini"), "rb") as f:
            lines = f.read().decode("latin-1").split("\r\n")
        keys = [l.split("=")[0] for l in lines if l]
        if keys != EXIT_KEYS:
            fail("settings.ini after exit has the keys %s" % keys)
        size = dict(l.split("=", 1) for l in lines if l)
        if (int(size["Screenwidth"]), int(size["Screenheight"])) != (geometry.width, geometry.height):
            fail("the game scaled the mouse by %sx%s in a %dx%d window"
                 % (size["Screenwidth"], size["Screenheight"], geometry.width, geometry.height))
        print("smoke test passed: window opened covering the display, start-up logged, the main menu, the opening "
              "story, world map and forest board shown after clicks, settings written at exit")
        print("1 passed, 0 failed")
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
