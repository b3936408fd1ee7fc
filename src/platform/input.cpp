// Keyboard, mouse and window state gathered from SDL's event queue. Counters and positions follow
// the events alone, so pushed test events and real ones take the same path.
#include "platform/input.h"

#include <SDL.h>

#include <deque>
#include <utility>

#include "platform/platform_state.h"
#include "platform/sdl_context.h"
#include "platform/system.h"

namespace platform {

namespace {

using detail::InputState;
using detail::kMouseButtons;

// Typed characters nobody reads are dropped beyond this many, oldest first.
constexpr size_t kMaxPendingChars = 64;

// Gives the one shared input record, so what handleInputEvent writes is what the readers below
// see.
InputState& input() {
    return detail::platformState().input;
}

// SDL key <-> game key code for everything that is not a letter or a digit.
const std::pair<SDL_Keycode, int> kKeyTable[] = {
    {SDLK_BACKSPACE, KEY_BACKSPACE},
    {SDLK_TAB, KEY_TAB},
    {SDLK_RETURN, KEY_ENTER},
    {SDLK_KP_ENTER, KEY_ENTER},
    {SDLK_ESCAPE, KEY_ESCAPE},
    {SDLK_SPACE, KEY_SPACE},
    {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},
    {SDLK_HOME, 36},
    {SDLK_LEFT, KEY_LEFT},
    {SDLK_UP, KEY_UP},
    {SDLK_RIGHT, KEY_RIGHT},
    {SDLK_DOWN, KEY_DOWN},
    {SDLK_INSERT, 45},
    {SDLK_DELETE, KEY_DELETE},
    {SDLK_LSHIFT, 16},
    {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},
    {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},
    {SDLK_RALT, 18},
    {SDLK_KP_0, 96},
    {SDLK_KP_1, 97},
    {SDLK_KP_2, 98},
    {SDLK_KP_3, 99},
    {SDLK_KP_4, 100},
    {SDLK_KP_5, 101},
    {SDLK_KP_6, 102},
    {SDLK_KP_7, 103},
    {SDLK_KP_8, 104},
    {SDLK_KP_9, 105},
};

// SDL numbers the middle button 2 and the right one 3, while the game has them the other way
// round. Zero means a button the game has no number for, such as a side button.
int gameButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 3;
        default:
            return 0;
    }
}

// Appends first and trims afterwards, so with 64 characters waiting, a 65th pushes out the oldest
// and the newest is kept.
void queueChar(int c) {
    InputState& s = input();
    s.chars.push_back(c);
    while (s.chars.size() > kMaxPendingChars) s.chars.pop_front();
}

// Keys that type a control character besides their key code.
int controlCharFor(SDL_Keycode key) {
    // SDL sends no text event for these keys, so their characters have to be queued from the key
    // press itself. Zero means that the key queues nothing here.
    switch (key) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        default:
            return 0;
    }
}

}  // namespace

