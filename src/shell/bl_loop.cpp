// Program start, the shell's start-up, the graphics mode, the main loop with its screen states,
// the black fade, the iris and the screenshot writer.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "shell/bl.h"
#include "shell/embedded_images.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/soundLib.h"
#include "shell/tCircleOut.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tUsers.h"
#include "shell/tss.h"

namespace {

constexpr const char* kWindowTitle = "Ded Izavozav 2 v1.1b";
constexpr const char* kArchivePasswordFile = "archive.ini";
constexpr const char* kArchivePasswordKey = "ArchivePassword";
constexpr int kDefaultRefreshRate = 60;
constexpr int kDefaultColourDepth = 32;
constexpr int kScreenshotQuality = 75;
constexpr float kFadeMillis = 1500;
// A screen that waits for the player, left alone this long, is shown at every third refresh only.
constexpr int64_t kQuietAfterMillis = 1000;
constexpr int kQuietRefreshes = 3;
constexpr float kFadeImageScale = 26;

constexpr int SCREEN_MODE_WINDOW = 0;
constexpr int SCREEN_MODE_STRETCH = 1;
constexpr int SCREEN_MODE_NATIVE = 2;

// Both archives share one password, kept beside them in the data folder and never shown. Gives what is
// missing when no password was found, for the archives' report to say.
std::string readArchivePassword() {
    auto text = platform::LoadText(kArchivePasswordFile);
    if (!text) {
        bl::writelog("Could not find archive.ini file to read the archive password from!");
        return "archive.ini, which holds the archives' password, is missing";
    }
    bool found = false;
    std::string password;
    for (const std::string& line : bl::textLines(*text)) {
        if (bl::findCommand(kArchivePasswordKey, line)) {
            password = bl::getSetting(line);
            found = true;
        }
    }
    if (!found) {
        bl::writelog("archive.ini holds no ArchivePassword line; the archives cannot be read.");
        return "archive.ini holds no ArchivePassword line";
    }
    platform::SetZipStreamPassword("iData.dat", password);
    platform::SetZipStreamPassword("sData.dat", password);
    return "";
}

// Said once, up front: otherwise the only sign is a "Could not load" line for every entry.
void reportUnreadableArchives(const std::string& missingPassword) {
    std::string message;
    for (const char* archive : {"iData.dat", "sData.dat"}) {
        std::string line;
        switch (platform::CheckZipArchive(archive)) {
            case platform::ZipArchiveState::Readable:
                continue;
            case platform::ZipArchiveState::Missing:
                line = std::string("The archive ") + archive + " is missing.";
                break;
            case platform::ZipArchiveState::Damaged:
                line = std::string("The archive ") + archive + " is damaged and cannot be read.";
                break;
            case platform::ZipArchiveState::NoPassword:
                line = std::string("The archive ") + archive + " could not be opened: " + missingPassword + ".";
                break;
            case platform::ZipArchiveState::WrongPassword:
                line =
                    std::string("The archive ") + archive + " could not be opened with the configured password.";
                break;
        }
        bl::writelog(line);
        message += (message.empty() ? "" : "\n") + line;
    }
    if (!message.empty()) platform::Notify(message, true);
}

void reportCrash(const std::string& what) {
    platform::Notify("We apologise but Zovorure 2 has encountered an error", true);
    bl::writelog("Zovorure 2 encountered an error.");
    bl::writelog(what);
    bl::closeLog();
}

// Opens the window or full-screen mode the settings ask for; false when none opens.
bool openGraphicsMode() {
    if (g.forceDirectX7 == 1) {
        // There is no Direct3D here: the line is kept and the default renderer is used.
        bl::writelog("forced Dx7 driver starting");
    } else if (g.forceDirectX9 == 1) {
        bl::writelog("forced Dx9 driver starting");
    } else if (g.forceOpenGL == 1) {
        bl::writelog("forced OpenGL driver starting");
        platform::SetGraphicsDriver(platform::GraphicsDriver::OpenGL);
    }

    int hertz = g.overrideFreq > 0 ? g.overrideFreq : kDefaultRefreshRate;
    int depth = g.overrideColourDepth > 0 ? g.overrideColourDepth : kDefaultColourDepth;

    // An unknown mode runs in a window; the setting keeps what the player wrote, for the settings file.
    int mode = g.screenMode;
    if (mode != SCREEN_MODE_WINDOW && mode != SCREEN_MODE_STRETCH && mode != SCREEN_MODE_NATIVE) {
        bl::writelog("Unknown screen mode " + std::to_string(mode) + ", using a window.");
        mode = SCREEN_MODE_WINDOW;
    }

    bool opened = false;
    if (mode == SCREEN_MODE_STRETCH) {
        bl::writelog("creating graphics for full screen mode (stretch).");
        int width = platform::DesktopWidth();
        int height = platform::DesktopHeight();
        opened = platform::Graphics(width, height, depth, hertz);
        g.screenWidth = width;
        g.screenHeight = height;
    } else if (mode == SCREEN_MODE_NATIVE) {
        bl::writelog("creating graphics for full screen mode (native resolution)");
        opened = platform::Graphics(g.virtualWidth, g.virtualHeight, depth, hertz);
        g.screenWidth = platform::DesktopWidth();
        g.screenHeight = platform::DesktopHeight();
    } else {
        bl::writelog("creating graphics for windowed mode.");
        if (platform::DesktopHeight() >= 768) {
            opened = platform::Graphics(1024, 768, 0, kDefaultRefreshRate);
            g.screenWidth = 1024;
            g.screenHeight = 768;
        } else {
            opened = platform::Graphics(800, 600, 0, kDefaultRefreshRate);
            g.screenWidth = 800;
            g.screenHeight = 600;
        }
    }
    if (!opened) return false;
    // What the display really gave the window is what the picture fills and the mouse is scaled by.
    platform::WindowSize(g.screenWidth, g.screenHeight);
    platform::SetVirtualResolution(g.virtualWidth, g.virtualHeight);
    bl::writelog(platform::GetGraphicsDriverName() + " Graphics Driver Initiated");
    return true;
}

void dispatchState() {
    if (screens.dispatch(g.gameState)) return;
    switch (g.gameState) {
        case STATE_START:
            g.gameState = STATE_BRANDINGS_INIT;
            break;
        case STATE_QUIT:
            g.appState = APP_QUIT;
            bl::closeLog();
            break;
        default:
            // A state whose screen is not part of the game does nothing.
            break;
    }
}

bool isProfileSavePoint(int state) {
    return state == STATE_AREA_SELECT_INIT || state == STATE_LEVEL_INIT || state == STATE_STORYBOARD_INIT;
}

void saveScreenshot() {
    platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    const bool saved = !shot.empty() && platform::SavePixmapJPeg(shot, g.screenshotPath, kScreenshotQuality);
    if (!saved) bl::writelog("Could not save the screenshot " + g.screenshotPath);
    g.screenshotResult = saved ? SCREENSHOT_SAVED : SCREENSHOT_FAILED;
    g.screenshotPending = 0;
}

}  // namespace

