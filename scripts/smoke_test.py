"""The program in a real X server: the window opens, the first-run files are right, and a close
request from the window manager ends the program with the settings written. The display is larger
than the game's 1024 by 768 and has no window manager: the first start's full screen must still
really cover it, and the size the game scales the mouse by must be that window's."""
import os
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol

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
        print("smoke test passed: window opened covering the display, start-up logged, settings written at exit")
        print("1 passed, 0 failed")
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
