// The virtual screen scaled onto a window's picture of another size by linear filtering: each scaled pixel
// mixes the two source columns round its centre, by a weight out of 256, and then the two rows so mixed,
// each mix rounded down, channel by channel. PictureScaler makes it in two passes: each source row a part
// needs is mixed across once, into a row of the part's width, and every scaled row that samples it mixes it
// down from there; scaleRowOneByOne makes the same pixels a row at a time, a pixel at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics.h"

namespace platform::detail {

// Where each pixel of a scaled picture samples the source: the first of its two source columns (or rows)
// and the second one's weight out of 256. Pixel centres meet pixel centres; the edges are held.
struct ScaleTap {
    int first = 0;
    int weight = 0;
};
std::vector<ScaleTap> scaleTaps(int sourceSize, int scaledSize);
// The pixels [from, to) of one row of a scaled picture, the row sampling the source rows `down` names, made
// from `source` (its rows `pitch` pixels apart) by the filter into `out`.
void scaleRowOneByOne(const uint32_t* source, int pitch, const std::vector<ScaleTap>& across, const ScaleTap& down,
                      int from, int to, uint32_t* out);

// The two passes' sums with one kind of the processor's vector instructions; every kind gives the same pixels.
struct ScaleKernels {
    // out[i] for i < count: row[firsts[i]] and row[seconds[i]] mixed by weights[i] (the weight out of 256 of
    // the second, in both 16-bit halves). The row is `rowWidth` pixels; no pixel beyond it is read.
    void (*across)(const uint32_t* row, int rowWidth, const int32_t* firsts, const int32_t* seconds,
                   const uint32_t* weights, int count, uint32_t* out);
    // out[i] for i < count: upper[i] and lower[i] mixed by `weight` out of 256 of the lower.
    void (*down)(const uint32_t* upper, const uint32_t* lower, uint32_t weight, int count, uint32_t* out);
};
// Four pixels at a time with SSE2 (or one at a time where the processor has no SSE2).
const ScaleKernels& narrowScaleKernels();
// Eight pixels at a time with AVX2; null where the processor or the build has none.
const ScaleKernels* wideScaleKernels();
// The widest kind this processor has.
const ScaleKernels& scaleKernels();

// Parts of a source picture scaled by the filter onto a picture of another size, the tables of the samples
// made once for a pair of sizes.
class PictureScaler {
public:
    // A source of `sourceWidth` x `sourceHeight` pixels scaled to `width` x `height`.
    void resize(int sourceWidth, int sourceHeight, int width, int height);
    int width() const { return int(firsts_.size()); }
    int height() const { return int(down_.size()); }
    // The scaled pixels that sample any source pixel of `changed`: empty when none.
    PictureArea reach(const PictureArea& changed) const;
    // The scaled pixels of `part` made from `source` (its rows `pitch` pixels apart) into `out`, whose rows
    // are `outPitch` pixels apart and whose first pixel is the scaled picture's top left one.
    void scale(const uint32_t* source, int pitch, const PictureArea& part, uint32_t* out, int outPitch,
               const ScaleKernels& kernels = scaleKernels());

private:
    struct Down {
        int first = 0, second = 0;
        uint32_t weight = 0;
    };
    // Source row `y` mixed across the columns of the part being made, in one of the two rows kept; the
    // other one, holding source row `keep`, is left alone.
    const uint32_t* across(int y, int keep);

    int sourceWidth_ = 0, sourceHeight_ = 0;
    std::vector<int32_t> firsts_, seconds_;
    std::vector<uint32_t> weights_;
    std::vector<Down> down_;
    // The part being made: its source, first column, width and kernels, and the two source rows kept mixed
    // across (-1: none).
    const uint32_t* source_ = nullptr;
    int pitch_ = 0, partX_ = 0, partWidth_ = 0;
    const ScaleKernels* kernels_ = nullptr;
    std::vector<uint32_t> rows_[2];
    int rowY_[2] = {-1, -1};
};

}  // namespace platform::detail
