// How two screens of the same size differ: the pixels that differ, and the first of them in reading order.
#pragma once

#include "platform/graphics.h"

namespace testsupport {

struct PixelDifference {
    int count = 0;
    int firstX = -1, firstY = -1;
};

inline PixelDifference pixelDifference(const platform::Pixmap& a, const platform::Pixmap& b) {
    PixelDifference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y) && d.count++ == 0) d.firstX = x, d.firstY = y;
    return d;
}

}  // namespace testsupport
