// The SDL side of the platform layer shared by the window, input, clock and test hooks: which video
// back end runs, the window and renderer, and the hooks each part offers the others.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scaled_copy.h"
#include "platform/software_present.h"

namespace platform::detail {

struct SdlContext {
    bool started = false;  // Init ran and SDL's video is up
    bool headless = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;  // the virtual screen everything is drawn into
    // With the processor drawing, the virtual screen is this picture in memory instead: the renderer draws
    // into it, the game's own copies write its pixels, and Flip puts it on the window. No target then.
    SDL_Surface* screen = nullptr;
    // The screen's own pixels, which it keeps while the window's picture does not lend it its own (see
    // SoftwarePresenter::present).
    std::vector<uint32_t> screenPixels;
    bool vsync = false;
    bool software = false;  // the renderer draws with the processor, into `screen`
    // Cls was called and its clear is not done yet, in this colour.
    bool clearPending = false;
    SDL_Color clearColour{0, 0, 0, 255};
    // Puts `screen` on the window.
    SoftwarePresenter presenter;
    bool framebufferAccelerated = false;  // the window's picture is SDL's OpenGL stand-in
    // The rows of a turned copy on the software renderer, before they are blended onto the screen.
    std::vector<uint32_t> turnRow;
    // What the game's own scaled copies work in.
    ScaledCopyScratch scaledCopy;
    // Bumped whenever a renderer goes away, so images know their textures died with it.
    uint64_t rendererGeneration = 1;
    std::string windowTitle = "Game";
};

// Never destroyed: images held in program-wide values are let go after static destructors run. Defined
// here, so that the drawing calls that ask for it many times a frame reach it without a call.
inline SdlContext& sdl() {
    static SdlContext* const context = new SdlContext;
    return *context;
}

// Makes sure SDL's event queue exists, so test hooks can push events before a window opens.
bool ensureEvents();

// input.cpp: one window event into the input state.
void handleInputEvent(const SDL_Event& event);
// Game key code of an SDL key and back; 0 / SDLK_UNKNOWN for keys the game has no code for.
int gameKeyFor(SDL_Keycode key);
SDL_Keycode sdlKeyFor(int code);
// Where the scripted mouse of the test hooks was last moved to.
void setScriptedPointer(int x, int y);
void scriptedPointer(int& x, int& y);
// Code points of a UTF-8 text; each broken byte counts as one '?'.
std::vector<uint32_t> utf8CodePoints(const std::string& text);

// system.cpp: the clock and the message record the test hooks drive.
void setManualClock(int64_t millis);
void advanceManualClock(int64_t millis);
void useRealClock();
std::vector<std::string> takeNotifications();

}  // namespace platform::detail
