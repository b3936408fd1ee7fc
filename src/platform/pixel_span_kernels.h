// The row copies of pixel_spans.h written once for any width of vector: `W` holds a vector of W::kPixels
// pixels and the few operations the sums need. pixel_spans.cpp makes them with SSE2 (four pixels at a
// time), pixel_spans_avx2.cpp with AVX2 (eight), each passing what is left to the narrower one and the
// last pixels to the plain sums. Everything here has internal linkage, so that no copy compiled for a wider
// processor can stand in for another file's.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/pixel_spans.h"

namespace platform::detail {
namespace {

constexpr uint32_t kOpaqueBits = 0xFF000000u;

// --- one pixel at a time ---

struct Channels {
    uint32_t a, r, g, b;
};

inline Channels split(uint32_t p) {
    return Channels{p >> 24, (p >> 16) & 0xFFu, (p >> 8) & 0xFFu, p & 0xFFu};
}

inline uint32_t join(uint32_t r, uint32_t g, uint32_t b) {
    return kOpaqueBits | r << 16 | g << 8 | b;
}

inline uint32_t atMost255(uint32_t value) {
    return value > 255 ? 255 : value;
}

inline void blendRest(uint32_t* to, const uint32_t* from, int i, int count) {
    for (; i < count; ++i) {
        const uint32_t p = from[i];
        const uint32_t a = p >> 24;
        if (a == 255) {
            to[i] = p;
        } else if (a != 0) {
            const Channels s = split(p), d = split(to[i]);
            const auto mix = [&](uint32_t c, uint32_t under) { return ((c * a) >> 8) + ((under * (255 - a)) >> 8); };
            to[i] = join(mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b));
        }
    }
}

inline void evenlyRest(uint32_t* to, const uint32_t* from, int i, int count, uint8_t alpha) {
    for (; i < count; ++i) {
        const Channels s = split(from[i]), d = split(to[i]);
        const auto mix = [&](uint32_t c, uint32_t under) {
            return uint32_t(int(under) + ((int(c) - int(under)) * int(alpha) >> 8));
        };
        to[i] = join(mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b));
    }
}

// One pixel of a modulated blend, the source already modulated.
inline uint32_t blendPixel(uint32_t destination, Channels s) {
    if (s.a < 255) s.r = div255(s.r * s.a), s.g = div255(s.g * s.a), s.b = div255(s.b * s.a);
    const Channels d = split(destination);
    const uint32_t keep = 255 - s.a;
    return join(s.r + div255(keep * d.r), s.g + div255(keep * d.g), s.b + div255(keep * d.b));
}

inline Channels modulated(uint32_t p, Modulation by, bool opaque) {
    Channels s = split(opaque ? p | kOpaqueBits : p);
    s.r = div255(s.r * by.red), s.g = div255(s.g * by.green), s.b = div255(s.b * by.blue);
    s.a = div255(s.a * by.alpha);
    return s;
}

inline void modulatedRest(uint32_t* to, const uint32_t* from, int i, int count, Modulation by, bool opaque) {
    for (; i < count; ++i) to[i] = blendPixel(to[i], modulated(from[i], by, opaque));
}

inline void tintRest(uint32_t* pixels, int i, int count, Modulation by) {
    for (; i < count; ++i) {
        const Channels s = split(pixels[i]);
        pixels[i] = div255(s.a * by.alpha) << 24 | div255(s.r * by.red) << 16 | div255(s.g * by.green) << 8 |
                    div255(s.b * by.blue);
    }
}

inline void addRest(uint32_t* to, const uint32_t* from, int i, int count) {
    for (; i < count; ++i) {
        const Channels s = split(from[i]), d = split(to[i]);
        if (s.a == 0) continue;
        const auto add = [&](uint32_t c, uint32_t under) { return atMost255(div255(c * s.a) + under); };
        to[i] = join(add(s.r, d.r), add(s.g, d.g), add(s.b, d.b));
    }
}

// --- a vector of pixels at a time ---
// Each group is unpacked into two vectors of 16-bit lanes (its low and high pixels of every 128 bits),
// worked on lane by lane and packed back in the same order.

// value * by / 255, lane by lane.
template <class W>
inline typename W::V times(typename W::V value, typename W::V by) {
    const auto product = W::mul16(value, by);
    return W::shift16(W::add16(W::add16(product, W::lanes16(1)), W::shift16(product, 8)), 8);
}

