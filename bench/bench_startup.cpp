// Start-up as the player sees it: the time from the start of the game's set-up to its first splash
// picture, beside its floor: the time a plain decoder takes to decompress and decode, once each, the
// pictures and glyph files the start-up loads (the image table's entries loaded by then, the splash
// picture, and every glyph picture of every font file), and nothing else: not the tables, not the
// sounds. A second, lower floor counts only the glyphs the start-up draws (the loading screen's texts),
// since glyphs are decoded when first drawn. Each figure is given on the wall clock and as the main
// thread's processor time, which on a machine shared with other work leaves out the time it waited.
//   bench_startup            headless (software renderer, no display to wait for)
//   bench_startup --window   a real window on $DISPLAY, presents waiting for its refresh
//   bench_startup --renderer-only   the window and its renderer with nothing loaded: the peak memory
//                                   the display's driver takes by itself
//   bench_startup --start-only      the headless start-up alone, to look at under a profiler
// Goal: start-up within 1.5 times the floor. The peak memory is reported beside what the start-up holds
// (the decoded pictures, and the files kept for the glyphs and the sounds).
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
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
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tbrandings.h"
#include "shell/tss.h"

namespace {

using Clock = std::chrono::steady_clock;

// The loading screen writes these in this font; nothing else draws text before the first splash.
const char* const kLoadingFont = "standard.24";
const char* const kLoadingTexts[] = {"[ss_loading]", "[ss_loadingImages]", "[ss_loadingSound]"};

struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

class Stopwatch {
public:
    Stopwatch() : wall_(Clock::now()), cpu_(threadCpuMs()) {}
    Timing elapsed() const {
        return {std::chrono::duration<double, std::milli>(Clock::now() - wall_).count(), threadCpuMs() - cpu_};
    }

private:
    static double threadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    }
    Clock::time_point wall_;
    double cpu_;
};

double peakMemoryMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Reads every data file once, a little at a time, so that neither measurement waits for the disk.
void warmFileCache() {
    std::vector<char> buffer(1 << 20);
    for (const auto& file : std::filesystem::recursive_directory_iterator(GAME_DATA_DIR)) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path(), std::ios::binary);
        while (in.read(buffer.data(), std::streamsize(buffer.size()))) {
        }
    }
}

// --- the start-up -------------------------------------------------------------------------------

bool splashShowing() {
    auto splash = liveScreen<tbrandings>(STATE_BRANDINGS_RUN);
    return splash && splash->currentImage;
}

Timing startUntilFirstSplash() {
    Stopwatch watch;
    bl::gameInit();
    for (int frame = 0; frame < 100 && !splashShowing(); ++frame) bl::runFrame();
    return watch.elapsed();
}

// --- what it loaded, for the floor --------------------------------------------------------------

// The length of the PNG at the start of `bytes` (up to and including its IEND chunk); 0 when there is none.
size_t pngLength(const uint8_t* bytes, size_t size) {
    if (size < 8) return 0;
    size_t at = 8;
    while (at + 12 <= size) {
        const size_t length = size_t(bytes[at]) << 24 | size_t(bytes[at + 1]) << 16 | size_t(bytes[at + 2]) << 8 |
                              size_t(bytes[at + 3]);
        const bool end = std::memcmp(bytes + at + 4, "IEND", 4) == 0;
        at += 12 + length;
        if (end) return at <= size ? at : 0;
    }
    return 0;
}

// The glyph pictures of a font file (every layer) whose code is one of `codes` (every one when `codes` is
// empty), as their PNG files.
std::vector<std::vector<uint8_t>> glyphPictures(const std::string& url, const std::set<uint32_t>& codes) {
    std::vector<std::vector<uint8_t>> pictures;
    const auto file = platform::LoadBytes(url);
    if (!file) return pictures;
    const uint8_t* bytes = file->data();
    const size_t size = file->size();
    size_t at = 0;
    auto int32 = [&] {
        uint32_t value = 0;
        for (int i = 0; i < 4 && at < size; ++i) value |= uint32_t(bytes[at++]) << (8 * i);
        return value;
    };
    auto line = [&] {
        while (at < size && bytes[at++] != '\n') {
        }
    };
    while (at < size) {
        const uint32_t code = int32();
        line();
        int32();
        const size_t length = pngLength(bytes + at, size - at);
        if (length == 0) break;
        if (codes.empty() || codes.count(code)) pictures.emplace_back(bytes + at, bytes + at + length);
        at += length;
        line();
        for (int i = 0; i < 6; ++i) int32();
        line();
    }
    return pictures;
}

struct Loaded {
    std::vector<std::string> pictures;              // urls of the pictures the start-up decoded
    std::vector<std::vector<uint8_t>> glyphs;       // every glyph picture of its fonts, as PNG files
    std::vector<std::vector<uint8_t>> drawnGlyphs;  // the glyph pictures it drew
    size_t keptBytes = 0;                           // files kept undecoded: fonts, effects and the tune
};

