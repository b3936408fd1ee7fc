// Hooks that let a test play the game frame by frame: a hand-set clock, scripted mouse and keys,
// window requests, and a record of message boxes. Input goes through the same event queue as a
// real window, so it is seen at the next PollSystem (every frame's Cls).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/graphics.h"

namespace platform::testing {

// The clock stands at `millis` and moves only by AdvanceClock; UseRealClock goes back.
void SetManualClock(int64_t millis);
void AdvanceClock(int64_t millis);
void UseRealClock();

// Mouse position in real window pixels.
void MoveMouse(int x, int y);
void PressMouse(int button = 1);
void ReleaseMouse(int button = 1);
void ClickMouse(int x, int y);  // move, press and release
void PressKey(int key);   // a key press and release, with its character when it has one (letters type lower case)
void RepeatKey(int key);  // one auto-repeat of a held key, as the keyboard sends while a key stays down
void TypeText(const std::string& utf8);
void RequestClose();
void LoseFocus();
void GainFocus();
void ExposeWindow();  // the window system asks for the whole window to be shown again
void ResizeWindow(int width, int height);  // the window system gives the window another size

// With false, frames run without a picture: drawing calls, clears and flips do nothing, so a test can
// play many frames cheaply. A platform reset draws again.
void DrawFrames(bool on);
bool FramesDrawn();

// What an effect gives the mixer: its samples in the device's format, made now when it was not played
// yet. Empty for a tune, for no sound and without a device.
std::vector<uint8_t> EffectSamples(const SoundRef& sound);
// What the mixer makes of a sound file in one go, in the device's format: what an effect must give it.
std::vector<uint8_t> MixerSamples(const std::string& url);

// What the window itself shows now (the virtual screen as Flip put it there, with its bars), at the
// window's size; empty when the window has no picture of its own (a graphics card's renderer).
Pixmap GrabWindow();
// The parts of the window's picture the last Flip sent to the window (all of it when it sent it whole); empty
// when it sent nothing or the window has no picture of its own.
std::vector<PictureArea> LastSentParts();

// Whether the software renderer's screen is drawn straight into the window's picture (see
// SoftwarePresenter::present).
bool ScreenDrawnOnWindow();

// Whether the last Flip made the software renderer's own copies only in the parts of the screen whose
// drawing calls changed since the frame before (false: everywhere, or not on the software renderer).
bool LastFlipMadeOnlyWhatChanged();

// Message boxes shown since the last call (headless runs show none).
std::vector<std::string> TakeNotifications();

}  // namespace platform::testing
