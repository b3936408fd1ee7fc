// Pieces of the drawing layer kept out of the public header: the built-in debug font and the frame pacing.
#pragma once

#include <chrono>

#include "platform/graphics.h"

namespace platform::detail {

// How long Flip sleeps after a present that came `sincePresent` after the previous one, so that frames
// come no faster than every `refreshes` refreshes of the display, whether or not the present waited for
// the refresh as asked (`vsync`). When it may have, the sleep ends a little early (the slack), so as not
// to miss the refresh it would wait for.
inline constexpr std::chrono::nanoseconds kVsyncSlack = std::chrono::milliseconds(2);
std::chrono::nanoseconds frameWait(std::chrono::nanoseconds sincePresent, int refreshHz, int refreshes,
                                   bool vsync);

constexpr int kDebugGlyphWidth = 8;
constexpr int kDebugGlyphHeight = 12;
constexpr int kDebugFirstChar = 32;
constexpr int kDebugLastChar = 126;
constexpr int kDebugGlyphCount = kDebugLastChar - kDebugFirstChar + 1;

// All glyphs side by side in one row of 8x12 cells, white on transparent, printable ASCII in order.
Pixmap debugFontStrip();

}  // namespace platform::detail
