// The window's picture as the presenter's linear filter makes it, written out pixel by pixel and channel by
// channel, for tests to check the scaled screen against.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/picture_scale.h"

namespace testsupport {

// `source` (width x height pixels, rows `width` apart) scaled to `scaledWidth` x `scaledHeight`: each pixel
// takes the two source columns round its centre mixed by the second one's weight out of 256, rounded down,
// in the two source rows round it, and those two mixed the same way by the second row's weight.
std::vector<uint32_t> linearlyScaled(const std::vector<uint32_t>& source, int width, int height, int scaledWidth,
                                     int scaledHeight);

// How many pixels of `window` are not `scaled` (the picture made opaque) within `area` and not `bars` outside it.
int pixelsOffTheScaledPicture(const platform::Pixmap& window, const std::vector<uint32_t>& scaled,
                              const platform::PictureArea& area, uint32_t bars);

}  // namespace testsupport
