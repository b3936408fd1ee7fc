// The image table: every picture of the game except the embedded ones, the splash pictures and the
// font glyphs is known by a key listed in "graphics.ini" and read from the image archive, at start
// or on first use. A key that is not in the table gives the placeholder, so a missing image never
// stops the game. A picture loaded on first use is let go again once a new screen has been made that
// does not look it up and nothing else holds it, so that an area's pictures leave with the area.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "platform/graphics.h"

// One line of the image table: a key, its archive file and, once a load was tried, the picture.
class tImg {
public:
    std::string id;
    platform::ImageRef img;
    int loaded = 0;
    int animated = 0;
    int framewidth = 0;
    int frameheight = 0;
    int startingFrame = 0;
    int maxFrames = 0;
    std::string filename;
    int lazy = 0;        // the table's lazy value: anything but 0 loads on first use
    int lastScreen = 0;  // the screen (counted from the start) that last looked the picture up
};

struct tImages {
    // The entries in file order.
    static std::list<std::shared_ptr<tImg>> imageList;

    // Lazy 0 loads the picture now; any other value at its first look-up.
    static void loadPicture(const std::string& key, const std::string& file, int lazy);
    static void loadAnimPicture(const std::string& key, const std::string& file, int frameWidth, int frameHeight,
                                int firstFrame, int frameCount, int lazy);
    // The picture of the first entry with this key, ignoring letter case; the placeholder when
    // there is none.
    static platform::ImageRef getImage(const std::string& key);
    // Where the table's files are read from: the image archive.
    static std::string getFolder();

    // Back to the empty table of a fresh start.
    static void reset();

    // A screen is being made: the pictures it looks up from now on are its own.
    static void beginScreen();
    // Once the screen is made: every picture loaded on first use that no screen since beginScreen looked
    // up, and that nothing but the table holds, is let go (to be loaded again if it is looked up again).
    static void releaseUnusedPictures();

    // The screens begun since the start, and the pictures loaded (tried) since then: for the tests.
    static int screensBegun;
    static int picturesLoaded;
    // When the loading screen was last presented (platform milliseconds); none yet when unset.
    static bool loadingPresented;
    static int64_t lastLoadingPresent;
    // The last present's caption and bar fill when it was a table's last one, else empty: that same
    // picture is not presented again (the image table's bar is full one line early, so its last two
    // lines both ask).
    static std::string lastBarShown;
};

// Reads "graphics.ini" behind the loading screen. -1 when the file is missing, else 0.
int loadImageDatabase();
// Executes one line of the table.
void processImageCommand(const std::string& line);
// Draws and presents one frame of the loading screen with its bar at done / total; at most one a
// loadingScreenIntervalMillis, since each present waits for the display, but always the first and
// the last (done at total or beyond).
void drawLoadingScreen(int done, int total, const std::string& caption);
// The least time between two presents of the loading screen: a refresh interval or more.
int loadingScreenIntervalMillis();
// Fetches the images many screens share into the globals.
void loadSharedImages();
