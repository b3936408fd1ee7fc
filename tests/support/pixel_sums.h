// The sums the renderer blends a pixel with, one pixel at a time, for tests to check pictures against.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/graphics.h"

namespace testsupport {

using Channel = std::function<uint32_t(uint32_t source, uint32_t under, uint32_t alpha)>;

// One pixel by the sums, each channel weighed by `alpha` (0: the pixel is left alone).
inline uint32_t byChannels(uint32_t source, uint32_t under, uint32_t alpha, const Channel& channel) {
    if (alpha == 0) return under;
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min<uint32_t>(channel((source >> shift) & 0xFF, (under >> shift) & 0xFF, alpha), 255) << shift;
    return out;
}

// A source pixel blended over `under` by its own alpha.
inline uint32_t blended(uint32_t s, uint32_t under) {
    if (platform::alphaOf(s) == 255) return s;
    return byChannels(s, under, platform::alphaOf(s),
                      [](uint32_t c, uint32_t u, uint32_t a) { return c * a / 256 + u * (255 - a) / 256; });
}

// A source pixel added to `under`, weighed by its own alpha.
inline uint32_t added(uint32_t s, uint32_t under) {
    return byChannels(s, under, platform::alphaOf(s),
                      [](uint32_t c, uint32_t u, uint32_t a) { return c * a / 255 + u; });
}

}  // namespace testsupport
