"""The program in a real X server: the window opens, the first-run files are right, a player's clicks
and keys lead from the splash screens through the name board, the main menu, the tutorial question, the
opening story and level 1 to the world map and the forest board (each screenshot checked to be that
screen), and a close request
from the window manager ends the program with the settings written. The display is larger
than the game's 1024 by 768 and has no window manager: the first start's full screen must still
really cover it, show the picture in its own shape with black bars, and map the mouse through the
picture's rectangle of that window.

    smoke_test.py <build-folder>    the build folder's program, started in its gamedata folder
    smoke_test.py <build-folder> --program <launcher> --cwd <folder> --read-only-data <folder> --menu-only
                                    an installed game: its launcher started in another folder, as far as the
                                    main menu, and its installed data folder left exactly as it was"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image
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
            text = f.read()
        print("Log.txt:\n" + text.decode("latin-1"))
        if SHOTS:
            with open(os.path.join(SHOTS, "Log.txt"), "wb") as f:
                f.write(text)
            print("kept in %s: the screenshots, Log.txt and the program's output" % SHOTS)
    print("0 passed, 1 failed")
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


def picture_rect():
    """Where the full-screen window shows the game's 1024 by 768 picture: the largest rectangle of its
    shape, centred, with black bars round it."""
    w, h = DISPLAY_SIZE
    if w * VIRTUAL[1] <= h * VIRTUAL[0]:
        aw, ah = w, (w * VIRTUAL[1] + VIRTUAL[0] // 2) // VIRTUAL[0]
    else:
        aw, ah = (h * VIRTUAL[0] + VIRTUAL[1] // 2) // VIRTUAL[1], h
    return (w - aw) // 2, (h - ah) // 2, aw, ah


def to_window(x, y):
    """A point of the game's picture on the full-screen window."""
    left, top, width, height = picture_rect()
    return left + int(x * width / VIRTUAL[0]), top + int(y * height / VIRTUAL[1])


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