Loaded whatTheStartLoaded() {
    Loaded loaded;
    std::set<std::string> seen;
    for (const auto& entry : tImages::imageList) {
        if (!entry->loaded || !entry->img || entry->img == g.imgNoImage) continue;
        std::string url = tImages::getFolder() + entry->filename;
        std::replace(url.begin(), url.end(), '\\', '/');
        if (seen.insert(url).second) loaded.pictures.push_back(url);
    }
    loaded.pictures.push_back("branding/splash1.jpg");

    std::set<uint32_t> codes;
    for (const char* id : kLoadingTexts)
        for (uint32_t code : textCodes(tss::gettxt(id))) codes.insert(code);
    if (tFontRef font = tFonts::getFont(kLoadingFont)) {
        std::string url = font->filename;
        std::replace(url.begin(), url.end(), '\\', '/');
        loaded.drawnGlyphs = glyphPictures(url, codes);
    }

    for (const tFontRef& font : tFonts::fontList) {
        if (!font->fnt) continue;
        std::string url = font->filename;
        std::replace(url.begin(), url.end(), '\\', '/');
        if (auto bytes = platform::LoadBytes(url)) loaded.keptBytes += bytes->size();
        for (auto& glyph : glyphPictures(url, {})) loaded.glyphs.push_back(std::move(glyph));
    }
    for (const auto& effect : soundLib::soundList) loaded.keptBytes += platform::SoundMemory(effect->sound);
    for (const auto& tune : soundLib::tuneList) loaded.keptBytes += platform::SoundMemory(tune->sound);
    return loaded;
}

struct Floor {
    Timing time;
    size_t decodedBytes = 0;
    int pictures = 0;
    int glyphs = 0;
};

// Each picture and glyph once, decoded into memory and let go.
Floor decodeFloor(const Loaded& loaded, const std::vector<std::vector<uint8_t>>& glyphs) {
    Floor floor;
    Stopwatch watch;
    for (const std::string& url : loaded.pictures) {
        platform::Pixmap pixels;
        if (!platform::LoadPixmap(url, pixels)) continue;
        floor.decodedBytes += pixels.pixels.size() * 4;
        ++floor.pictures;
    }
    for (const auto& png : glyphs) {
        platform::Pixmap pixels;
        if (!platform::DecodePixmap(png, pixels)) continue;
        floor.decodedBytes += pixels.pixels.size() * 4;
        ++floor.glyphs;
    }
    floor.time = watch.elapsed();
    return floor;
}

}  // namespace

int main(int argc, char** argv) {
    registerGameLayers();
    const bool rendererOnly = argc > 1 && std::strcmp(argv[1], "--renderer-only") == 0;
    const bool startOnly = argc > 1 && std::strcmp(argv[1], "--start-only") == 0;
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
    warmFileCache();

    const double before = peakMemoryMB();
    const Timing startup = startUntilFirstSplash();
    const double peak = peakMemoryMB();
    if (startOnly) {
        std::printf("start-up to the first splash %.1f ms, %.1f ms of processor time\n", startup.wallMs,
                    startup.cpuMs);
        return 0;
    }
    if (!splashShowing()) {
        std::fprintf(stderr, "the first splash picture never showed\n");
        return 1;
    }
    const Loaded loaded = whatTheStartLoaded();
    const Floor floor = decodeFloor(loaded, loaded.glyphs);
    const Floor drawn = decodeFloor(loaded, loaded.drawnGlyphs);

    std::printf("%s, renderer %s, audio %s\n", window ? "window" : "headless",
                platform::GetGraphicsDriverName().c_str(), platform::AudioDriverName().c_str());
    std::printf("                                          wall clock         processor\n");
    std::printf("start-up to the first splash              %8.1f ms          %8.1f ms\n", startup.wallMs,
                startup.cpuMs);
    std::printf("floor: %2d pictures, %5d glyphs           %8.1f ms  %5.2f x  %8.1f ms  %5.2f x  (goal 1.5 x)\n",
                floor.pictures, floor.glyphs, floor.time.wallMs, startup.wallMs / floor.time.wallMs,
                floor.time.cpuMs, startup.cpuMs / floor.time.cpuMs);
    std::printf("drawn only: %2d pictures, %5d glyphs      %8.1f ms  %5.2f x  %8.1f ms  %5.2f x\n", drawn.pictures,
                drawn.glyphs, drawn.time.wallMs, startup.wallMs / drawn.time.wallMs, drawn.time.cpuMs,
                startup.cpuMs / drawn.time.cpuMs);
    std::printf("held: pictures %.1f MB decoded, files kept %.1f MB\n", double(drawn.decodedBytes) / 1048576.0,
                double(loaded.keptBytes) / 1048576.0);
    std::printf("peak memory %.1f MB (%.1f MB before loading)\n", peak, before);

    // What the start-up no longer does: each effect is made in the device's format when first played.
    platform::ChannelRef channel = platform::AllocChannel();
    double longest = 0, all = 0;
    std::string longestId;
    for (const auto& effect : soundLib::soundList) {
        Stopwatch watch;
        platform::PlaySound(effect->sound, channel);
        platform::StopChannel(channel);
        const double ms = watch.elapsed().cpuMs;
        all += ms;
        if (ms > longest) longest = ms, longestId = effect->id;
    }
    std::printf("first plays of the %zu effects: %.1f ms in all, the longest %.1f ms (%s)\n",
                soundLib::soundList.size(), all, longest, longestId.c_str());
    return 0;
}