int bl::runProgram() {
    if (!platform::Init()) {
        platform::Print("Could not start the platform layer.");
        return 1;
    }
    // Without a sound device the silent back end takes every call.
    platform::OpenAudio();
    int code = runGame();
    platform::CloseAudio();
    platform::Shutdown();
    return code;
}

void bl::programStart() {
    reportUnreadableArchives(readArchivePassword());
    platform::SetWindowTitle(kWindowTitle);
    platform::AutoMidHandle(true);
    loadEmbeddedImages();
}

int bl::runGame() {
    programStart();

    int code = 0;
    try {
        g.language = LANGUAGE_ENGLISH;
        run();
        tUsers::saveUserDetails();
        saveSettings();
    } catch (const ProgramExit& exit) {
        code = exit.code;
    } catch (const std::exception& error) {
        reportCrash(error.what());
        code = 1;
    } catch (...) {
        reportCrash("An unknown error.");
        code = 1;
    }
    platform::EndGraphics();
    return code;
}

void bl::gameInit() {
    if (!checkDataFolder()) throw ProgramExit{1};
    writelog("Game Starting Up.");
    loadSettings();

    g.virtualWidth = 1024;
    g.virtualHeight = 768;

    setGraphicsMode();

    writelog("setting up virtual resolution.");
    platform::SetBlend(platform::BlendMode::Alpha);
    platform::AutoMidHandle(true);
    if (g.useFurryCursor == 1) platform::HideMouse();
    writelog("finished setting up virtual resolution.");

    writelog("Loading localization text");
    tss::readInText();
    writelog("Finished loading texts");

    tFonts::init();
    soundLib::init();
    soundLib::playMusic("Menu", 0, 0);

    loadImageDatabase();
    writelog("preparing global image reference.");
    loadSharedImages();

    g.circleTransition = std::make_shared<tCircleOut>();

    tUsers::init();

    platform::SeedRnd(platform::MilliSecs());
}

