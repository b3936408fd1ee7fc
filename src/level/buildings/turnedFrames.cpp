/*
 * Turns one image frame into a strip of rotated copies and later picks a copy by angle. make
 * computes the pixels of each copy through sample and loads the strip as an animated image; draw
 * reduces the angle to a frame index. When make cannot produce the strip it returns an empty
 * object, which draw skips.
 */
#include "level/buildings/turnedFrames.h"

#include <cmath>

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180;

// The source picture sampled between its pixels, with the colours weighted by their cover so that the
// clear surroundings do not darken the edges.
uint32_t sample(const platform::Pixmap& from, double x, double y) {
    // Floor rather than a plain cast keeps the weights right below 0: x = -0.25 gives x0 = -1 and
    // fx = 0.75.
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    double a = 0, r = 0, g = 0, b = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int px = x0 + i, py = y0 + j;
            // Neighbours outside the picture add no cover, so its borders fade out.
            if (px < 0 || py < 0 || px >= from.width || py >= from.height) continue;
            const double w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const uint32_t p = from.at(px, py);
            const double pa = w * platform::alphaOf(p);
            a += pa;
            r += pa * platform::redOf(p);
            g += pa * platform::greenOf(p);
            b += pa * platform::blueOf(p);
        }
    // Cover that rounds to 0 becomes a clear pixel, which also keeps the divisions by a away from
    // zero.
    if (a < 0.5) return 0;
    auto byte = [](double v) { return uint32_t(std::lround(std::fmin(std::fmax(v, 0.0), 255.0))); };
    return byte(a) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
}

}  // namespace

tTurnedFrames tTurnedFrames::make(const platform::ImageRef& image, int frame, int count, float stepDegrees) {
    tTurnedFrames made;
    if (!image || count <= 0 || frame < 0 || frame >= platform::ImageFrames(image)) return made;
    const platform::Pixmap source = platform::ImageFramePixels(image, frame);
    if (source.empty()) return made;
    const int w = source.width, h = source.height;
    const double cx = platform::ImageHandleX(image), cy = platform::ImageHandleY(image);
    // Every copy keeps the source frame's size, so whatever turns past its edges is cut off.
    platform::Pixmap strip(w * count, h);
    for (int k = 0; k < count; ++k) {
        const double angle = double(k) * stepDegrees * kDegreesToRadians;
        const double c = std::cos(angle), s = std::sin(angle);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Each pixel of the turned frame comes from the source turned back by the angle.
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                // The halves measure from pixel centres and convert back to sample's coordinates;
                // at angle 0 each pixel lands on itself.
                strip.at(k * w + x, y) = sample(source, cx + dx * c + dy * s - 0.5, cy - dx * s + dy * c - 0.5);
            }
    }
    made.turns_ = platform::LoadAnimImage(strip, w, h, 0, count, platform::kImageFiltered);
    if (!made.turns_) return made;
    platform::SetImageHandle(made.turns_, float(cx), float(cy));
    // Count and step are set only along with a loaded strip, so draw never divides by their
    // initial zeros.
    made.count_ = count;
    made.step_ = stepDegrees;
    return made;
}

void tTurnedFrames::draw(float x, float y, float degrees) const {
    if (!turns_) return;
    const float range = float(count_) * step_;
    float within = std::fmod(degrees, range);
    // fmod keeps the sign of the angle, so a negative one is moved up into the range.
    if (within < 0) within += range;
    // Rounding can reach count_ itself: with 30 turns of 3 degrees, 89 rounds to 30, and the
    // modulo brings it back to frame 0.
    const int turn = int(std::lround(within / step_)) % count_;
    platform::DrawImage(turns_, x, y, turn);
}
