// Start and end of SDL, the millisecond clock, the random generator, English dates and message
// boxes. A headless start picks SDL's dummy video so that tests and servers never need a display.
#include "platform/system.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include "platform/audio.h"
#include "platform/platform_state.h"
#include "platform/sdl_context.h"
#include "platform/window.h"

namespace platform {

namespace {

// The real clock counts from boot; the offset keeps it far from 0 even right after boot, so that a
// "last time" of 0 always means "long ago".
constexpr int64_t kClockOffsetMillis = 1'000'000'000;
// Fixed English names, so the date reads the same under any locale, which strftime's month names
// would not.
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

using detail::SystemState;

SystemState& sys() {
    return detail::platformState().system;
}

// A null name, from an unset variable, counts as not headless.
bool isHeadlessVideo(const char* name) {
    return name && (std::string(name) == "dummy" || std::string(name) == "offscreen");
}

bool startVideo() {
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}

}  // namespace

namespace detail {

// SDL counts the starts of a subsystem, so one already running is not started again.
bool ensureEvents() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) return true;
    return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

void setManualClock(int64_t millis) {
    sys().manualClock = true;
    sys().manualMillis = millis;
}

// From the real clock, the first advance freezes time at the current reading and then adds:
// 1,000,005,000 advanced by 16 stays at 1,000,005,016 until the next advance.
void advanceManualClock(int64_t millis) {
    if (!sys().manualClock) setManualClock(MilliSecs());
    sys().manualMillis += millis;
}

void useRealClock() {
    sys().manualClock = false;
}

// The swap empties the stored list, so each message is handed out once.
std::vector<std::string> takeNotifications() {
    std::vector<std::string> out;
    out.swap(sys().notifications);
    return out;
}

}  // namespace detail

// Once started, a further call returns true and ignores its options. A failed start leaves
// `started` false, so Init may be called again.
bool Init(const PlatformOptions& options) {
    detail::SdlContext& c = detail::sdl();
    if (c.started) return true;
    const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
    bool headless = options.headless || isHeadlessVideo(videoDriver) ||
                    (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"));
    auto chooseHeadless = [&] {
        // A dummy or offscreen driver named in the environment is kept. Any other needs the
        // override priority, because SDL lets the environment win over a hint of lower priority.
        if (!isHeadlessVideo(videoDriver))
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        headless = true;
    };
    if (headless) chooseHeadless();
    bool started = startVideo();
    if (!started && !headless) {
        Print(std::string("No display could be opened (") + SDL_GetError() + "), running without one");
        // Ends what the failed start left behind, so that the second try reads the new driver hint
        // afresh; the error text is printed before this.
        SDL_Quit();
        chooseHeadless();
        started = startVideo();
    }
    if (!started) {
        Print(std::string("The platform could not start: ") + SDL_GetError());
        return false;
    }
    c.started = true;
    c.headless = headless;
    return true;
}

void Shutdown() {
    detail::SdlContext& c = detail::sdl();
    detail::closeGraphics();
    CloseAudio();
    // SDL_WasInit(0) reports every running subsystem, so SDL is also ended when only ensureEvents
    // started it.
    if (c.started || SDL_WasInit(0)) SDL_Quit();
    c.started = false;
}

bool IsHeadless() {
    return detail::sdl().headless;
}

// Replacing the system state also drops the manual clock, the generator's position and waiting
// notifications. The log sink is held elsewhere and stays.
void ResetPlatformState() {
    detail::PlatformState& s = detail::platformState();
    s.files = {};
    s.zip = {};
    detail::resetAudioChannels();  // the device stays open
    s.input = {};
    s.system = {};
    detail::resetGraphicsState();  // the window stays open
}

// The manual clock is returned as set, without the offset. The real one is monotonic, so changing
// the system's date does not make it jump.
int64_t MilliSecs() {
    if (sys().manualClock) return sys().manualMillis;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + int64_t(now.tv_nsec / 1'000'000) + kClockOffsetMillis;
}

void SeedRnd(int64_t seed) {
    sys().random.seed(uint64_t(seed));
}

// Both ends can be drawn, in either order. The span is worked out in 64 bits because the full int
// range holds 2^32 values.
int Rand(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
    // Rejection keeps every value equally likely; the limit is the largest multiple of the span.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For 1 to 6 the span is 6 and UINT64_MAX % 6 is 3, so the top 4 values of a uint64_t are
    // drawn again; a draw of 20 gives 1 + 20 % 6 = 3.
    uint64_t draw;
    do draw = sys().random();
    while (draw >= limit);
    return int(int64_t(lo) + int64_t(draw % span));
}

double Rnd(double lo, double hi) {
    // The shift leaves 53 bits, as many as a double holds exactly.
    const double unit = double(sys().random() >> 11) * 0x1.0p-53;  // [0, 1)
    double value = lo + (hi - lo) * unit;
    if (lo < hi && value >= hi) value = lo;  // rounding may touch the open end
    return value;
}

std::string CurrentDate() {
    std::tm t = localNow();
    char text[32];
    std::snprintf(text, sizeof text, "%02d %s %04d", t.tm_mday, kMonths[(t.tm_mon % 12 + 12) % 12],
                  t.tm_year + 1900);
    return text;
}

std::string CurrentTime() {
    std::tm t = localNow();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

// The text is stored and printed before the box opens, since the box blocks until it is dismissed.
void Notify(const std::string& text, bool serious) {
    sys().notifications.push_back(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    detail::SdlContext& c = detail::sdl();
    if (c.started && !c.headless)
        SDL_ShowSimpleMessageBox(serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                                 c.windowTitle.c_str(), text.c_str(), c.window);
}

void Print(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

namespace {
std::function<void(const std::string&)>& logSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

// An empty function sends LogLine back to Print.
void SetLogSink(std::function<void(const std::string&)> sink) {
    logSink() = std::move(sink);
}

void LogLine(const std::string& text) {
    if (logSink())
        logSink()(text);
    else
        Print(text);
}

}  // namespace platform
