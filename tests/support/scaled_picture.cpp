// The linear filter written out pixel by pixel, built with the support so that it runs optimised.
#include "support/scaled_picture.h"

namespace testsupport {

// Where each pixel reads and how much the second neighbour weighs comes from
// platform::detail::scaleTaps; only the mixing is written out here.
std::vector<uint32_t> linearlyScaled(const std::vector<uint32_t>& source, int width, int height, int scaledWidth,
                                     int scaledHeight) {
    using platform::detail::ScaleTap;
    const auto across = platform::detail::scaleTaps(width, scaledWidth);
    const auto down = platform::detail::scaleTaps(height, scaledHeight);
    const auto at = [&](int x, int y) { return source[size_t(y) * size_t(width) + size_t(x)]; };
    const auto channel = [](uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; };
    // The weights add up to 256: 100 and 200 with weight 64 give (19200 + 12800) / 256 = 125.
    const auto mixed = [](uint32_t a, uint32_t b, int weight) {
        return (a * uint32_t(256 - weight) + b * uint32_t(weight)) / 256;
    };
    std::vector<uint32_t> out(size_t(scaledWidth) * size_t(scaledHeight));
    for (int y = 0; y < scaledHeight; ++y) {
        const ScaleTap& d = down[size_t(y)];
        // With weight 0 the second row is not needed, and first + 1 could lie beyond the last row.
        // The columns below do the same.
        const int top = d.first, bottom = d.weight ? d.first + 1 : d.first;
        for (int x = 0; x < scaledWidth; ++x) {
            const ScaleTap& a = across[size_t(x)];
            const int left = a.first, right = a.weight ? a.first + 1 : a.first;
            uint32_t pixel = 0;
            // Alpha is mixed like the colours. Rounding down twice is part of the result: 10, 11
            // over 11, 12 at half weights gives 10, then 11, then 10, where one sum would give 11.
            for (int shift = 0; shift < 32; shift += 8) {
                const uint32_t upper =
                    mixed(channel(at(left, top), shift), channel(at(right, top), shift), a.weight);
                const uint32_t lower =
                    mixed(channel(at(left, bottom), shift), channel(at(right, bottom), shift), a.weight);
                pixel |= mixed(upper, lower, d.weight) << shift;
            }
            out[size_t(y) * size_t(scaledWidth) + size_t(x)] = pixel;
        }
    }
    return out;
}

// `scaled` must hold area.width x area.height pixels, in rows area.width apart.
int pixelsOffTheScaledPicture(const platform::Pixmap& window, const std::vector<uint32_t>& scaled,
                              const platform::PictureArea& area, uint32_t bars) {
    int wrong = 0;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            // The right and bottom edges are exclusive.
            const bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
            const uint32_t want =
                inside ? scaled[size_t(y - area.y) * size_t(area.width) + size_t(x - area.x)] | 0xFF000000u : bars;
            // The comparison adds 1 for a differing pixel.
            wrong += window.at(x, y) != want;
        }
    return wrong;
}

}  // namespace testsupport