namespace detail {

// Letters, digits and F1 to F12 run without gaps on both sides, so an offset is enough: SDLK_c is
// SDLK_a + 2 and gives 65 + 2 = 67. Other keys go through the table, and 0 means the game has no
// code for the key.
int gameKeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return KEY_A + int(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return KEY_0 + int(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return KEY_F1 + int(key - SDLK_F1);
    for (const auto& [sdlKey, code] : kKeyTable)
        if (sdlKey == key) return code;
    return 0;
}

// The inverse of gameKeyFor, except where several SDL keys share one code: the first entry in the
// table wins, so 13 gives SDLK_RETURN rather than the keypad's Enter, and 16 gives the left Shift.
// Reordering kKeyTable changes these answers.
SDL_Keycode sdlKeyFor(int code) {
    if (code >= KEY_A && code < KEY_A + 26) return SDL_Keycode(SDLK_a + (code - KEY_A));
    if (code >= KEY_0 && code < KEY_0 + 10) return SDL_Keycode(SDLK_0 + (code - KEY_0));
    if (code >= KEY_F1 && code <= KEY_F12) return SDL_Keycode(SDLK_F1 + (code - KEY_F1));
    for (const auto& [sdlKey, gameCode] : kKeyTable)
        if (gameCode == code) return sdlKey;
    return SDLK_UNKNOWN;
}

std::vector<uint32_t> utf8CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = uint8_t(text[i]);
        // The lead byte's high bits tell the length of the sequence. A continuation byte found in
        // this place, or a lead of 0xF8 and above, gets 0 and is treated as broken.
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        bool ok = length > 0 && i + length <= text.size();
        // The mask keeps the lead's payload bits, 0x1F for two bytes, 0x0F for three and 0x07 for
        // four. For C3 A9 the lead leaves 3, and the next byte makes it (3 << 6) | 0x29 = 233.
        uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
        for (size_t k = 1; ok && k < length; ++k) {
            const auto next = uint8_t(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        out.push_back(ok ? cp : uint32_t('?'));
        // A broken sequence costs one byte only, so a good character right after it is still read:
        // E2 82 41 gives '?', '?' and 'A'.
        i += ok ? length : 1;
    }
    return out;
}

void handleInputEvent(const SDL_Event& event) {
    InputState& s = input();
    switch (event.type) {
        case SDL_QUIT:
            s.terminate = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    s.terminate = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Losing focus and being minimised share one flag, so whichever of focus
                    // gained or restored arrives first clears it.
                    s.suspended = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    s.suspended = false;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    s.suspended = false;
                    sdl().presenter.forget();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // What the window showed may be gone: the next frame is shown whole.
                    sdl().presenter.forget();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
            s.mouseX = event.motion.x;
            s.mouseY = event.motion.y;
            s.lastInputMillis = MilliSecs();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            s.lastInputMillis = MilliSecs();
            s.mouseX = event.button.x;
            s.mouseY = event.button.y;
            int button = gameButton(event.button.button);
            // Position and clock are already updated by now, so an unmapped button still counts as
            // activity.
            if (button == 0) break;
            bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
            // Hits are counted apart from the held state, so a click pressed and released within
            // one poll still shows in MouseHit, although MouseDown reads 0.
            if (pressed) ++s.mouseHits[button];
            s.mouseDown[button] = pressed;
            break;
        }
        case SDL_KEYDOWN: {
            s.lastInputMillis = MilliSecs();
            int code = gameKeyFor(event.key.keysym.sym);
            if (code > 0 && code < KEY_COUNT) {
                // Repeats of a held key add no hit, but they do set keyDown again and, further
                // down, queue their control character, so a held Backspace keeps typing 8.
                if (!event.key.repeat) ++s.keyHits[code];
                s.keyDown[code] = true;
            }
            if (int c = controlCharFor(event.key.keysym.sym)) queueChar(c);
            break;
        }
        case SDL_KEYUP: {
            // Unlike a mouse button's release, a key's release leaves lastInputMillis as it was.
            int code = gameKeyFor(event.key.keysym.sym);
            if (code > 0 && code < KEY_COUNT) s.keyDown[code] = false;
            break;
        }
        case SDL_TEXTINPUT:
            for (uint32_t cp : utf8CodePoints(event.text.text)) queueChar(int(cp));
            break;
        default:
            break;
    }
}

// Kept apart from mouseX and mouseY: motion events do not overwrite this pair, and MouseX and
// MouseY do not read it.
void setScriptedPointer(int x, int y) {
    input().scriptedX = x;
    input().scriptedY = y;
}

void scriptedPointer(int& x, int& y) {
    x = input().scriptedX;
    y = input().scriptedY;
}

}  // namespace detail

void PollSystem() {
    // The queue exists only while SDL's event subsystem is up; outside that time the state stays
    // as it was.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) detail::handleInputEvent(event);
}

int MouseHit(int button) {
    if (button < 1 || button >= kMouseButtons) return 0;
    // Reading empties the counter: after three clicks the first call returns 3 and the next 0, so
    // two callers asking about the same button compete for its presses.
    return std::exchange(input().mouseHits[button], 0);
}

int MouseDown(int button) {
    if (button < 1 || button >= kMouseButtons) return 0;
    return input().mouseDown[button] ? 1 : 0;
}

int MouseX() {
    return input().mouseX;
}
int MouseY() {
    return input().mouseY;
}

// Clears the held state too, so a button still down reads as up until its next press event. The
// position and the activity clock are kept.
void FlushMouse() {
    InputState& s = input();
    for (int b = 0; b < kMouseButtons; ++b) {
        s.mouseHits[b] = 0;
        s.mouseDown[b] = false;
    }
}

int KeyHit(int key) {
    if (key <= 0 || key >= KEY_COUNT) return 0;
    return std::exchange(input().keyHits[key], 0);
}

int KeyDown(int key) {
    if (key <= 0 || key >= KEY_COUNT) return 0;
    return input().keyDown[key] ? 1 : 0;
}

int GetChar() {
    InputState& s = input();
    if (s.chars.empty()) return 0;
    int c = s.chars.front();
    s.chars.pop_front();
    return c;
}

// Drops typed characters along with the counters. A key still held reads as up until its next down
// event; if that is a repeat, KeyDown turns to 1 again without a new hit.
void FlushKeys() {
    InputState& s = input();
    for (int k = 0; k < KEY_COUNT; ++k) {
        s.keyHits[k] = 0;
        s.keyDown[k] = false;
    }
    s.chars.clear();
}

int64_t LastInputMillis() {
    return detail::platformState().input.lastInputMillis;
}

bool AppSuspended() {
    return input().suspended;
}
bool AppTerminate() {
    // Handling events only ever sets this flag, so once a close is requested, later events do not
    // take it back.
    return input().terminate;
}

}  // namespace platform
