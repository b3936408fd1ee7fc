// Test hooks: scripted input goes into SDL's own event queue, so the game reads it through exactly
// the path a real window's events take.
#include "platform/testing.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/input.h"
#include "platform/platform_state.h"
#include "platform/put_off_copies.h"
#include "platform/sdl_context.h"

namespace platform::testing {

namespace {

// With no window open the events carry id 0 and are still queued.
Uint32 windowId() {
    SDL_Window* window = detail::sdl().window;
    return window ? SDL_GetWindowID(window) : 0;
}

// Starts SDL's event queue if needed, and drops the event when that fails. SDL copies the event
// into its queue, so callers may pass a local one.
void push(SDL_Event& event) {
    if (!detail::ensureEvents()) return;
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

// Buttons 2 and 3 are right and middle here, while SDL counts middle as 2 and right as 3, so the
// number cannot be passed straight through. 0 marks a button that sends nothing.
uint8_t sdlButton(int button) {
    switch (button) {
        case 1:
            return SDL_BUTTON_LEFT;
        case 2:
            return SDL_BUTTON_RIGHT;
        case 3:
            return SDL_BUTTON_MIDDLE;
        default:
            return 0;
    }
}

void pushButton(int button, bool pressed) {
    uint8_t sdl = sdlButton(button);
    if (!sdl) return;
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId();
    event.button.button = sdl;
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // A button event has a position of its own; it takes the one MoveMouse recorded.
    detail::scriptedPointer(event.button.x, event.button.y);
    push(event);
}

void pushKey(SDL_Keycode key, bool pressed, bool repeat) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId();
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    push(event);
}

// The text a key types on a keyboard without shift; empty for keys that type nothing.
std::string typedBy(int key) {
    // Letters count on from KEY_A, so KEY_A + 2 gives "c".
    if (key >= KEY_A && key < KEY_A + 26) return std::string(1, char('a' + (key - KEY_A)));
    if (key >= KEY_0 && key < KEY_0 + 10) return std::string(1, char(key));
    if (key == KEY_SPACE) return " ";
    return "";
}

// The text event follows its key-down event, also for a repeat. A key without an SDL counterpart
// sends neither.
void keyDown(int key, bool repeat) {
    SDL_Keycode sym = detail::sdlKeyFor(key);
    if (sym == SDLK_UNKNOWN) return;
    pushKey(sym, true, repeat);
    std::string text = typedBy(key);
    if (!text.empty()) TypeText(text);
}

}  // namespace

void SetManualClock(int64_t millis) {
    detail::setManualClock(millis);
}
void AdvanceClock(int64_t millis) {
    detail::advanceManualClock(millis);
}
void UseRealClock() {
    detail::useRealClock();
}

void MoveMouse(int x, int y) {
    // Recorded before the event is queued, because the button events read the position from here
    // and not from the queue.
    detail::setScriptedPointer(x, y);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId();
    event.motion.x = x;
    event.motion.y = y;
    push(event);
}

void PressMouse(int button) {
    pushButton(button, true);
}
void ReleaseMouse(int button) {
    pushButton(button, false);
}

// The move must come first, since the press and release take their position from it.
void ClickMouse(int x, int y) {
    MoveMouse(x, y);
    PressMouse(1);
    ReleaseMouse(1);
}

// For KEY_A the queue receives key down, the text "a", then key up.
void PressKey(int key) {
    keyDown(key, false);
    SDL_Keycode sym = detail::sdlKeyFor(key);
    if (sym != SDLK_UNKNOWN) pushKey(sym, false, false);
}

void RepeatKey(int key) {
    keyDown(key, true);
}

void TypeText(const std::string& utf8) {
    // An event holds at most 31 bytes; pieces are cut between characters, never inside one.
    constexpr size_t kPiece = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    size_t start = 0;
    while (start < utf8.size()) {
        // 20 two-byte characters make 40 bytes: the first cut at 31 would split a character, so it
        // steps back to 30 and the last 10 bytes follow in a second event. Stopping at start + 1
        // keeps the outer loop moving even on malformed text.
        size_t end = std::min(start + kPiece, utf8.size());
        while (end > start + 1 && end < utf8.size() && (uint8_t(utf8[end]) & 0xC0) == 0x80) --end;
        // Zeroed, so a piece of up to 31 bytes is always followed by the ending zero byte.
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowId();
        std::memcpy(event.text.text, utf8.data() + start, end - start);
        push(event);
        start = end;
    }
}

void RequestClose() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    push(event);
}

static void pushWindowEvent(uint8_t what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId();
    event.window.event = what;
    push(event);
}

void LoseFocus() {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
}
void GainFocus() {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
}
void ExposeWindow() {
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
}

// Resizes the real window instead of queuing an event by hand; SDL then reports the change itself,
// which releaseWhenResized in window.cpp watches for.
void ResizeWindow(int width, int height) {
    if (SDL_Window* window = detail::sdl().window) SDL_SetWindowSize(window, width, height);
}

// Equal pixel pointers mean that the screen borrows the window surface's memory. The presenter is
// asked first because SDL_GetWindowSurface would make a surface for a window that has none.
bool ScreenDrawnOnWindow() {
    const detail::SdlContext& c = detail::sdl();
    return c.screen && c.window && c.presenter.drawsOnPicture() && SDL_GetWindowSurface(c.window) &&
           c.screen->pixels == SDL_GetWindowSurface(c.window)->pixels;
}

// Cls and Flip still poll input while this is false, but Flip no longer waits to pace the frame.
void DrawFrames(bool on) {
    detail::platformState().graphics.draw.framesDrawn = on;
}
bool FramesDrawn() {
    return detail::platformState().graphics.draw.framesDrawn;
}

Pixmap GrabWindow() {
    detail::SdlContext& c = detail::sdl();
    // Only the software renderer has a screen surface, so a graphics card's renderer ends here.
    if (!c.window || !c.screen) return {};
    SDL_Surface* picture = c.presenter.picture(c.window, c.screen);
    if (!picture) return {};
    Pixmap out(picture->w, picture->h);
    // The window's rows may be padded, hence its own pitch; the Pixmap's rows are packed at four
    // bytes a pixel.
    SDL_ConvertPixels(picture->w, picture->h, picture->format->format, picture->pixels, picture->pitch,
                      SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), picture->w * 4);
    for (uint32_t& p : out.pixels) p |= 0xFF000000u;  // the window's alpha byte means nothing
    return out;
}

std::vector<PictureArea> LastSentParts() {
    std::vector<PictureArea> parts;
    const detail::SdlContext& c = detail::sdl();
    if (!c.screen) return parts;
    for (const SDL_Rect& r : c.presenter.sent()) parts.push_back(PictureArea{r.x, r.y, r.w, r.h});
    return parts;
}

bool LastFlipMadeOnlyWhatChanged() {
    return detail::lastFlipMadeOnlyWhatChanged();
}

std::vector<std::string> TakeNotifications() {
    return detail::takeNotifications();
}

}  // namespace platform::testing
