// Keyboard, mouse and window state, polled once per frame. Events are gathered when the frame
// starts (Cls) and when it is presented (Flip); every read of a hit counter consumes it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Key codes as the game uses them.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_DELETE = 46;
constexpr int KEY_0 = 48;    // KEY_0 + n for the digits
constexpr int KEY_A = 65;    // KEY_A + n for the letters
constexpr int KEY_F1 = 112;  // KEY_F1 + n for F1..F12
constexpr int KEY_F12 = 123;
constexpr int KEY_COUNT = 256;

// Gathers pending window events; Cls and Flip call it.
void PollSystem();

int MouseHit(int button = 1);   // presses since the last call
int MouseDown(int button = 1);  // 1 while held
int MouseX();                   // real window pixels
int MouseY();
void FlushMouse();

int KeyHit(int key);   // presses since the last call (key repeat not counted)
int KeyDown(int key);  // 1 while held
int GetChar();         // next typed character (a code point; 8 for Backspace, 13 for Return), 0 if none
void FlushKeys();

// The clock (MilliSecs) when the mouse last moved or a button or key was last pressed; 0 before any.
int64_t LastInputMillis();

bool AppSuspended();  // the window lost focus or was minimised
bool AppTerminate();  // the window was asked to close

}  // namespace platform
