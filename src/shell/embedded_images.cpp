// The built-in pictures are painted here with soft, anti-aliased shapes: each pixel's coverage
// comes from its distance to the shape's edge.
#include "shell/embedded_images.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "platform/graphics.h"
#include "shell/globals.h"

namespace {

// Channels run from 0 to 1 and are not multiplied by the alpha.
struct Colour {
    float r, g, b, a = 1;
};

struct Point {
    float x, y;
};

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Holding t to 0..1 lets callers pass positions slightly outside a gradient, as the edge pixels of
// a shape do; they get the nearer end colour.
Colour mix(const Colour& from, const Colour& to, float t) {
    t = clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Colour rgb(int r, int g, int b, float a = 1) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// A picture being painted, with shapes laid over it "source over".
class Canvas {
public:
    Canvas(int width, int height) : pixmap_(width, height, 0) {}

    platform::Pixmap& pixmap() { return pixmap_; }
    int width() const { return pixmap_.width; }
    int height() const { return pixmap_.height; }

    // Pixels off the picture are ignored, so shapes may overhang it. Dividing by the resulting
    // alpha keeps colours unmultiplied: over an empty pixel the channel comes out as the source
    // colour itself, so soft edges do not darken.
    void blend(int x, int y, const Colour& c, float coverage) {
        if (x < 0 || y < 0 || x >= width() || y >= height()) return;
        float sa = c.a * clamp01(coverage);
        if (sa <= 0) return;
        uint32_t& dst = pixmap_.at(x, y);
        float da = platform::alphaOf(dst) / 255.0f;
        float oa = sa + da * (1 - sa);
        auto channel = [&](float s, uint8_t d) {
            return oa > 0 ? (s * sa + d / 255.0f * da * (1 - sa)) / oa : 0.0f;
        };
        dst = platform::argb(uint8_t(std::lround(oa * 255)),
                             uint8_t(std::lround(channel(c.r, platform::redOf(dst)) * 255)),
                             uint8_t(std::lround(channel(c.g, platform::greenOf(dst)) * 255)),
                             uint8_t(std::lround(channel(c.b, platform::blueOf(dst)) * 255)));
    }

    // Paints every pixel of the box whose centre lies inside the signed distance field.
    template <class Distance, class Paint>
    void shape(float x0, float y0, float x1, float y1, Distance distance, Paint paint) {
        // The box is widened a little so that the half-covered pixels along the edge are visited
        // too, then held to the picture. A distance function that reaches further out than its box
        // would be cut off.
        int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
        int ix1 = std::min(width() - 1, int(std::ceil(x1)) + 1),
            iy1 = std::min(height() - 1, int(std::ceil(y1)) + 1);
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                // Distances are negative inside the shape. Coverage is 0.5 on the edge itself,
                // full from half a pixel inside and zero from half a pixel outside, which gives
                // the smooth rim.
                float coverage = clamp01(0.5f - distance(px, py));
                if (coverage > 0) blend(x, y, paint(px, py), coverage);
            }
    }

    void verticalGradient(int y0, int y1, const Colour& top, const Colour& bottom) {
        for (int y = std::max(0, y0); y < std::min(height(), y1); ++y) {
            // Row y1 is not painted, so dividing by one less than the height lets the last row
            // reach the bottom colour: in a band from 0 to 420, row 419 gives 419/419. The inner
            // max avoids a division by zero for a single row.
            Colour c = mix(top, bottom, float(y - y0) / std::max(1, y1 - y0 - 1));
            for (int x = 0; x < width(); ++x) blend(x, y, c, 1);
        }
    }

private:
    platform::Pixmap pixmap_;
};

float circleDistance(float px, float py, float cx, float cy, float r) {
    return std::hypot(px - cx, py - cy) - r;
}

// Measures to an inner rectangle shrunk by r, then takes r off again, which rounds the corners.
// The first term counts outside the inner rectangle, the second inside it: at the centre of a 10
// by 10 square with r = 2 it gives 0 - 3 - 2 = -5, the depth below the edge. The radius must not
// exceed half the shorter side.
float roundRectDistance(float px, float py, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Clamping t keeps the nearest point between a and b, so the distance curves round the ends. The
// two points must differ, as their squared distance is the divisor.
float segmentDistance(float px, float py, Point a, Point b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float t = clamp01(((px - a.x) * dx + (py - a.y) * dy) / (dx * dx + dy * dy));
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

float polygonDistance(float px, float py, const std::vector<Point>& points) {
    float best = 1e9f;
    bool inside = false;
    // j trails i by one, starting at the last point, so the outline closes by itself.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        best = std::min(best, segmentDistance(px, py, a, b));
        // Each edge crossed by a ray to the right flips the inside flag. The two comparisons skip
        // horizontal edges, so the division is never by zero, and count a corner shared by two
        // edges correctly.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
}

void fillCircle(Canvas& c, float cx, float cy, float r, const Colour& colour) {
    c.shape(
        cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return circleDistance(x, y, cx, cy, r); },
        [&](float, float) { return colour; });
}

void fillRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float r, const Colour& colour) {
    c.shape(
        x0, y0, x1, y1, [&](float x, float y) { return roundRectDistance(x, y, x0, y0, x1, y1, r); },
        [&](float, float) { return colour; });
}

// A rounded rectangle shaded from its top colour to its bottom colour.
void fillRoundRectGradient(Canvas& c, float x0, float y0, float x1, float y1, float r, const Colour& top,
                           const Colour& bottom) {
    c.shape(
        x0, y0, x1, y1, [&](float x, float y) { return roundRectDistance(x, y, x0, y0, x1, y1, r); },
        [&](float, float y) { return mix(top, bottom, (y - y0) / (y1 - y0)); });
}

void strokeRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float r, float thickness,
                     const Colour& colour) {
    c.shape(
        x0, y0, x1, y1,
        [&](float x, float y) {
            // Folds the distance around the middle of the band, so the stroke lies wholly inside
            // the rectangle: with thickness 4, distances 0 and -4 both give 0, the two rims, and
            // -2 gives -2.
            return std::abs(roundRectDistance(x, y, x0, y0, x1, y1, r) + thickness / 2) - thickness / 2;
        },
        [&](float, float) { return colour; });
}

