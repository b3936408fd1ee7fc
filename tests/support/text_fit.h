// Whether every text of a frame fits what it is written on: the frame is recorded as it is drawn (every
// picture, rectangle and text, in drawing order), and each text's ink, with a margin round it, must lie
// on one surface (the board, button, bubble or box under its middle, of one look throughout; a text
// written straight on the scene has only the screen's edge to keep from), within the screen, under
// nothing drawn later, and clear of every other text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "shell/tFonts.h"

namespace textfit {

// Pixels of the surface that must show all round a text's ink.
constexpr int kMargin = 3;

struct Frame {
    std::vector<platform::DrawnItem> items;
    std::vector<tDrawnText> texts;
};

// Starts recording; the frames run until take() are what it holds.
void record();
// What was drawn since record(), which stops.
Frame take();

// A line for each fault, naming the text, the fault and what is in the way; none when everything fits.
// Only the texts from `firstText` on are checked (those of a hover box drawn last, say).
std::vector<std::string> check(const Frame& frame, int margin = kMargin, size_t firstText = 0);
// Only the texts `measured` picks are checked.
std::vector<std::string> check(const Frame& frame, const std::function<bool(const tDrawnText&)>& measured,
                               int margin = kMargin);
// The texts of `frame` that `before` did not have (a pop-up's, say).
std::function<bool(const tDrawnText&)> newSince(const Frame& before);

}  // namespace textfit
