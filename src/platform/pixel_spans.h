// The software renderer's own copies: rows of 32-bit pixels (alpha, red, green, blue from the top byte
// down) put onto rows of the virtual screen, with the same sums as SDL's blitter, so a picture copied
// here is the one SDL would have made, pixel for pixel. An opaque source's alpha byte is not read.
#pragma once

#include <cstdint>

namespace platform::detail {

// value / 255 rounded down, for value up to 255 * 255.
constexpr uint32_t div255(uint32_t value) {
    return (value + 1 + (value >> 8)) >> 8;
}

// What a copy multiplies each source pixel by: a tint and an alpha, 255 leaving it alone.
struct Modulation {
    uint8_t red = 255, green = 255, blue = 255, alpha = 255;
    bool none() const { return red == 255 && green == 255 && blue == 255 && alpha == 255; }
};

// Alpha blending by each pixel's own alpha a: each channel becomes source * a / 256 + destination *
// (255 - a) / 256, each part rounded down (an opaque pixel is copied, a clear one leaves the screen alone).
void blendSpan(uint32_t* to, const uint32_t* from, int count);
// An opaque source blended at one alpha for all: destination + (source - destination) * alpha / 256, rounded
// down.
void blendSpanEvenly(uint32_t* to, const uint32_t* from, int count, uint8_t alpha);
// Blending with the source modulated first (source * tint / 255, alpha * alpha / 255), each channel
// becoming source * a / 255 + destination * (255 - a) / 255; `opaque` takes every source alpha as 255.
void blendSpanModulated(uint32_t* to, const uint32_t* from, int count, Modulation by, bool opaque);
// Each channel of each pixel, alpha too, multiplied by the modulation's and divided by 255, rounded down.
void tintSpan(uint32_t* pixels, int count, Modulation by);
// Adding: each channel becomes destination + source * a / 255, at most 255.
void addSpan(uint32_t* to, const uint32_t* from, int count);
// The source tinted as tintSpan tints it, then blended as blendSpan or added as addSpan adds, in one pass
// and without changing the source.
void blendSpanTinted(uint32_t* to, const uint32_t* from, int count, Modulation by);
void addSpanTinted(uint32_t* to, const uint32_t* from, int count, Modulation by);

// The copies above made with one kind of the processor's vector instructions. The functions above use
// the widest kind this processor has; every kind gives the same pixels.
struct SpanKernels {
    void (*blend)(uint32_t* to, const uint32_t* from, int count);
    void (*evenly)(uint32_t* to, const uint32_t* from, int count, uint8_t alpha);
    void (*modulated)(uint32_t* to, const uint32_t* from, int count, Modulation by, bool opaque);
    void (*tint)(uint32_t* pixels, int count, Modulation by);
    void (*add)(uint32_t* to, const uint32_t* from, int count);
    void (*blendTinted)(uint32_t* to, const uint32_t* from, int count, Modulation by);
    void (*addTinted)(uint32_t* to, const uint32_t* from, int count, Modulation by);
};
// Four pixels at a time with SSE2 (or one at a time where the processor has no SSE2).
const SpanKernels& narrowSpanKernels();
// Eight pixels at a time with AVX2; null where the processor or the build has none.
const SpanKernels* wideSpanKernels();

}  // namespace platform::detail