void fillPolygon(Canvas& c, const std::vector<Point>& points, const Colour& colour) {
    // The box starts inside out, so an empty list of points paints nothing.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    c.shape(
        x0, y0, x1, y1, [&](float x, float y) { return polygonDistance(x, y, points); },
        [&](float, float) { return colour; });
}

// Taking half the thickness off the distance gives the line round ends, which is why the box grows
// by r on all sides.
void strokeLine(Canvas& c, Point a, Point b, float thickness, const Colour& colour) {
    float r = thickness / 2;
    c.shape(
        std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
        [&](float x, float y) { return segmentDistance(x, y, a, b) - r; }, [&](float, float) { return colour; });
}

// A rolling ridge of hills filled down to the bottom of the picture; its edge is smoothed per column.
void fillHills(Canvas& c, float baseY, float amplitude, float wavelength, float phase, const Colour& top,
               const Colour& bottom) {
    for (int x = 0; x < c.width(); ++x) {
        float fx = x + 0.5f;
        // The two weights add up to 1, so the ridge stays within amplitude of baseY. Their
        // different wavelengths keep the hills from looking regular.
        float ridge = baseY - amplitude * (0.6f * std::sin(fx / wavelength + phase) +
                                           0.4f * std::sin(fx / (wavelength * 0.43f) + phase * 2.1f));
        for (int y = std::max(0, int(ridge) - 1); y < c.height(); ++y) {
            // This is the part of the pixel below the ridge: with the ridge at 10.25, row 10 gets
            // 0.75 and row 11 is full.
            float coverage = clamp01(y + 0.5f - ridge + 0.5f);
            c.blend(x, y, mix(top, bottom, (y - ridge) / (c.height() - ridge)), coverage);
        }
    }
}

platform::Pixmap paintPlaceholder() {
    Canvas c(64, 64);
    fillRoundRectGradient(c, 1, 1, 63, 63, 8, rgb(176, 172, 168), rgb(140, 136, 132));
    strokeRoundRect(c, 1, 1, 63, 63, 8, 2.5f, rgb(96, 90, 86));
    Colour pink = rgb(238, 128, 156);
    strokeLine(c, {18, 18}, {46, 46}, 7, pink);
    strokeLine(c, {46, 18}, {18, 46}, 7, pink);
    return c.pixmap();
}