// Source pixels (modulated already) blended onto destination pixels by the source's alpha, over 255.
template <class W>
inline typename W::V blendOver255(typename W::V source, typename W::V under) {
    const auto a = W::alphas(source);
    return W::add16(times<W>(source, a), times<W>(under, W::sub16(W::lanes16(255), a)));
}

template <class W>
inline typename W::V addOver255(typename W::V source, typename W::V under) {
    return W::add16(times<W>(source, W::alphas(source)), under);  // the pack stops at 255
}

// Groups of pixels blended by `two` on their 16-bit lanes, the source modulated by `by` when given; a group
// of clear ones is skipped. Returns where it stopped.
template <class W, class Two>
inline int groupsSkippingClear(uint32_t* to, const uint32_t* from, int i, int count, const typename W::V* by,
                               Two two) {
    const auto zero = W::zero();
    for (; i + W::kPixels <= count; i += W::kPixels) {
        const auto s = W::load(from + i);
        if (W::bytesOf(W::same32(W::shift32(s, 24), zero)) == W::kEveryByte) continue;
        const auto d = W::load(to + i);
        auto low = W::low8(s), high = W::high8(s);
        if (by) low = times<W>(low, *by), high = times<W>(high, *by);
        W::store(to + i, W::bitOr(W::pack(two(low, W::low8(d)), two(high, W::high8(d))), W::lanes32(kOpaqueBits)));
    }
    return i;
}

template <class W>
inline int blendGroups(uint32_t* to, const uint32_t* from, int i, int count) {
    const auto zero = W::zero(), full = W::lanes32(255), opaqueBits = W::lanes32(kOpaqueBits);
    const auto two = [](typename W::V source, typename W::V under) {
        const auto alpha = W::alphas(source);
        return W::add16(W::shift16(W::mul16(source, alpha), 8),
                        W::shift16(W::mul16(under, W::sub16(W::lanes16(255), alpha)), 8));
    };
    for (; i + W::kPixels <= count; i += W::kPixels) {
        const auto s = W::load(from + i);
        const auto a = W::shift32(s, 24);
        const auto clear = W::same32(a, zero), opaque = W::same32(a, full);
        if (W::bytesOf(clear) == W::kEveryByte) continue;
        if (W::bytesOf(opaque) == W::kEveryByte) {
            W::store(to + i, s);
            continue;
        }
        const auto d = W::load(to + i);
        const auto mixed = W::bitOr(W::pack(two(W::low8(s), W::low8(d)), two(W::high8(s), W::high8(d))), opaqueBits);
        const auto kept = W::bitOr(W::bitAnd(clear, d), W::bitAnd(opaque, s));
        W::store(to + i, W::bitOr(kept, W::bitAndNot(W::bitOr(clear, opaque), mixed)));
    }
    return i;
}

template <class W>
inline int evenlyGroups(uint32_t* to, const uint32_t* from, int i, int count, uint8_t alpha) {
    const auto by = W::lanes16(alpha), low = W::lanes16(0xFF), opaqueBits = W::lanes32(kOpaqueBits);
    const auto two = [&](typename W::V source, typename W::V under) {
        // Only the low byte of each sum is kept, and it comes out the same with the product's top bits lost.
        return W::bitAnd(W::add16(under, W::shift16(W::mul16(W::sub16(source, under), by), 8)), low);
    };
    for (; i + W::kPixels <= count; i += W::kPixels) {
        const auto s = W::load(from + i), d = W::load(to + i);
        W::store(to + i, W::bitOr(W::pack(two(W::low8(s), W::low8(d)), two(W::high8(s), W::high8(d))), opaqueBits));
    }
    return i;
}

