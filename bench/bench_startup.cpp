// Start-up as the player sees it: the time from the start of the game's set-up to its first splash
// picture, beside the time it takes only to decompress and decode what is loaded before that picture
// (the eager images, the fonts, the effects and the first tune, the picture itself). Also the peak
// memory at that point against the decoded size of all of it.
//   bench_startup            headless (software renderer, no display to wait for)
//   bench_startup --window   a real window on $DISPLAY, presents waiting for its refresh
//   bench_startup --renderer-only   the window and its renderer with nothing loaded: the peak memory
//                                   the display's driver takes by itself
// Goal: start-up within 1.5 times the decoding; peak memory within 1.5 times the decoded size + 30 MB.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gameLayers.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/TBitmapFont.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"
#include "shell/tbrandings.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double peakMemoryMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

std::vector<std::string> tableLines(const std::string& file) {
    std::vector<std::string> lines;
    if (auto text = platform::LoadText(file))
        for (const std::string& line : bl::textLines(*text))
            if (line.size() > 1 && line[0] != '\'') lines.push_back(line);
    return lines;
}

struct Decoded {
    double millis = 0;
    size_t imageBytes = 0;
    size_t soundBytes = 0;
    size_t fontBytes = 0;
};

void decodePicture(const std::string& url, Decoded& out) {
    platform::Pixmap pixels;
    if (platform::LoadPixmap(url, pixels)) out.imageBytes += pixels.pixels.size() * 4;
}

// What the start-up loads before the first splash, decoded and then let go, one file at a time.
Decoded decodeEverything() {
    Decoded out;
    const auto start = Clock::now();
    for (const std::string& line : tableLines("graphics.ini")) {
        const bool animated = bl::findCommand("loadAnimPicture", line);
        if (!animated && !bl::findCommand("loadPicture", line)) continue;
        if (bl::toInt(bl::getArg(line, animated ? 7 : 3)) != 0) continue;  // loaded on first use
        decodePicture(tImages::getFolder() + "imgs/" + bl::withoutQuotes(bl::getArg(line, 2)), out);
    }
    // A font's glyphs are each a PNG, decoded once as the font is read.
    for (const std::string& line : tableLines("fonts.ini"))
        if (bl::findCommand("loadFont", line))
            if (auto bytes = platform::LoadBytes("fonts/" + bl::getArg(line, 2))) {
                out.fontBytes += bytes->size();
                LoadBitmapFont("fonts/" + bl::getArg(line, 2));
            }
    for (const std::string& line : tableLines("sound.ini")) {
        const bool tune = bl::findCommand("loadmusic", line);
        if (!tune && !bl::findCommand("loadsound", line)) continue;
        if (tune && bl::toInt(bl::getArg(line, 3)) != 1) continue;
        int flags = tune ? platform::kSoundStreamed : 0;
        out.soundBytes +=
            platform::SoundMemory(platform::LoadSound(soundLib::getFolder() + bl::getArg(line, 2), flags));
    }
    decodePicture("branding/splash1.jpg", out);
    out.millis = millisSince(start);
    return out;
}

// The game's own start, frame by frame until the splash screen holds its first picture.
bool splashShowing() {
    auto splash = liveScreen<tbrandings>(STATE_BRANDINGS_RUN);
    return splash && splash->currentImage;
}

double startUntilFirstSplash() {
    const auto start = Clock::now();
    bl::gameInit();
    for (int frame = 0; frame < 100 && !splashShowing(); ++frame)
        bl::runFrame();
    return millisSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    registerGameLayers();
    const bool rendererOnly = argc > 1 && std::strcmp(argv[1], "--renderer-only") == 0;
    const bool window = rendererOnly || (argc > 1 && std::strcmp(argv[1], "--window") == 0);
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "bench_startup_home";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    platform::PlatformOptions options;
    options.headless = !window;
    if (!platform::Init(options)) return 1;
    platform::OpenAudio();
    resetProgramState();
    platform::SetBaseDir(GAME_DATA_DIR);
    if (rendererOnly) {
        // The first start's full screen, a few frames of nothing.
        if (!platform::Graphics(1024, 768, 32, 60)) return 1;
        platform::SetVirtualResolution(1024, 768);
        for (int frame = 0; frame < 10; ++frame) {
            platform::Cls();
            platform::Flip(1);
        }
        std::printf("renderer %s alone: peak memory %.1f MB\n", platform::GetGraphicsDriverName().c_str(),
                    peakMemoryMB());
        return 0;
    }
    bl::programStart();

    const double before = peakMemoryMB();
    const Decoded decoded = decodeEverything();
    const double startup = startUntilFirstSplash();
    if (!splashShowing()) {
        std::fprintf(stderr, "the first splash picture never showed\n");
        return 1;
    }
    const double decodedMB = double(decoded.imageBytes + decoded.soundBytes + decoded.fontBytes) / 1048576.0;
    const double peak = peakMemoryMB();
    std::printf("%s, renderer %s\n", window ? "window" : "headless", platform::GetGraphicsDriverName().c_str());
    std::printf("decompress and decode alone   %8.1f ms\n", decoded.millis);
    std::printf("start-up to the first splash  %8.1f ms  (%.2f times; goal 1.5)\n", startup,
                startup / decoded.millis);
    std::printf("decoded: images %.1f MB, sounds %.1f MB, fonts %.1f MB, all %.1f MB\n",
                double(decoded.imageBytes) / 1048576.0, double(decoded.soundBytes) / 1048576.0,
                double(decoded.fontBytes) / 1048576.0, decodedMB);
    std::printf("peak memory %.1f MB (%.1f MB before loading); goal at most %.1f MB\n", peak, before,
                1.5 * decodedMB + 30);
    return 0;
}
