// The busy village (busy_village.h) played in a real window, beside a bare SDL program that only presents
// one picture of 1024 x 768 in a window of that size at 60 frames a second (SDL's software renderer, a
// texture copied and presented each frame, the clock pacing it). Both run at once on the same display,
// each its own process, and each reports the processor time of the whole process (every thread, the
// display driver's included) over the same seconds, as a share of one core; then the game's share to the
// bare window's. Goal: at most 0.25.
//   bench_window              on $DISPLAY, or on an Xvfb of 1024 x 768 started here when there is none
//   bench_window --seconds N  seconds measured (10)
//   bench_window --desktop WxH  the game full screen stretched (fullScreen=1) on an Xvfb desktop of that size
//                               started here, the bare window beside it in its window of 1024 x 768
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "busy_village.h"
#include "bench_process.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoal = 0.25;
constexpr int kWidth = 1024, kHeight = 768;

// The seconds both measure: from `start` (on the steady clock, which every process shares) for `seconds`.
struct Span {
    Clock::time_point start;
    double seconds = 0;
};

// What one process measured over the span.
struct Share {
    double processor = 0;  // seconds
    double wall = 0;       // seconds
    int frames = 0;
    double percent() const { return wall > 0 ? 100.0 * processor / wall : 0; }
};

// Runs frames until the span is over, measuring those within it.
template <class Frame>
Share measure(const Span& span, Frame frame) {
    const auto end = span.start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(span.seconds));
    Share share;
    double cpuStart = 0;
    bool started = false;
    Clock::time_point wallStart;
    while (true) {
        const auto now = Clock::now();
        if (!started && now >= span.start) {
            started = true;
            cpuStart = bench::processorSeconds();
            wallStart = now;
        }
        if (now >= end) break;
        frame();
        share.frames += started;
    }
    if (!started) return share;
    share.processor = bench::processorSeconds() - cpuStart;
    share.wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    return share;
}

// The bare program: a window presenting a texture of a picture, paced by the clock at 60 frames a second.
// Presents until told the span over `commands`, and writes what it measured to `results`.
int bareWindow(int commands, int results) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STATIC, kWidth, kHeight)
                                    : nullptr;
    if (!texture) return 1;
    std::vector<uint32_t> picture(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture[size_t(y) * kWidth + size_t(x)] = 0xFF000000u | uint32_t(x & 255) << 16 | uint32_t(y & 255) << 8;
    SDL_UpdateTexture(texture, nullptr, picture.data(), kWidth * 4);

    constexpr auto kInterval = std::chrono::nanoseconds(1'000'000'000 / 60);
    auto next = Clock::now();
    const auto frame = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        next += kInterval;
        const auto now = Clock::now();
        if (next > now)
            std::this_thread::sleep_for(next - now);
        else
            next = now;
    };
    // Presents until the span arrives.
    Span span;
    pollfd told{commands, POLLIN, 0};
    while (poll(&told, 1, 0) == 0) frame();
    if (read(commands, &span, sizeof span) != ssize_t(sizeof span)) return 1;
    const Share share = measure(span, frame);
    const bool written = write(results, &share, sizeof share) == ssize_t(sizeof share);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return written ? 0 : 1;
}

