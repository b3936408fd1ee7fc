// The software renderer's scaled copies of a picture under the linear filter, made by the game straight into
// the screen's pixels with the very sums of SDL 2.26's software renderer: where it puts the copy and how it
// cuts it, its bilinear stretch (16.16 steps, weights of 7 bits) into a picture of the copy's size, and the
// blitter it then picks to put that picture on the screen. Only the pixels that show are worked out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pixel_spans.h"

namespace platform::detail {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

enum class CopyBlend { None, Blend, Add, Mod };

// A texture's pixels as the renderer keeps them, and the part of it copied.
struct ScaledSource {
    const uint32_t* pixels = nullptr;  // the texture's top left pixel
    int pitch = 0;                     // pixels from one row to the next
    int width = 0, height = 0;
    PixelRect part;
    bool alpha = true;  // its format has an alpha channel; without one the top byte is not read
};

// The screen's pixels, the part of them drawn on (the clip rectangle) and whether its format is the source's.
struct ScreenPixels {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
    PixelRect clip;
    bool sameFormat = true;
};

// What a copy works in: the columns of the stretch that show and one row of it.
struct ScaledCopyScratch {
    struct Tap {
        int index;       // the left pixel of the pair a column is weighed from
        int32_t weighs;  // the pair's weights, the left one in the low half, 128 in all
    };
    std::vector<Tap> columns;
    std::vector<uint32_t> row;
    std::vector<PixelRect> within;  // the parts of a copy made, for its caller
};

// The copy SDL_RenderCopyF would make of `from` into the box (x, y, w, h) under a linear filter, tinted,
// faded and blended as given; false (and nothing drawn) for a case not made here, which is then left to SDL.
// With `within`, only its rectangles' pixels of that copy are made (rectangles that do not overlap): each
// pixel is the one the whole copy makes there, as where the copy lands does not depend on them.
bool copyScaled(const ScaledSource& from, float x, float y, float w, float h, Modulation by, CopyBlend blend,
                const ScreenPixels& to, ScaledCopyScratch& scratch,
                const std::vector<PixelRect>* within = nullptr);
// Whether copyScaled makes that copy itself; nothing is drawn.
bool copiesScaled(const ScaledSource& from, float x, float y, float w, float h, Modulation by, CopyBlend blend,
                  const ScreenPixels& to);
// Where copyScaled puts that copy and how it cuts and stretches it, as one number: two boxes that give the
// same one copy the same pixels (the box is cut to whole pixels first), with the same source, tint and blend.
uint64_t scaledCopyPlace(const ScaledSource& from, float x, float y, float w, float h, const ScreenPixels& to);

}  // namespace platform::detail
