// Everything the platform keeps for the whole program, grouped by concern, in one object that
// ResetPlatformState() puts back to a fresh start. What stands for the machine itself outlives a reset:
// SDL, the window and the renderer (sdl_context.h), the open sound device, the list of images alive
// (graphics.cpp) and the files compiled into the program (stream.cpp).
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace platform::detail {

// --- files ---
struct FilesState {
    std::string baseDir;  // empty: the working folder
};

// --- archives ---
struct ZipArchive;  // zip.cpp: one open archive and its entries
struct ZipState {
    std::map<std::string, std::string> passwords;  // by archive file name in lower case
    // Each archive is indexed once by entry name, on first use and again when the file on disk changes.
    std::map<std::string, std::shared_ptr<ZipArchive>> archives;  // by path on disk
};

// --- sound ---
inline constexpr const char* kSilentDriverName = "None";
// The device, kept while it stays open.
struct AudioDevice {
    bool open = false;
    bool sdlAudioStarted = false;
    std::string driver = kSilentDriverName;
    uint64_t generation = 0;  // bumped on every open and reset, so channels handed out before go silent
    int allocated = 0;        // mixer channels
    std::set<Sound*> sounds;  // every sound holding mixer data, freed before the device closes
};
// The channels handed out on the device.
struct AudioChannels {
    int nextIndex = 0;
    std::vector<int> freeIndices;
    Channel* musicOwner = nullptr;
};
struct AudioState {
    AudioDevice device;
    AudioChannels channels;
};

// --- input ---
inline constexpr int kMouseButtons = 4;  // 1 left, 2 right, 3 middle
struct InputState {
    int mouseHits[kMouseButtons] = {};
    bool mouseDown[kMouseButtons] = {};
    int mouseX = 0;
    int mouseY = 0;
    int keyHits[KEY_COUNT] = {};
    bool keyDown[KEY_COUNT] = {};
    std::deque<int> chars;
    bool suspended = false;
    bool terminate = false;
    int64_t lastInputMillis = 0;
    int scriptedX = 0;
    int scriptedY = 0;
};

// --- clock, random numbers, messages ---
inline constexpr uint64_t kDefaultSeed = 0x5EED5EEDull;
struct SystemState {
    bool manualClock = false;
    int64_t manualMillis = 0;
    std::mt19937_64 random{kDefaultSeed};
    std::vector<std::string> notifications;
};

// --- drawing ---
// What the next drawing call uses; a reset puts it back.
struct DrawState {
    int red = 255, green = 255, blue = 255;
    float alpha = 1;
    BlendMode blend = BlendMode::Mask;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    bool customViewport = false;
    int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    int clsRed = 0, clsGreen = 0, clsBlue = 0;
    bool maskOn = false;
    int maskRed = 0, maskGreen = 0, maskBlue = 0;
    bool autoMidHandle = false;
    // false: frames run without a picture (a test playing many frames); drawing calls, clears and flips
    // then do nothing.
    bool framesDrawn = true;
    bool recording = false;
};
// The draw state, and what belongs to the window and so stays with it across a reset.
struct GraphicsState {
    DrawState draw;
    int virtualWidth = 1024;
    int virtualHeight = 768;
    GraphicsDriver driver = GraphicsDriver::Default;
    bool mouseHidden = false;
    // Full screen was asked for but the display took no full-screen mode: the window stands in for it.
    bool fullScreenRefused = false;
    std::chrono::steady_clock::time_point lastFlip{};
    int refreshHz = 60;             // of the display the window opened on
    std::vector<DrawnItem> record;  // while draw.recording
    // The software renderer makes its moving scaled copies itself; off, SDL makes them (tests compare the two).
    bool ownScaledCopies = true;
    // The software renderer fills its unturned rectangles itself; off, SDL fills them (tests compare the two).
    bool ownRects = true;
    // The software renderer puts its own copies off until the frame is shown, and makes them only where the
    // frame changed; off, each is made as it is called (tests compare the two).
    bool putOffCopies = true;
    ImageRef debugFont;
};

struct PlatformState {
    FilesState files;
    ZipState zip;
    AudioState audio;
    InputState input;
    SystemState system;
    GraphicsState graphics;
};

// The one instance, never destroyed: sounds and images held in program-wide values are let go after
// static destructors run. Defined here, so that the drawing calls that ask for it many times a frame reach
// it without a call.
inline PlatformState& platformState() {
    static PlatformState* const state = new PlatformState;
    return *state;
}

// Each part's own way back to a fresh start (see ResetPlatformState).
void resetAudioChannels();
void resetGraphicsState();

}  // namespace platform::detail