// Full screen stretched onto a desktop of its own size (--desktop): the Xvfb's screen, and the settings a
// first start writes with the screen mode set to full screen stretched to the desktop.
struct Desktop {
    std::string screen;  // "1920x1080x24"; empty for the game's first start on $DISPLAY
    bool parse(const char* size) {
        int width = 0, height = 0;
        if (std::sscanf(size, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return false;
        screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        return true;
    }
    bool writeSettings(const std::filesystem::path& dataHome) const {
        if (screen.empty()) return true;
        const std::filesystem::path folder = dataHome / "QuorvinFolk" / "DedIzavozav2";
        std::filesystem::create_directories(folder);
        FILE* file = std::fopen((folder / "settings.ini").c_str(), "w");
        if (!file) return false;
        std::fputs(
            "ForceDirectX9=0\nForceDirectX7=0\nForceOpenGL=0\nOverrideColourDepth=0\nOverrideFreq=0\n"
            "MusicVolume=500\nSoundVolume=500\nlastUserId=0\nfullScreen=1\nescapeExits=0\n"
            "useFurryCursor=0\nSkipConversations=0\n",
            file);
        return std::fclose(file) == 0;
    }
};

// The game started as the player starts it, in a window (or full screen on `desktop`), in a user folder of
// its own.
bool startGame(const Desktop& desktop) {
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "bench_window_home";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    if (!desktop.writeSettings(home / "data")) return false;
    platform::PlatformOptions options;
    options.headless = false;  // frames paced as in the real program
    if (!platform::Init(options)) return false;
    platform::OpenAudio();
    resetProgramState();
    platform::SetBaseDir(GAME_DATA_DIR);
    bl::programStart();
    bl::gameInit();
    platform::SeedRnd(1);
    return true;
}

void report(const char* what, const Share& share) {
    std::printf("%-13s %6.1f frames/s  %5.1f%% of one core over %.1f s\n", what,
                share.wall > 0 ? double(share.frames) / share.wall : 0.0, share.percent(), share.wall);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[++i]);
    Desktop desktop;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--desktop") == 0 && !desktop.parse(argv[++i])) {
            std::printf("--desktop takes a size such as 1920x1080\n");
            return 1;
        }
    pid_t xvfb = -1;
    if (!desktop.screen.empty())
        xvfb = bench::startXvfb(desktop.screen.c_str());
    else if (!std::getenv("DISPLAY"))
        xvfb = bench::startXvfb("1024x768x24");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    // The bare program is its own process, started before this one opens anything.
    int commands[2], results[2];
    if (pipe(commands) != 0 || pipe(results) != 0) return 1;
    const pid_t bare = fork();
    if (bare == 0) {
        close(commands[1]);
        close(results[0]);
        _exit(bareWindow(commands[0], results[1]));
    }
    close(commands[0]);
    close(results[1]);

    bool ok = bare > 0 && startGame(desktop);
    if (ok) {
        std::printf("renderer %s, window %dx%d\n", platform::GetGraphicsDriverName().c_str(), g.screenWidth,
                    g.screenHeight);
        bench::Village village;
        ok = village.level->workers && !village.stops.empty();
        if (!ok) std::printf("level 3 did not load\n");
        long long frameNumber = 0;
        // A frame as the real program makes it on a level: the level's update and drawing, shown at the
        // next refresh.
        const auto frame = [&] {
            platform::Cls();
            bl::doEvents();
            g.gameDelta = g.frameDelta;
            village.level->doEvents();
            village.level->draw();
            platform::Flip(1);
            village.keepWalking();
            village.keepGathering();
            village.makeParticles(frameNumber++);
        };
        if (ok) {
            village.keepGathering();
            for (int i = 0; i < 120; ++i) frame();  // two seconds for the particles to build up
            const Span span{Clock::now() + std::chrono::milliseconds(500), seconds};
            ok = write(commands[1], &span, sizeof span) == ssize_t(sizeof span);
            const Share game = measure(span, frame);
            Share bareShare;
            ok = ok && read(results[0], &bareShare, sizeof bareShare) == ssize_t(sizeof bareShare);
            if (ok && !village.playedOn()) {
                std::printf("the busy level was won while it was measured, so its frames were not those of a level\n");
                ok = false;
            }
            if (ok) {
                report("bare window", bareShare);
                report("busy level", game);
                const double ratio = bareShare.percent() > 0 ? game.percent() / bareShare.percent() : 0;
                std::printf("busy level to bare window: %.2f (goal: at most %.2f)\n", ratio, kGoal);
            }
        }
    }
    close(commands[1]);
    if (bare > 0) {
        kill(bare, SIGTERM);
        waitpid(bare, nullptr, 0);
    }
    platform::EndGraphics();
    platform::CloseAudio();
    platform::Shutdown();
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    return ok ? 0 : 1;
}
