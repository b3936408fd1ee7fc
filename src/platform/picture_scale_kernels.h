// The two passes of picture_scale.h written once for any width of vector: `W` is one of the row copies'
// vectors of W::kPixels pixels (pixel_span_kernels.h, pixel_spans_avx2.cpp) and `Fetch` how a group of
// pixels is taken from a row by the columns' table. picture_scale.cpp makes them with SSE2,
// pixel_spans_avx2.cpp with AVX2. Everything here has internal linkage, so that no copy compiled for a wider
// processor can stand in for another file's.
#pragma once

#include <cstdint>

#include "platform/picture_scale.h"

namespace platform::detail {
namespace {

// Two pixels mixed, `weight` / 256 of the second, two channels at a time: each channel's sum stays within
// its 16 bits (at most 255 * 256).
inline uint32_t mixPixels(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    const uint32_t alphaGreen =
        (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

inline void acrossRest(const uint32_t* row, const int32_t* firsts, const int32_t* seconds, const uint32_t* weights,
                       int i, int count, uint32_t* out) {
    for (; i < count; ++i) out[i] = mixPixels(row[firsts[i]], row[seconds[i]], weights[i] & 0xFFFFu);
}

inline void downRest(const uint32_t* upper, const uint32_t* lower, uint32_t weight, int i, int count,
                     uint32_t* out) {
    for (; i < count; ++i) out[i] = mixPixels(upper[i], lower[i], weight);
}

// Rows of a group or more go group by group, the last group overlapping the one before it where the count
// is not a whole number of groups: the passes never write what they read, so the pixels made twice come
// out the same.
template <class W, class Fetch>
struct ScaleKernelsOf {
    using V = typename W::V;

    // The same sums as mixPixels in every 32-bit lane; `weight` holds each lane's weight in both halves.
    static V mix(V a, V b, V weight) {
        const V low = W::lanes32(0x00FF00FFu);
        const V keep = W::sub16(W::lanes32(0x01000100u), weight);
        const V redBlue =
            W::shift16(W::add16(W::mul16(W::bitAnd(a, low), keep), W::mul16(W::bitAnd(b, low), weight)), 8);
        const V alphaGreen = W::add16(W::mul16(W::shift16(a, 8), keep), W::mul16(W::shift16(b, 8), weight));
        return W::bitOr(redBlue, W::bitAndNot(low, alphaGreen));
    }

    static void across(const uint32_t* row, int rowWidth, const int32_t* firsts, const int32_t* seconds,
                       const uint32_t* weights, int count, uint32_t* out) {
        if (count < W::kPixels) return acrossRest(row, firsts, seconds, weights, 0, count, out);
        for (int i = 0;; i += W::kPixels) {
            if (i + W::kPixels > count) i = count - W::kPixels;
            V a, b;
            Fetch::pair(row, rowWidth, firsts + i, seconds + i, a, b);
            W::store(out + i, mix(a, b, W::load(weights + i)));
            if (i + W::kPixels == count) break;
        }
    }

    static void down(const uint32_t* upper, const uint32_t* lower, uint32_t weight, int count, uint32_t* out) {
        if (count < W::kPixels) return downRest(upper, lower, weight, 0, count, out);
        const V weights = W::lanes32(weight * 0x00010001u);
        for (int i = 0;; i += W::kPixels) {
            if (i + W::kPixels > count) i = count - W::kPixels;
            W::store(out + i, mix(W::load(upper + i), W::load(lower + i), weights));
            if (i + W::kPixels == count) break;
        }
    }

    static constexpr ScaleKernels kernels{&across, &down};
};

}  // namespace
}  // namespace platform::detail
