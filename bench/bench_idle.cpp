// The load of screens that wait for the player: the real program on a real display, left alone on the
// main menu, its players and options boards, the world map, the forest board, the achievements, the
// tutorial's question and a level's pause menu, each for a few seconds of the real clock, with the frames
// it drew and the processor time the whole program took (every thread, the display driver's included) as a
// share of one core. Budget: 15% of one core on each. A screen that is not the one asked for, or that does
// not rest as a screen waiting for the player rests, fails.
//   bench_idle              on $DISPLAY, or on an Xvfb of 1280 x 1024 started here when there is none
//   bench_idle --seconds N  seconds measured per screen (5)
//   BENCH_IDLE_SHOTS=folder keeps the last frame of each screen there, to look at
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "frontend/mainMenu/tMainMenu.h"
#include "frontend/mainMenu/tMainMenu_Options.h"
#include "frontend/mainMenu/tMainMenu_board.h"
#include "gameLayers.h"
#include "level/levelScreen.h"
#include "bench_process.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tGameMenu.h"
#include "shell/tUsers.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kBudgetPercent = 15;

void runFor(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) bl::runFrame();
}

// A file name for a screen's name: its words joined by underscores.
std::string shotName(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name + ".png";
}

// Frames and processor share of one screen left alone, the screen of `runState`; true when it is that
// screen, it rests as it waits for the player, and it is within budget.
bool measure(const char* screen, int runState, double seconds) {
    runFor(2.0);  // the slide or fade settles, and the player has been away a while
    if (g.gameState != runState || bl::refreshesThisFrame() <= 1) {
        std::printf("%-18s not resting as it waits for the player (state %d, %d refreshes a frame)\n", screen,
                    g.gameState, bl::refreshesThisFrame());
        return false;
    }
    int frames = 0;
    const double cpuBefore = bench::processorSeconds();
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        bl::runFrame();
        ++frames;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double share = 100.0 * (bench::processorSeconds() - cpuBefore) / wall;
    const bool within = share <= kBudgetPercent;
    std::printf("%-18s %6.1f frames/s  %5.1f%% of one core  %s\n", screen, double(frames) / wall, share,
                within ? "within budget" : "OVER BUDGET");
    if (const char* shots = std::getenv("BENCH_IDLE_SHOTS"))
        platform::SavePixmapPNG(platform::GrabPixmap(0, 0, g.virtualWidth, g.virtualHeight),
                                (std::filesystem::path(shots) / shotName(screen)).string());
    return within;
}

void click(float x, float y) {
    // The mouse is in window pixels: through the picture's area on the window.
    int width = 0, height = 0;
    platform::WindowSize(width, height);
    const platform::PictureArea area = platform::FitPicture(width, height, g.virtualWidth, g.virtualHeight);
    platform::testing::ClickMouse(area.x + int(x * float(area.width) / float(g.virtualWidth)),
                                  area.y + int(y * float(area.height) / float(g.virtualHeight)));
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[++i]);
    pid_t xvfb = -1;
    if (!std::getenv("DISPLAY")) xvfb = bench::startXvfb("1280x1024x24");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    registerGameLayers();
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "bench_idle_home";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    platform::PlatformOptions options;
    options.headless = false;  // frames paced as in the real program
    if (!platform::Init(options)) return 1;
    platform::OpenAudio();
    resetProgramState();
    platform::SetBaseDir(GAME_DATA_DIR);
    bl::programStart();
    bl::gameInit();
    std::printf("renderer %s, window %dx%d\n", platform::GetGraphicsDriverName().c_str(), g.screenWidth,
                g.screenHeight);
    // A player with a name, so that the menu board is what waits.
    if (tUsers::currentUser) tUsers::currentUser->name = "Bench";
    g.gameState = STATE_MAIN_MENU_INIT;

    bool within = measure("main menu", STATE_MAIN_MENU_RUN, seconds);
    click(512, 275);  // Change Player
    within = measure("players board", STATE_MAIN_MENU_RUN, seconds) && within;
    g.gameState = STATE_MAIN_MENU_INIT;
    runFor(2.5);      // the menu board slides in
    click(512, 352);  // Options
    within = measure("options board", STATE_MAIN_MENU_RUN, seconds) && within;
    g.gameState = STATE_AREA_SELECT_INIT;
    within = measure("world map", STATE_AREA_SELECT_RUN, seconds) && within;
    click(140, 505);  // the forest's icon
    runFor(2.5);      // the zoom and the board's fade
    within = measure("forest board", STATE_AREA_SELECT_RUN, seconds) && within;
    g.gameState = STATE_ACHIEVEMENTS_INIT;
    within = measure("achievements", STATE_ACHIEVEMENTS_RUN, seconds) && within;
    g.gameState = STATE_TUTORIAL_QUESTION_INIT;
    within = measure("tutorial question", STATE_TUTORIAL_QUESTION_RUN, seconds) && within;
    // A busy forest level, its pause menu opened as Escape opens it, and the player away.
    g.currentLevelNumber = 3;
    g.gameState = STATE_LEVEL_INIT;
    runFor(3.0);  // the iris opens and the level fades in
    if (const tLevelRef level = levelScreen::current(); level && level->menuPanel) {
        level->menuPanel->moveIn();
        within = measure("pause menu", STATE_LEVEL_RUN, seconds) && within;
    } else {
        std::printf("pause menu         the level did not start\n");
        within = false;
    }

    platform::EndGraphics();
    platform::CloseAudio();
    platform::Shutdown();
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    std::filesystem::remove_all(home);
    return within ? 0 : 1;
}
