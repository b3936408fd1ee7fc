// Start and end of the platform, clock, random numbers, dates and message boxes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct PlatformOptions {
    // Headless: SDL's offscreen or dummy video with the software renderer and the dummy audio
    // driver, no message boxes, no frame pacing. Also chosen when there is no display.
    bool headless = false;
};

bool Init(const PlatformOptions& options = {});
void Shutdown();
bool IsHeadless();
// Drawing state, input, the clock mode, the random generator and the message record back to their
// starting values; an open window stays open.
void ResetPlatformState();

// A monotonic millisecond clock, far from 0.
int64_t MilliSecs();

// Random numbers from one seeded generator. Ends are included; reversed ends are swapped.
void SeedRnd(int64_t seed);
int Rand(int lo, int hi);
double Rnd(double lo = 0.0, double hi = 1.0);

// English date and time texts, whatever the locale: "14 Dec 2026" and "18:05:09".
std::string CurrentDate();
std::string CurrentTime();

// A message box; a headless run writes the text to stderr instead and never blocks.
void Notify(const std::string& text, bool serious = false);
void Print(const std::string& text);

// Where the platform reports damaged data it refused (a broken picture, an archive it cannot open):
// the game's log once the game sets it, the debug console before that.
void SetLogSink(std::function<void(const std::string&)> sink);
void LogLine(const std::string& text);

}  // namespace platform
