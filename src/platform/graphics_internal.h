// The built-in debug font, kept out of the public header (the frame pacing is in window.h).
#pragma once

#include "platform/graphics.h"

namespace platform::detail {

constexpr int kDebugGlyphWidth = 8;
constexpr int kDebugGlyphHeight = 12;
constexpr int kDebugFirstChar = 32;
constexpr int kDebugLastChar = 126;
constexpr int kDebugGlyphCount = kDebugLastChar - kDebugFirstChar + 1;

// All glyphs side by side in one row of 8x12 cells, white on transparent, printable ASCII in order.
Pixmap debugFontStrip();

}  // namespace platform::detail