// Painted from back to front, since each shape covers what is already there: sky, sun, clouds, far
// hills, near hills, hut, meadow.
platform::Pixmap paintLoadingScreen() {
    Canvas c(1024, 768);
    c.verticalGradient(0, 420, rgb(118, 176, 224), rgb(250, 222, 178));
    // Starts with the colour the upper band ends in, so no seam shows at row 420.
    c.verticalGradient(420, 768, rgb(250, 222, 178), rgb(236, 200, 150));
    fillCircle(c, 800, 170, 70, rgb(255, 236, 170, 0.35f));
    fillCircle(c, 800, 170, 52, rgb(255, 226, 140));
    // Soft clouds.
    for (auto [x, y, r] : std::vector<std::tuple<float, float, float>>{
             {180, 120, 34}, {220, 108, 42}, {266, 122, 30}, {560, 80, 26}, {596, 70, 34}, {632, 84, 24}}) {
        fillCircle(c, x, y, r, rgb(255, 252, 244, 0.85f));
    }
    fillHills(c, 430, 38, 160, 0.7f, rgb(150, 186, 110), rgb(118, 158, 84));
    fillHills(c, 520, 30, 120, 2.3f, rgb(122, 170, 84), rgb(86, 134, 62));

    // The chief hut on the near hill: a round wall, a thatched roof and a lit doorway.
    Colour wall = rgb(122, 84, 58);
    Colour roof = rgb(176, 120, 64);
    fillRoundRect(c, 150, 408, 290, 506, 18, wall);
    fillPolygon(c, {{130, 420}, {220, 336}, {310, 420}}, roof);
    strokeLine(c, {134, 420}, {306, 420}, 6, rgb(150, 100, 52));
    fillRoundRect(c, 202, 448, 238, 506, 16, rgb(255, 206, 120));
    fillCircle(c, 262, 450, 11, rgb(255, 214, 140));

    // The meadow in front, where the bar and the captions sit.
    fillHills(c, 640, 14, 90, 4.1f, rgb(104, 156, 72), rgb(72, 118, 52));
    return c.pixmap();
}

platform::Pixmap paintLoadingBarBottom() {
    Canvas c(400, 30);
    fillRoundRectGradient(c, 3, 3, 397, 27, 10, rgb(255, 214, 112), rgb(232, 150, 60));
    fillRoundRect(c, 10, 6, 390, 12, 3, rgb(255, 244, 200, 0.55f));
    return c.pixmap();
}

platform::Pixmap paintLoadingBarTop() {
    Canvas c(400, 30);
    // This frame reaches 5 pixels inwards, while the bar of paintLoadingBarBottom starts 3 pixels
    // in, so a frame laid over the bar hides its rim.
    strokeRoundRect(c, 0.5f, 0.5f, 399.5f, 29.5f, 12, 4.5f, rgb(108, 72, 44));
    strokeRoundRect(c, 3.5f, 3.5f, 396.5f, 26.5f, 9, 1.5f, rgb(226, 190, 140, 0.8f));
    return c.pixmap();
}

platform::Pixmap paintCursorArrow() {
    Canvas c(32, 32);
    std::vector<Point> arrow = {{2, 2}, {2, 25}, {8, 19.5f}, {12.5f, 29}, {17, 27}, {12.5f, 18}, {20.5f, 18}};
    // A soft shadow, then a dark outline around a cream arrow.
    std::vector<Point> shadow;
    for (const auto& p : arrow) shadow.push_back({p.x + 1.5f, p.y + 1.5f});
    fillPolygon(c, shadow, rgb(40, 24, 12, 0.3f));
    // Taking 1.2 off the distance grows the arrow into its outline; adding 0.6 below shrinks the
    // cream one, leaving a dark rim about 1.8 pixels wide.
    c.shape(
        0, 0, 32, 32, [&](float x, float y) { return polygonDistance(x, y, arrow) - 1.2f; },
        [&](float, float) { return rgb(84, 52, 30); });
    c.shape(
        0, 0, 32, 32, [&](float x, float y) { return polygonDistance(x, y, arrow) + 0.6f; },
        [&](float, float y) { return mix(rgb(255, 248, 228), rgb(244, 214, 160), y / 30); });
    return c.pixmap();
}

}  // namespace

void loadEmbeddedImages() {
    g.imgNoImage = platform::LoadImage(paintPlaceholder());
    g.imgPointer = platform::LoadImage(platform::Pixmap(1, 1, platform::argb(255, 255, 255, 255)));
    g.imgLoadingScreen = platform::LoadImage(paintLoadingScreen());
    g.imgLoadingBarTop = platform::LoadImage(paintLoadingBarTop());
    g.imgLoadingBarBottom = platform::LoadImage(paintLoadingBarBottom());
    g.imgCursorArrow = platform::LoadImage(paintCursorArrow());
    // The handle must match the first point of the arrow in paintCursorArrow, or the tip would no
    // longer mark the mouse position.
    if (g.imgCursorArrow) platform::SetImageHandle(g.imgCursorArrow, 2, 2);
}
