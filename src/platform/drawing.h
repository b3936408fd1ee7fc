// What the drawing calls share with the other drawing files: where a picture lands, the fingerprints the
// presenter is told of each call by, and a picture's copy.
#pragma once

#include <SDL.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/image.h"
#include "platform/pixel_spans.h"

namespace platform::detail {

// Whether an unblended copy to this rectangle writes every pixel of the virtual screen (the renderer's
// rounding of a fraction is not relied on) while no viewport cuts it (one over the whole screen does not).
bool coversScreen(const SDL_FRect& to);

inline bool finite(float v) {
    return std::isfinite(v);
}

// A fingerprint of a drawing call for the presenter's blocks (see SoftwarePresenter): everything that
// call's pixels depend on.
struct CallPrint {
    uint64_t value = 0xCBF29CE484222325ull;
    CallPrint& add(uint64_t v) {
        value = (value ^ v) * 0x100000001B3ull;
        value ^= value >> 29;
        return *this;
    }
    CallPrint& add(float v) { return add(uint64_t(std::bit_cast<uint32_t>(v))); }
    CallPrint& add(int v) { return add(uint64_t(uint32_t(v))); }
    CallPrint& add(int a, int b) { return add(uint64_t(uint32_t(a)) << 32 | uint32_t(b)); }  // two at once
};

enum class PrintKind : int { Clear, Picture, Rect, Line };

// The whole number at or below (floorOf) or at or above (ceilOf) a value an int holds, without a call into
// the maths library.
inline int floorOf(float v) {
    const int whole = int(v);
    return whole - (float(whole) > v);
}
inline int ceilOf(float v) {
    const int whole = int(v);
    return whole + (float(whole) < v);
}

// The box round these points with two pixels to spare for the renderer's rounding, cut to the viewport:
// all that a call drawn within them can change. False when that is nothing.
bool reachBox(std::span<const SDL_FPoint> corners, SDL_Rect& out);

// Where a frame drawn with its handle on (x, y) at a scale lands: its box, unturned, and the point it
// turns about, from the box's corner. Mirroring flips the picture about its handle, so the handle is then
// measured from the other edge.
struct Placement {
    SDL_FRect dst;
    SDL_FPoint centre;
    float hx, hy;
};

Placement placeFrame(const Image& image, float x, float y, float sx, float sy);

// The corners of a placed frame turned about its pivot.
std::array<SDL_FPoint, 4> turnedCorners(const Placement& at, float rotation);

// Tells the presenter of an unturned, unscaled copy the game makes of a face with its corner on the whole
// pixel (left, top): what it changes is the face's visible box there, and nothing but where it lands
// tells two such copies apart.
void noteOwnCopy(const Image& image, int frame, int flip, const Image::Face& face, int left, int top,
                 const SDL_Rect& view);

// A picture's print: the frame of which image, where, how scaled and turned, about which handle.
CallPrint picturePrint(const Image& image, int frame, float x, float y, float sx, float sy, float rotation,
                       const Placement& at);

// The part `from` of a face copied unscaled into `to` on the software renderer, placed on whole pixels.
void copySoftware(const Image::Face& face, const SDL_Rect& from, const SDL_FRect& to, detail::Modulation by,
                  SDL_BlendMode blend);

// A frame of a picture drawn with its handle on (x, y) at a scale and turn, in the drawing state.
void drawFrame(Image& image, int frame, float x, float y, float sx, float sy, float rotation);

}  // namespace platform::detail