class Shot:
    """The display at one moment, read at points of the game's picture: each area is grabbed when first
    looked at, the whole display only when the picture is kept."""

    def __init__(self, d):
        self.d = d

    def grab(self, x, y, w, h):
        return self.d.screen().root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data

    def area_colour(self, x, y, r=6):
        """The median colour round a point, so a petal or a cloud drifting by does not change it."""
        left, top = to_window(x - r, y - r)
        right, bottom = to_window(x + r, y + r)
        w, h = right - left + 1, bottom - top + 1
        raw = self.grab(left, top, w, h)
        pixels = [(raw[i + 2], raw[i + 1], raw[i]) for i in range(0, w * h * 4, 4)]
        return tuple(sorted(p[k] for p in pixels)[len(pixels) // 2] for k in range(3))

    def picture(self):
        """The game's picture at its virtual size; fails when the bars round it are not black."""
        w, h = DISPLAY_SIZE
        raw = self.grab(0, 0, w, h)
        whole = Image.frombytes("RGB", DISPLAY_SIZE, raw, "raw", "BGRX")
        left, top, width, height = picture_rect()
        for x, y in [(w // 2, 0), (w // 2, top - 1), (w // 2, top + height), (0, h // 2), (left - 1, h // 2),
                     (left + width, h // 2)]:
            inside = left <= x < left + width and top <= y < top + height
            if 0 <= x < w and 0 <= y < h and not inside and max(whole.getpixel((x, y))) > 0:
                fail("the bar round the picture is not black at (%d, %d)" % (x, y))
        return whole.crop((left, top, left + width, top + height)).resize(VIRTUAL, Image.NEAREST)


def distinct_colours(picture):
    return len(set(picture.resize((VIRTUAL[0] // 4, VIRTUAL[1] // 4), Image.NEAREST).getdata()))


# Each screen by the colour of what must be at a point: (x, y, test, what).
GREENISH = (lambda c: c[1] > c[0] + 20 and c[1] > c[2] + 20, "green")
BLUISH = (lambda c: c[2] > c[0] + 40, "blue")
WOODEN = (lambda c: c[0] > c[2] + 40 and c[0] > 120, "wood or orange")
DARK = (lambda c: max(c) < 100, "dark")
PARCHMENT = (lambda c: c[0] > 215 and c[1] > 195 and c[2] > 150 and c[0] > c[2] + 20, "parchment")
SCREENS = {
    "name_board": [(512, 384, DARK, "the name field"), (420, 440, PARCHMENT, "the board")],
    # Below the flower's petals, which blow across the upper buttons.
    "main_menu": [(430, 352, GREENISH, "the Options button"),
                  (430, 429, WOODEN, "the Exit button"), (400, 715, DARK, "slate for the player's name")],
    "tutorial_question": [(582, 500, WOODEN, "the cross"), (420, 440, BLUISH, "the sky"),
                          (512, 440, BLUISH, "the sky")],
    "story_screen": [(100, 450, BLUISH, "the sky"), (682, 397, GREENISH, "the first picture's meadow"),
                     (866, 722, WOODEN, "the Next button")],
    "level_scene": [(900, 20, WOODEN, "the stock bar"), (440, 500, PARCHMENT, "the speech bubble")],
    "level": [(900, 20, WOODEN, "the stock bar"), (440, 500, GREENISH, "the forest"),
              (770, 720, WOODEN, "the Menu button")],
    "pause_menu": [(900, 20, WOODEN, "the stock bar"), (552, 504, WOODEN, "the Main Menu button"),
                   (512, 560, PARCHMENT, "the menu board")],
    "world_map": [(800, 560, BLUISH, "the sea"), (168, 518, GREENISH, "the forest island's icon")],
    "forest_board": [(668, 128, BLUISH, "level 1's button"), (900, 710, WOODEN, "the back button"),
                     (300, 550, GREENISH, "the island")],
}
# What tells one picture of a story from the next: points inside its picture frame.
STORY_PICTURE = [(x, y) for x in range(460, 900, 60) for y in range(110, 420, 60)]

SHOTS = None       # where screenshots are kept
STEP_SECONDS = 20  # how long one click may take to show its screen before it is clicked again
STEP_LIMIT = 180   # how long one step may take in all, however slow the machine
RUN_LIMIT = 900    # how long the whole walk through the screens may take


def mismatches(shot, name):
    found = []
    for x, y, (test, colour), what in SCREENS[name]:
        c = shot.area_colour(x, y)
        if not test(c):
            found.append("no %s %s at (%d, %d): %s" % (colour, what, x, y, c))
    return found


def fail_at(d, step, message):
    """Fails the run naming the step, with the screen as it was kept beside the log."""
    path = os.path.join(SHOTS, "failed-%s.png" % step)
    try:
        Shot(d).picture().save(path)
        message += "\n(the screen then: %s)" % path
    except Exception as e:
        message += "\n(no screenshot: %s)" % e
    fail("step %s: %s" % (step, message))


class Walk:
    """The clicks of a player, each moving on only once the screen it leads to is there."""

    def __init__(self, d, game):
        self.d, self.game = d, game
        self.started = time.time()

    def alive(self, step):
        if self.game.poll() is not None:
            fail("step %s: the program ended while it was played, with code %d" % (step, self.game.returncode))
        if time.time() - self.started > RUN_LIMIT:
            fail_at(self.d, step, "the walk through the screens took over %d s" % RUN_LIMIT)

    def until(self, step, done, point=None):
        """Clicks `point` (if any) and waits until done(shot) is true; clicks again after STEP_SECONDS, as a
        click can land while a screen still slides in, which ends the slide and presses nothing. Up to
        STEP_LIMIT."""
        start = time.time()
        clicked = 0
        while True:
            if point and (clicked == 0 or time.time() - clicked >= STEP_SECONDS):
                click(self.d, *point)
                clicked = time.time()
            time.sleep(0.25)
            self.alive(step)
            shot = Shot(self.d)
            if done(shot):
                return shot
            if time.time() - start > STEP_LIMIT:
                reason = done.reason(shot) if hasattr(done, "reason") else "the screen did not change"
                fail_at(self.d, step, "after %d s: %s" % (STEP_LIMIT, reason))

    def to_screen(self, name, point=None, check=False):
        def done(shot):
            return not mismatches(shot, name)
        done.reason = lambda shot: "not the %s screen: %s" % (name, "; ".join(mismatches(shot, name)))
        shot = self.until(name, done, point)
        if check:
            picture = shot.picture()
            picture.save(os.path.join(SHOTS, name + ".png"))
            if distinct_colours(picture) < 300:
                fail("the %s screenshot is blank or flat (%d colours)" % (name, distinct_colours(picture)))
        return shot

    def next_story_picture(self, step, shot):
        """Clicks Next until the story's picture changes (or a level opens), then waits for its Next button."""
        before = [shot.area_colour(x, y, 2) for x, y in STORY_PICTURE]

        def changed(s):
            if not mismatches(s, "level_scene"):
                return True
            now = [s.area_colour(x, y, 2) for x, y in STORY_PICTURE]
            moved = sum(sum(abs(a - b) for a, b in zip(p, q)) for p, q in zip(before, now))
            return moved > 20 * len(STORY_PICTURE) and WOODEN[0](s.area_colour(866, 722))
        return self.until(step, changed, (920, 720))


def play_through_the_front_end(d, game, menu_only):
    walk = Walk(d, game)
    # Clicks skip the splash pictures; a first start opens the name board, whose cross lets the menu in.
    # (Keys sent through XTEST do not reach the game's window here; the headless tests type the names.)
    walk.to_screen("name_board", (512, 384))
    walk.to_screen("main_menu", (552, 504), check=True)
    if menu_only:
        walk.alive("main_menu")
        return
    # Play: a new player is asked about the tutorial; the cross goes on to the opening story, three Nexts
    # into level 1; its scene skipped, the pause menu's Leave Level goes to the world map.
    walk.to_screen("tutorial_question", (512, 198))
    shot = walk.to_screen("story_screen", (582, 500), check=True)
    for page in range(3):
        shot = walk.next_story_picture("story_next_%d" % (page + 1), shot)
    walk.to_screen("level_scene")
    walk.to_screen("level", (512, 718))
    walk.to_screen("pause_menu", (770, 720))
    walk.to_screen("world_map", (512, 434), check=True)
    walk.to_screen("forest_board", (140, 505), check=True)
    walk.alive("forest_board")


def folder_state(folder):
    """Every file and folder under `folder` with its size and change time, to see that nothing was written."""
    state = {}
    for top, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(top, name)
            st = os.lstat(path)
            state[os.path.relpath(path, folder)] = (st.st_size, st.st_mtime_ns, st.st_ctime_ns)
    return state


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", help="the build folder; screenshots and output go to its smoke/")
    parser.add_argument("--program", help="the program or launcher to start (default: the build's program)")
    parser.add_argument("--cwd", help="the folder to start it in (default: the build's gamedata)")
    parser.add_argument("--shots", help="where screenshots and output go (default: <build>/smoke)")
    parser.add_argument("--read-only-data", help="a data folder the run must leave exactly as it was")
    parser.add_argument("--menu-only", action="store_true", help="walk only as far as the main menu")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    program = os.path.abspath(args.program) if args.program else os.path.join(build, "dedizavozav2")
    data = os.path.abspath(args.cwd) if args.cwd else os.path.join(build, "gamedata")
    data_before = folder_state(args.read_only_data) if args.read_only_data else None
    home = tempfile.mkdtemp(prefix="smoke-home-")
    folder = os.path.join(home, ".local/share/QuorvinFolk/DedIzavozav2")
    global LOG_PATH
    LOG_PATH = os.path.join(folder, "Log.txt")

    global SHOTS
    SHOTS = os.path.abspath(args.shots) if args.shots else os.path.join(build, "smoke")
    os.makedirs(SHOTS, exist_ok=True)

    number = 90 + os.getpid() % 100
    xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "%dx%dx24" % DISPLAY_SIZE, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    output = open(os.path.join(SHOTS, "output.txt"), "wb")
    try:
        env = dict(os.environ, DISPLAY=f":{number}", HOME=home, SDL_AUDIODRIVER="dummy")
        env.pop("XDG_DATA_HOME", None)
        env.pop("SDL_VIDEODRIVER", None)
        d = None
        deadline = time.time() + 60
        while d is None:
            try:
                d = display.Display(f":{number}")
            except Exception:
                if time.time() > deadline or xvfb.poll() is not None:
                    fail("the X server on :%d did not start" % number)
                time.sleep(0.1)
        # Whatever the program prints goes to a file, so that it can never block on a full pipe.
        game = subprocess.Popen([program], cwd=data, env=env, stdout=output, stderr=subprocess.STDOUT)

        window = None
        deadline = time.time() + 120
        while time.time() < deadline and window is None and game.poll() is None:
            window = find_window(d)
            time.sleep(0.2)
        if window is None:
            game.kill()
            game.wait()
            fail("no window titled %r appeared; output in %s" % (TITLE, output.name))

        # The start-up is done once its last line is in the log.
        deadline = time.time() + STEP_LIMIT
        while not (os.path.exists(LOG_PATH) and "finished loading/preparing user records." in log_texts(LOG_PATH)):
            if game.poll() is not None:
                fail("the program ended by itself with code %d" % game.returncode)
            if time.time() > deadline:
                fail("the start-up did not finish within %d s" % STEP_LIMIT)
            time.sleep(0.2)

        log = log_texts(os.path.join(folder, "Log.txt"))
        if not in_order(STARTUP_LINES, log):
            fail("Log.txt lacks the start-up lines in order:\n" + "\n".join(log))
        if not any(l.endswith("Graphics Driver Initiated") for l in log):
            fail("Log.txt does not name the graphics driver")
        with open(os.path.join(folder, "settings.ini"), "rb") as f:
            settings = f.read().decode("latin-1")
        if settings != "".join(l + "\r\n" for l in FIRST_RUN_SETTINGS):
            fail("settings.ini does not hold the first-run defaults:\n" + settings)

        play_through_the_front_end(d, game, args.menu_only)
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
            game.wait(timeout=60)
        except subprocess.TimeoutExpired:
            game.kill()
            fail("the program did not end after the close request")
        if game.returncode != 0:
            fail("the program ended with code %d; output in %s" % (game.returncode, output.name))
        with open(os.path.join(folder, "settings.ini"), "rb") as f:
            lines = f.read().decode("latin-1").split("\r\n")
        keys = [l.split("=")[0] for l in lines if l]
        if keys != EXIT_KEYS:
            fail("settings.ini after exit has the keys %s" % keys)
        size = dict(l.split("=", 1) for l in lines if l)
        if (int(size["Screenwidth"]), int(size["Screenheight"])) != (geometry.width, geometry.height):
            fail("the game scaled the mouse by %sx%s in a %dx%d window"
                 % (size["Screenwidth"], size["Screenheight"], geometry.width, geometry.height))
        if data_before is not None:
            data_after = folder_state(args.read_only_data)
            changed = sorted(p for p in set(data_before) | set(data_after) if data_before.get(p) != data_after.get(p))
            if changed:
                fail("the run wrote into the data folder %s: %s" % (args.read_only_data, ", ".join(changed)))
        if args.menu_only:
            print("smoke test passed: %s started in %s, window opened covering the display, start-up logged, the "
                  "main menu shown after clicks, settings written at exit%s"
                  % (program, data, ", the data folder untouched" if data_before is not None else ""))
        else:
            print("smoke test passed: window opened covering the display, start-up logged, the main menu, the "
                  "opening story, world map and forest board shown after clicks, settings written at exit")
        print("1 passed, 0 failed")
    finally:
        output.close()
        xvfb.terminate()


if __name__ == "__main__":
    main()