template <class W>
inline int modulatedGroups(uint32_t* to, const uint32_t* from, int i, int count, Modulation by, bool opaque) {
    if (!opaque) {
        const auto set = W::modulation(by);
        return groupsSkippingClear<W>(to, from, i, count, &set, blendOver255<W>);
    }
    // The alpha byte of an opaque picture may be anything: the modulation's own alpha stands for it.
    const auto set = W::modulation(Modulation{by.red, by.green, by.blue, 255});
    const auto alpha = W::lanes32(uint32_t(by.alpha) << 24), colours = W::lanes32(0x00FFFFFFu);
    const auto opaqueBits = W::lanes32(kOpaqueBits);
    for (; i + W::kPixels <= count; i += W::kPixels) {
        const auto s = W::bitOr(W::bitAnd(W::load(from + i), colours), alpha);
        const auto d = W::load(to + i);
        const auto done = W::pack(blendOver255<W>(times<W>(W::low8(s), set), W::low8(d)),
                                  blendOver255<W>(times<W>(W::high8(s), set), W::high8(d)));
        W::store(to + i, W::bitOr(done, opaqueBits));
    }
    return i;
}

template <class W>
inline int tintGroups(uint32_t* pixels, int i, int count, Modulation by) {
    const auto set = W::modulation(by);
    for (; i + W::kPixels <= count; i += W::kPixels) {
        const auto p = W::load(pixels + i);
        W::store(pixels + i, W::pack(times<W>(W::low8(p), set), times<W>(W::high8(p), set)));
    }
    return i;
}

template <class W>
inline int addGroups(uint32_t* to, const uint32_t* from, int i, int count) {
    return groupsSkippingClear<W>(to, from, i, count, nullptr, addOver255<W>);
}

#if defined(__SSE2__)
// Four pixels in 128 bits.
struct Sse2Pixels {
    using V = __m128i;
    static constexpr int kPixels = 4;
    static constexpr int kEveryByte = 0xFFFF;
    static V load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static V zero() { return _mm_setzero_si128(); }
    static V lanes32(uint32_t v) { return _mm_set1_epi32(int(v)); }
    static V lanes16(int v) { return _mm_set1_epi16(short(v)); }
    static V modulation(Modulation by) {
        return _mm_set_epi16(short(by.alpha), short(by.red), short(by.green), short(by.blue), short(by.alpha),
                             short(by.red), short(by.green), short(by.blue));
    }
    static V same32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    static int bytesOf(V mask) { return _mm_movemask_epi8(mask); }
    static V shift32(V v, int bits) { return _mm_srli_epi32(v, bits); }
    static V shift16(V v, int bits) { return _mm_srli_epi16(v, bits); }
    static V mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V low8(V v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
    static V high8(V v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
    static V pack(V low, V high) { return _mm_packus_epi16(low, high); }
    static V bitOr(V a, V b) { return _mm_or_si128(a, b); }
    static V bitAnd(V a, V b) { return _mm_and_si128(a, b); }
    static V bitAndNot(V a, V b) { return _mm_andnot_si128(a, b); }
    // Each pixel's alpha lane copied over its four lanes.
    static V alphas(V two) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(two, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }
};

#endif

// The five row copies for vectors `Wide`, then `Narrow` (which may be the same), then pixel by pixel.
template <class Wide, class Narrow>
struct SpanKernelsOf {
    static void blend(uint32_t* to, const uint32_t* from, int count) {
        blendRest(to, from, blendGroups<Narrow>(to, from, blendGroups<Wide>(to, from, 0, count), count), count);
    }
    static void evenly(uint32_t* to, const uint32_t* from, int count, uint8_t alpha) {
        const int i = evenlyGroups<Narrow>(to, from, evenlyGroups<Wide>(to, from, 0, count, alpha), count, alpha);
        evenlyRest(to, from, i, count, alpha);
    }
    static void modulate(uint32_t* to, const uint32_t* from, int count, Modulation by, bool opaque) {
        int i = modulatedGroups<Wide>(to, from, 0, count, by, opaque);
        i = modulatedGroups<Narrow>(to, from, i, count, by, opaque);
        modulatedRest(to, from, i, count, by, opaque);
    }
    static void tint(uint32_t* pixels, int count, Modulation by) {
        tintRest(pixels, tintGroups<Narrow>(pixels, tintGroups<Wide>(pixels, 0, count, by), count, by), count, by);
    }
    static void add(uint32_t* to, const uint32_t* from, int count) {
        addRest(to, from, addGroups<Narrow>(to, from, addGroups<Wide>(to, from, 0, count), count), count);
    }
    static constexpr SpanKernels kernels{blend, evenly, modulate, tint, add};
};

}  // namespace
}  // namespace platform::detail