void bl::setGraphicsMode() {
    writelog("Setting Up Graphics");
    bool opened = false;
    try {
        opened = openGraphicsMode();
    } catch (const std::exception& error) {
        writelog(error.what());
    }
    if (!opened) {
        platform::Notify("There was an error initiating the graphics mode.", true);
        writelog("There was an error initiating the graphics mode.");
        closeLog();
        throw ProgramExit{1};
    }
    writelog("creating graphics window complete.");
}

void bl::run() {
    gameInit();
    while (g.appState != APP_QUIT) runFrame();
}

void bl::runFrame() {
    platform::Cls();
    doEvents();
    if (g.circleTransition) g.circleTransition->doEvents();
    dispatchState();
    // Entering the world map, a campaign level or a story screen saves the current profile, once per switch
    // (the create state moves on in the next frame), also when the way on passes through one of them.
    bool savePoint = isProfileSavePoint(g.gameState);
    fallBackToExistingScreen();
    savePoint = savePoint || isProfileSavePoint(g.gameState);
    if (savePoint && tUsers::currentUser) tUsers::currentUser->saveUser();
    // Escape and Space are taken in the frame they were pressed in, by the screen or here: a press no screen
    // read (one made while the pause menu is up) would otherwise open the menu again the moment it closed.
    const bool escapeHit = platform::KeyHit(platform::KEY_ESCAPE) > 0;
    if (g.escapeExits == 1 && escapeHit) g.appState = APP_QUIT;
    platform::KeyHit(platform::KEY_SPACE);
    if (platform::AppTerminate()) g.appState = APP_QUIT;
    if (platform::KeyHit(platform::KEY_F12)) tss::readInText();
    if (g.useFurryCursor == 1 && g.imgCursorArrow) platform::DrawImage(g.imgCursorArrow, g.mouseX, g.mouseY);
    doFadeIn();
    if (g.circleTransition) g.circleTransition->draw();
    platform::Flip(refreshesThisFrame());
    if (g.screenshotPending == 1) saveScreenshot();
}

int bl::refreshesThisFrame() {
    const std::shared_ptr<tScreen> screen = screens.live(g.gameState);
    const bool quiet = screen && screen->waitsForPlayer() && g.fadeTime <= 0 &&
                       !(g.circleTransition && g.circleTransition->active) &&
                       platform::MilliSecs() - platform::LastInputMillis() > kQuietAfterMillis;
    return quiet ? kQuietRefreshes : 1;
}

void bl::doEvents() {
    doMouse();
    calculateDeltaTime();
    soundLib::doEvents();
}

void bl::doMouse() {
    g.mouseHit = platform::MouseHit(1) > 0 ? 1 : 0;
    // The mouse is mapped back through the part of the window the picture is shown in, of its own shape;
    // the window's size is taken again each frame, since the display may change it.
    platform::WindowSize(g.screenWidth, g.screenHeight);
    platform::PictureArea area =
        platform::FitPicture(g.screenWidth, g.screenHeight, g.virtualWidth, g.virtualHeight);
    if (area.width <= 0 || area.height <= 0) area = platform::PictureArea{0, 0, g.virtualWidth, g.virtualHeight};
    g.mouseX = float(platform::MouseX() - area.x) * float(g.virtualWidth) / float(area.width);
    g.mouseY = float(platform::MouseY() - area.y) * float(g.virtualHeight) / float(area.height);
}

void bl::calculateDeltaTime() {
    // The clock is read once: a millisecond that ticked between two readings would belong to no frame.
    const int64_t now = platform::MilliSecs();
    g.frameDelta = float(now - g.lastFrameMillis) / 1000.0f;
    // A pause of over a second (loading) counts as nothing, and so does a clock that went back.
    if (g.frameDelta > 1 || g.frameDelta < 0) g.frameDelta = 0;
    g.gameDelta = g.appState == APP_RUNNING ? g.frameDelta : 0;
    g.lastFrameMillis = now;
}

void bl::doFadeIn() {
    if (g.fadeTime <= 0) return;
    g.fadeTime -= 1000 * g.frameDelta;
    float alpha = std::min(g.fadeTime / kFadeMillis, 1.0f);
    if (g.imgBlackScreen) {
        platform::SetAlpha(alpha);
        platform::SetScale(kFadeImageScale, kFadeImageScale);
        platform::DrawImage(g.imgBlackScreen, 512, 384);
    }
    platform::SetScale(1, 1);
    platform::SetAlpha(1);
}

void bl::doCircle(float x, float y) {
    if (!g.circleTransition) g.circleTransition = std::make_shared<tCircleOut>();
    g.circleTransition->init(x, y);
}
