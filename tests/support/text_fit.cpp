/*
 * Judges whether the texts of a recorded frame can be read where they were drawn. take() gathers
 * the texts and drawn items of one recording, and check() hands them to a Checker, which first
 * works out where each item lies on the screen and then tests the texts one by one and in pairs. A
 * text names its glyphs by a range of item indexes, with lastItem just past the end. Index order
 * is drawing order, so a lower index lies beneath and a higher one on top; nearly every test here
 * rests on that.
 */
#include "support/text_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

#include "shell/tImages.h"

namespace textfit {

namespace {

using platform::DrawnItem;
using platform::DrawnKind;
using platform::Pixmap;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// A pixel at least this opaque (out of 255, the drawing's alpha worked in) hides what is under it.
constexpr int kSolid = 128;
// A glyph's pixel at least this opaque is ink.
constexpr int kInk = 96;
// Two pixels of one surface whose brightness differs by more than this are of another look (a board's
// dark frame round its light middle, a slate set into a board).
constexpr float kLookDifference = 120;
// A text drawn again within this many pixels of itself is its own shadow.
constexpr float kShadowReach = 3;
// A rectangle this thin is a line (an underline, a rule), not something to write on or to hide a text.
constexpr float kLineThickness = 6;
// What spans the whole width of the screen is the scene itself (a backdrop, the map), not a box: a text
// written straight on it has no edge to keep from, only the screen's.

struct Box {
    // x1 and y1 are the first column and row outside the box, so its width is x1 - x0.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Boxes that do not meet give crossed edges, which empty() recognises: columns 0 to 10 and 20 to
// 30 yield x0 = 20, x1 = 10.
Box intersect(const Box& a, const Box& b) {
    return Box{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// An empty box is left out, not stretched to; otherwise a default box at the origin would drag
// every union to (0, 0).
Box unite(const Box& a, const Box& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The weights add up to 1, so the result runs from 0 to 255, the scale kLookDifference is measured
// on.
float brightness(uint32_t colour) {
    return 0.299f * float(platform::redOf(colour)) + 0.587f * float(platform::greenOf(colour)) +
           0.114f * float(platform::blueOf(colour));
}

// The pixels of the frames drawn, read once each.
class Pictures {
public:
    // Inserting into a std::map never moves its other entries, so the references handed out, which
    // Placed keeps as pointers, stay valid while more frames are read.
    const Pixmap& of(const DrawnItem& item) {
        auto key = std::make_pair(item.image.get(), item.frame);
        auto found = pixels_.find(key);
        if (found == pixels_.end())
            found = pixels_.emplace(key, platform::ImageFramePixels(item.image, item.frame)).first;
        return found->second;
    }
    // The box round a frame's ink, in its own pixels.
    const Box& inkOf(const DrawnItem& item) {
        auto key = std::make_pair(item.image.get(), item.frame);
        auto found = ink_.find(key);
        if (found != ink_.end()) return found->second;
        const Pixmap& p = of(item);
        // Starts inside out, so the first ink pixel sets all four edges, and a frame without ink,
        // such as a space, stays empty.
        Box box{p.width, p.height, 0, 0};
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (platform::alphaOf(p.at(x, y)) >= kInk)
                    box = Box{std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                              std::max(box.y1, y + 1)};
        return ink_.emplace(key, box).first->second;
    }

private:
    std::map<std::pair<const platform::Image*, int>, Pixmap> pixels_;
    std::map<std::pair<const platform::Image*, int>, Box> ink_;
};

// One drawn item on the screen: where it reaches, and what it shows at a pixel.
struct Placed {
    // Points into the frame's own items, so the frame must outlive this.
    const DrawnItem* item = nullptr;
    size_t index = 0;
    // Null for rectangles and lines, which have no pixels to look up.
    const Pixmap* pixels = nullptr;
    // The upright box round the item after turning, rounded outwards; a quick first test, while
    // covers() gives the exact answer.
    Box box;
    float cosine = 1, sine = 0;
    bool solid = false;     // it can hide what is under it
    bool backdrop = false;  // it fills much of the screen

    // The item's own point under the centre of screen pixel (px, py).
    void local(int px, int py, float& u, float& v) const {
        const float dx = float(px) + 0.5f - item->x, dy = float(py) + 0.5f - item->y;
        // Turns the offset back by the item's angle, the reverse of what place() does to the
        // corners. At 90 degrees (cosine 0, sine 1) a pixel 10 below the item's point gives rx =
        // 10, ry = 0.
        const float rx = dx * cosine + dy * sine, ry = -dx * sine + dy * cosine;
        if (item->kind == DrawnKind::Rect) {
            u = rx / item->scaleX;
            v = ry / item->scaleY;
            return;
        }
        // The handle is the picture's own point that lies at the item's (x, y), so it is added
        // back after undoing the scale.
        u = rx / item->scaleX + item->handleX;
        v = ry / item->scaleY + item->handleY;
    }
    bool inView(int px, int py) const {
        return !item->clipped || (px >= item->viewX && px < item->viewX + item->viewWidth && py >= item->viewY &&
                                  py < item->viewY + item->viewHeight);
    }
    // Whether the item hides what is under it at this pixel. A rectangle does so throughout its
    // area, whereas a picture depends on the pixel there, so its transparent corners let lower
    // items show.
    bool covers(int px, int py) const {
        if (px < box.x0 || px >= box.x1 || py < box.y0 || py >= box.y1 || !inView(px, py)) return false;
        float u = 0, v = 0;
        local(px, py, u, v);
        if (item->kind == DrawnKind::Rect) return u >= 0 && v >= 0 && u < item->width && v < item->height;
        if (!pixels || u < 0 || v < 0 || u >= float(pixels->width) || v >= float(pixels->height)) return false;
        // A pixel of alpha 200 in a picture drawn at 0.5 counts as 100 and lets the ground
        // through; at 0.7 it counts as 140 and hides it.
        return float(platform::alphaOf(pixels->at(int(u), int(v)))) * item->alpha >= float(kSolid);
    }
    // Reads the picture's pixels without testing the pointer, so ask only where covers() has said
    // yes.
    uint32_t colour(int px, int py) const {
        const auto tint = [&](uint32_t c) {
            // The item's colour scales each channel: 255 leaves it alone, and 128 turns a channel
            // of 200 into 100.
            return platform::argb(255, uint8_t(platform::redOf(c) * item->red / 255),
                                  uint8_t(platform::greenOf(c) * item->green / 255),
                                  uint8_t(platform::blueOf(c) * item->blue / 255));
        };
        // A rectangle has no pixels of its own, so it is white under its tint, which gives just
        // its drawing colour.
        if (item->kind == DrawnKind::Rect) return tint(0xFFFFFFFFu);
        float u = 0, v = 0;
        local(px, py, u, v);
        const int x = std::clamp(int(u), 0, pixels->width - 1), y = std::clamp(int(v), 0, pixels->height - 1);
        return tint(pixels->at(x, y));
    }
};

std::string nameOf(const DrawnItem& item) {
    char text[96];
    if (item.kind == DrawnKind::Rect) {
        std::snprintf(text, sizeof text, "a rectangle (%d, %d, %d) at (%.0f, %.0f)", item.red, item.green,
                      item.blue, item.x, item.y);
        return text;
    }
    // Matching by image pointer finds the name the game knows the picture by; an entry without an
    // image is passed over, so it cannot match an item that has none.
    for (const auto& entry : tImages::imageList)
        if (entry->img && entry->img == item.image) {
            std::snprintf(text, sizeof text, " at (%.0f, %.0f)", item.x, item.y);
            return "\"" + entry->id + "\"" + text;
        }
    std::snprintf(text, sizeof text, "a picture of %.0f x %.0f at (%.0f, %.0f)", item.width, item.height, item.x,
                  item.y);
    return text;
}

std::string nameOf(const tDrawnText& text) {
    char place[64];
    std::snprintf(place, sizeof place, " (%s) at (%.0f, %.0f)", text.font.c_str(), text.x, text.y);
    return "\"" + text.text + "\"" + place;
}

// Works through one frame for one run. The constructor prepares everything that depends on the
// items alone, and run() then applies the tests, which gather their findings in problems_.
class Checker {
public:
    Checker(const Frame& frame, int margin) : frame_(frame), margin_(margin) {
        // Must be filled before the first place(), which reads it to keep glyphs from being solid.
        // Through this a text is never the ground or the cover of another; texts that meet are
        // compared in run() instead.
        glyph_.assign(frame.items.size(), false);
        for (const tDrawnText& text : frame.texts)
            for (size_t i = text.firstItem; i < text.lastItem && i < glyph_.size(); ++i) glyph_[i] = true;
        for (size_t i = 0; i < frame.items.size(); ++i) placed_.push_back(place(frame.items[i], i));
    }

    std::vector<std::string> run(const std::function<bool(const tDrawnText&)>& measured) {
        std::vector<Box> inks;
        for (size_t t = 0; t < frame_.texts.size(); ++t) {
            const tDrawnText& text = frame_.texts[t];
            const Box ink = inkOf(text);
            // Stored for texts that are not measured as well, since the pair test below looks inks
            // up by text index.
            inks.push_back(ink);
            if (ink.empty() || !measured(text)) continue;
            const Box screen{0, 0, kScreenWidth, kScreenHeight};
            if (intersect(ink, screen).empty()) continue;  // a board waiting off the screen
            // With a margin of 3 the ink may end at column 1021 but not 1022. A text reported here
            // skips the surface and cover tests, so it gives one line for this fault rather than
            // several.
            if (ink.x0 < margin_ || ink.y0 < margin_ || ink.x1 > kScreenWidth - margin_ ||
                ink.y1 > kScreenHeight - margin_) {
                report(text, "runs off the screen");
                continue;
            }
            checkSurface(text, ink);
            checkCovered(text, ink);
        }
        // Each pair comes up once, with the earlier text first, the order hiddenBetween() expects.
        for (size_t a = 0; a < frame_.texts.size(); ++a)
            for (size_t b = a + 1; b < frame_.texts.size(); ++b) {
                if (inks[a].empty() || intersect(inks[a], inks[b]).empty()) continue;
                const tDrawnText &first = frame_.texts[a], &second = frame_.texts[b];
                // One measured text is enough, so a new pop-up's text running into an older one is
                // still found.
                if (!measured(first) && !measured(second)) continue;
                // A box drawn between the two over the first (a tooltip over a panel) hides it: no collision.
                if (hiddenBetween(first, second, intersect(inks[a], inks[b]))) continue;
                if (first.text == second.text && std::fabs(first.x - second.x) <= kShadowReach &&
                    std::fabs(first.y - second.y) <= kShadowReach)
                    continue;
                report(first, "runs into " + nameOf(second));
            }
        // The list is moved out and problems_ is left without it, so a Checker serves a single
        // run.
        return std::move(problems_);
    }

private:
    Placed place(const DrawnItem& item, size_t index) {
        Placed p;
        p.item = &item;
        p.index = index;
        const double radians = double(item.rotation) * M_PI / 180.0;
        p.cosine = float(std::cos(radians));
        p.sine = float(std::sin(radians));
        // The corners relative to the item's point, before turning. A line sets none and keeps a
        // box of at most one pixel, which does no harm because lines are never solid.
        float left = 0, top = 0, right = 0, bottom = 0;
        if (item.kind == DrawnKind::Picture) {
            p.pixels = &pictures_.of(item);
            // A picture 100 wide with its handle at 50 and drawn at scale 2 reaches from -100 to
            // 100.
            left = -item.handleX * item.scaleX, top = -item.handleY * item.scaleY;
            right = (item.width - item.handleX) * item.scaleX, bottom = (item.height - item.handleY) * item.scaleY;
        } else if (item.kind == DrawnKind::Rect) {
            right = item.width * item.scaleX, bottom = item.height * item.scaleY;
        }
        // Taking the least and greatest of all four turned corners also copes with negative
        // scales, where left and right change places.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float cx : {left, right})
            for (float cy : {top, bottom}) {
                const float sx = item.x + cx * p.cosine - cy * p.sine, sy = item.y + cx * p.sine + cy * p.cosine;
                x0 = std::min(x0, sx), y0 = std::min(y0, sy), x1 = std::max(x1, sx), y1 = std::max(y1, sy);
            }
        p.box = Box{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1))};
        const bool glows = item.blend == platform::BlendMode::Light || item.blend == platform::BlendMode::Shade;
        const bool thin = item.kind == DrawnKind::Rect && (std::fabs(item.width * item.scaleX) <= kLineThickness ||
                                                           std::fabs(item.height * item.scaleY) <= kLineThickness);
        // Only solid items can be the ground under a text or hide one, so whatever is left out
        // here is invisible to the later tests: faint items, light and shade effects, thin rules,
        // glyphs, and pictures without pixels.
        p.solid = item.kind != DrawnKind::Line && !thin && !glyph_[index] && item.alpha >= 0.5f && !glows &&
                  !(p.pixels && p.pixels->empty());
        const Box shown = intersect(p.box, Box{0, 0, kScreenWidth, kScreenHeight});
        // Only the width decides: a low band from -10 to 1030 counts, a tall board from 10 to 1024
        // does not.
        p.backdrop = !shown.empty() && shown.x0 <= 0 && shown.x1 >= kScreenWidth;
        return p;
    }

    // Joins the ink of the text's glyphs into one box in screen pixels. The result is empty for a
    // text of spaces or one still faded out, and run() then leaves that text alone.
    Box inkOf(const tDrawnText& text) {
        Box ink;
        for (size_t i = text.firstItem; i < text.lastItem && i < placed_.size(); ++i) {
            const Placed& p = placed_[i];
            // Glyphs drawn at less than half strength do not count, the same limit place() sets
            // for solid items.
            if (!p.pixels || p.pixels->empty() || p.item->alpha < 0.5f) continue;
            const Box& own = pictures_.inkOf(*p.item);
            if (own.empty()) continue;
            Box onScreen;
            if (p.item->rotation == 0 && p.item->scaleX > 0 && p.item->scaleY > 0) {
                // The ink's edges are taken from picture to screen: with the item at x = 100,
                // handle 0 and scale 2, ink that starts in column 3 begins at 106.
                const float left = p.item->x + (float(own.x0) - p.item->handleX) * p.item->scaleX;
                const float top = p.item->y + (float(own.y0) - p.item->handleY) * p.item->scaleY;
                const float right = p.item->x + (float(own.x1) - p.item->handleX) * p.item->scaleX;
                const float bottom = p.item->y + (float(own.y1) - p.item->handleY) * p.item->scaleY;
                onScreen = Box{int(std::floor(left)), int(std::floor(top)), int(std::ceil(right)),
                               int(std::ceil(bottom))};
            } else {
                // For a turned or mirrored glyph the box of the whole picture stands in for its
                // ink, which is larger and so the stricter choice.
                onScreen = p.box;
            }
            // Ink outside the clipping view is not shown, so the hidden part of a scrolled list
            // cannot cause a fault.
            if (p.item->clipped)
                onScreen = intersect(onScreen, Box{p.item->viewX, p.item->viewY, p.item->viewX + p.item->viewWidth,
                                                   p.item->viewY + p.item->viewHeight});
            ink = unite(ink, onScreen);
        }
        return ink;
    }

    // The topmost solid item below `limit` that shows at (px, py), among `candidates`.
    static const Placed* topmost(const std::vector<const Placed*>& candidates, int px, int py) {
        // The candidates were gathered in drawing order, so the first hit from the back is the one
        // on top.
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
            if ((*it)->covers(px, py)) return *it;
        return nullptr;
    }

    static bool sameSurface(const Placed& a, const Placed& b) {
        if (a.index == b.index) return true;
        // Parts of one box drawn in one colour (a tooltip's rectangles and its rounded corners).
        const bool tinted = a.item->red != 255 || a.item->green != 255 || a.item->blue != 255;
        // A shared tint joins items even of different kinds. Plain white is excluded, since it is
        // what untinted pictures have and would join unrelated ones.
        if (tinted && a.item->red == b.item->red && a.item->green == b.item->green && a.item->blue == b.item->blue)
            return true;
        if (a.item->kind != b.item->kind) return false;
        if (a.item->kind == DrawnKind::Rect)
            return a.item->red == b.item->red && a.item->green == b.item->green && a.item->blue == b.item->blue;
        // Two drawings of one frame count as one surface, so a board built from repeated tiles
        // does not break at their joins.
        return a.item->image == b.item->image && a.item->frame == b.item->frame;
    }

    // The item under the middle of the ink sets the standard: every pixel of the ink's box and its
    // margin must show that surface, at a brightness near the one in the middle.
    void checkSurface(const tDrawnText& text, const Box& ink) {
        const Box around = intersect(Box{ink.x0 - margin_, ink.y0 - margin_, ink.x1 + margin_, ink.y1 + margin_},
                                     Box{0, 0, kScreenWidth, kScreenHeight});
        std::vector<const Placed*> under;
        // Only what was drawn before the text's first glyph can lie beneath it. Items away from
        // the box are dropped here because each pixel below searches this list.
        for (size_t i = 0; i < text.firstItem && i < placed_.size(); ++i)
            if (placed_[i].solid && !intersect(placed_[i].box, around).empty()) under.push_back(&placed_[i]);
        const int cx = (ink.x0 + ink.x1) / 2, cy = (ink.y0 + ink.y1) / 2;
        const Placed* surface = topmost(under, cx, cy);
        if (!surface) {
            report(text, "lies on nothing");
            return;
        }
        if (surface->backdrop) return;
        const float look = brightness(surface->colour(cx, cy));
        int bad = 0, badX = 0, badY = 0;
        const Placed* there = nullptr;
        for (int py = around.y0; py < around.y1; ++py)
            for (int px = around.x0; px < around.x1; ++px) {
                const Placed* at = topmost(under, px, py);
                if (at && sameSurface(*at, *surface) &&
                    std::fabs(brightness(at->colour(px, py)) - look) <= kLookDifference)
                    continue;
                // The first bad pixel is kept for the message and the rest are only counted; a
                // null `there` means that nothing solid lies at that spot.
                if (bad++ == 0) badX = px, badY = py, there = at;
            }
        if (bad == 0) return;
        char where[96];
        std::snprintf(where, sizeof where, " at (%d, %d), %d pixels of its box and margin off it, ", badX, badY,
                      bad);
        // "its edge" stands for the same surface in another look, such as a board's dark frame;
        // otherwise the message names the item that shows there, or nothing.
        report(text, "does not fit " + nameOf(*surface->item) + where +
                         (there ? (sameSurface(*there, *surface) ? std::string("its edge") : nameOf(*there->item))
                                : std::string("nothing")) +
                         " there");
    }

    // Looks only at items drawn after the first text and before the second. A single covered pixel
    // of the overlap is enough to call the first text hidden.
    bool hiddenBetween(const tDrawnText& first, const tDrawnText& second, const Box& overlap) const {
        for (size_t i = first.lastItem; i < second.firstItem && i < placed_.size(); ++i) {
            const Placed& p = placed_[i];
            if (!p.solid || intersect(p.box, overlap).empty()) continue;
            for (int py = overlap.y0; py < overlap.y1; ++py)
                for (int px = overlap.x0; px < overlap.x1; ++px)
                    if (p.covers(px, py)) return true;
        }
        return false;
    }

    // Tests against the ink's box, so a cover over a gap between letters counts too. It stops at
    // the first covering item, which keeps it to one line per text.
    void checkCovered(const tDrawnText& text, const Box& ink) {
        for (size_t i = text.lastItem; i < placed_.size(); ++i) {
            const Placed& p = placed_[i];
            if (!p.solid) continue;
            const Box overlap = intersect(p.box, ink);
            if (overlap.empty()) continue;
            for (int py = overlap.y0; py < overlap.y1; ++py)
                for (int px = overlap.x0; px < overlap.x1; ++px)
                    if (p.covers(px, py)) {
                        report(text, "is covered by " + nameOf(*p.item));
                        return;
                    }
        }
    }

    void report(const tDrawnText& text, const std::string& what) {
        problems_.push_back(nameOf(text) + " " + what);
    }

    // Held by reference, as the Placed entries point into its items too.
    const Frame& frame_;
    int margin_;
    Pictures pictures_;
    std::vector<bool> glyph_;
    // In the order of the frame's items, so the texts' item ranges index it directly.
    std::vector<Placed> placed_;
    std::vector<std::string> problems_;
};

}  // namespace

void record() {
    tFonts::recordTexts(true);
}

Frame take() {
    // Both lists must come from the same recording, because the texts refer to the items by index.
    Frame frame;
    frame.texts = tFonts::takeDrawnTexts();
    frame.items = platform::TakeDrawingRecord();
    tFonts::recordTexts(false);
    return frame;
}

std::vector<std::string> check(const Frame& frame, int margin, size_t firstText) {
    std::vector<bool> measured(frame.texts.size(), false);
    for (size_t t = firstText; t < measured.size(); ++t) measured[t] = true;
    const tDrawnText* first = frame.texts.empty() ? nullptr : &frame.texts.front();
    // The position is worked out from the text's address, which holds because run() passes the
    // elements of frame.texts themselves, never copies. Texts before `firstText` still take part
    // as something the others may run into.
    return Checker(frame, margin).run([&](const tDrawnText& text) { return measured[size_t(&text - first)]; });
}

std::vector<std::string> check(const Frame& frame, const std::function<bool(const tDrawnText&)>& measured,
                               int margin) {
    return Checker(frame, margin).run(measured);
}

// Texts are matched by wording and exact position, so one that has moved counts as new. The list
// is copied into the returned function, which therefore does not need `before` to live on.
std::function<bool(const tDrawnText&)> newSince(const Frame& before) {
    std::vector<std::tuple<std::string, float, float>> seen;
    for (const tDrawnText& text : before.texts) seen.emplace_back(text.text, text.x, text.y);
    return [seen](const tDrawnText& text) {
        return std::find(seen.begin(), seen.end(), std::make_tuple(text.text, text.x, text.y)) == seen.end();
    };
}

}  // namespace textfit
