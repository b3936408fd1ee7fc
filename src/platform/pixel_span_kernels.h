// The row copies of pixel_spans.h written once for any width of vector: `W` holds a vector of W::kPixels
// pixels and the few operations the sums need. pixel_spans.cpp makes them with SSE2 (four pixels at a
// time, the last few by the plain sums), pixel_spans_avx2.cpp with AVX2 (eight, the last few as part of a
// group). Everything here has internal linkage, so that no copy compiled for a wider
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

inline uint32_t tinted(uint32_t p, Modulation by) {
    const Channels s = split(p);
    return div255(s.a * by.alpha) << 24 | div255(s.r * by.red) << 16 | div255(s.g * by.green) << 8 |
           div255(s.b * by.blue);
}

inline uint32_t blendOne(uint32_t under, uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return under;
    const Channels s = split(p), d = split(under);
    const auto mix = [&](uint32_t c, uint32_t below) { return ((c * a) >> 8) + ((below * (255 - a)) >> 8); };
    return join(mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b));
}

inline void blendRest(uint32_t* to, const uint32_t* from, int i, int count) {
    for (; i < count; ++i) to[i] = blendOne(to[i], from[i]);
}

inline void blendTintedRest(uint32_t* to, const uint32_t* from, int i, int count, Modulation by) {
    for (; i < count; ++i) to[i] = blendOne(to[i], tinted(from[i], by));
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
    for (; i < count; ++i) pixels[i] = tinted(pixels[i], by);
}

inline uint32_t addOne(uint32_t under, uint32_t p) {
    const Channels s = split(p), d = split(under);
    if (s.a == 0) return under;
    const auto add = [&](uint32_t c, uint32_t below) { return atMost255(div255(c * s.a) + below); };
    return join(add(s.r, d.r), add(s.g, d.g), add(s.b, d.b));
}

inline void addRest(uint32_t* to, const uint32_t* from, int i, int count) {
    for (; i < count; ++i) to[i] = addOne(to[i], from[i]);
}

inline void addTintedRest(uint32_t* to, const uint32_t* from, int i, int count, Modulation by) {
    for (; i < count; ++i) to[i] = addOne(to[i], tinted(from[i], by));
}

// --- a vector of pixels at a time ---
// Each group is unpacked into two vectors of 16-bit lanes (its low and high pixels of every 128 bits),
// worked on lane by lane and packed back in the same order. Every group is worked out in full, clear,
// opaque and see-through pixels alike, each kept or taken by a mask: a choice per group would be guessed
// wrong at every edge of a picture, which costs more than the sums.

// value * by / 255, lane by lane.
template <class W>
inline typename W::V times(typename W::V value, typename W::V by) {
    // For every product of two bytes p, p / 255 rounded down is the high half of (p + 1) * 257.
    return W::mulHigh16(W::add16(W::mul16(value, by), W::lanes16(1)), W::lanes16(257));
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

// `mask`'s pixels taken from `yes`, the others from `no`.
template <class W>
inline typename W::V choose(typename W::V mask, typename W::V yes, typename W::V no) {
    return W::pick(mask, yes, no);
}

// Each group of `to` and `from` (pixels [i, count)) through `group(source, destination)`; the last few,
// fewer than a group, too where the vectors can load and store part of a group. Returns where it stopped.
template <class W, class Group>
inline int groups(uint32_t* to, const uint32_t* from, int i, int count, Group group) {
    if constexpr (W::kPartGroups) {
        // After a whole group, the last few go as the end of a whole group that overlaps the one before: it is
        // loaded before anything is stored, and each pixel's sum depends on that pixel alone, so the pixels it
        // shares come out as they did. A part-filled group's masked loads and stores cost more.
        if (count - i > W::kPixels && (count - i) % W::kPixels != 0) {
            const int last = count - W::kPixels;
            const auto lastSource = W::load(from + last), lastUnder = W::load(to + last);
            for (; i + W::kPixels <= count; i += W::kPixels)
                W::store(to + i, group(W::load(from + i), W::load(to + i)));
            W::store(to + last, group(lastSource, lastUnder));
            return count;
        }
    }
    for (; i + W::kPixels <= count; i += W::kPixels) W::store(to + i, group(W::load(from + i), W::load(to + i)));
    if constexpr (W::kPartGroups) {
        if (i < count) {
            const int n = count - i;
            W::storeFirst(to + i, group(W::loadFirst(from + i, n), W::loadFirst(to + i, n)), n);
            i = count;
        }
    }
    return i;
}

// The source tinted first (as tintGroups tints) when `by` is given, in its 16-bit lanes.
template <class W>
struct SourceLanes {
    typename W::V packed, low, high;
    SourceLanes(typename W::V s, const typename W::V* by) {
        low = W::low8(s), high = W::high8(s), packed = s;
        if (by) low = times<W>(low, *by), high = times<W>(high, *by), packed = W::pack(low, high);
    }
};

template <class W>
inline int blendGroups(uint32_t* to, const uint32_t* from, int i, int count, const typename W::V* by = nullptr) {
    const auto zero = W::zero(), full = W::lanes32(255), opaqueBits = W::lanes32(kOpaqueBits);
    const auto fullUp = W::lanes16(0xFF00);
    // (c * a) >> 8 is the high half of c times a << 8: one multiply and no shift per sum.
    const auto two = [&](typename W::V source, typename W::V under, typename W::V alphaUp) {
        return W::add16(W::mulHigh16(source, alphaUp), W::mulHigh16(under, W::sub16(fullUp, alphaUp)));
    };
    return groups<W>(to, from, i, count, [&](typename W::V source, typename W::V d) {
        const SourceLanes<W> s(source, by);
        const auto a = W::shift32(s.packed, 24);
        const auto mixed = W::bitOr(W::pack(two(s.low, W::low8(d), W::lowAlphasUp(s.packed)),
                                            two(s.high, W::high8(d), W::highAlphasUp(s.packed))),
                                    opaqueBits);
        // A clear pixel leaves the screen alone and an opaque one is copied, as one at a time.
        return choose<W>(W::same32(a, zero), d, choose<W>(W::same32(a, full), s.packed, mixed));
    });
}

template <class W>
inline int evenlyGroups(uint32_t* to, const uint32_t* from, int i, int count, uint8_t alpha) {
    const auto by = W::lanes16(alpha), low = W::lanes16(0xFF), opaqueBits = W::lanes32(kOpaqueBits);
    const auto two = [&](typename W::V source, typename W::V under) {
        // Only the low byte of each sum is kept, and it comes out the same with the product's top bits lost.
        return W::bitAnd(W::add16(under, W::shift16(W::mul16(W::sub16(source, under), by), 8)), low);
    };
    return groups<W>(to, from, i, count, [&](typename W::V s, typename W::V d) {
        return W::bitOr(W::pack(two(W::low8(s), W::low8(d)), two(W::high8(s), W::high8(d))), opaqueBits);
    });
}

template <class W>
inline int modulatedGroups(uint32_t* to, const uint32_t* from, int i, int count, Modulation by, bool opaque) {
    const auto opaqueBits = W::lanes32(kOpaqueBits);
    if (!opaque) {
        const auto set = W::modulation(by);
        return groups<W>(to, from, i, count, [&](typename W::V s, typename W::V d) {
            const auto low = blendOver255<W>(times<W>(W::low8(s), set), W::low8(d));
            const auto high = blendOver255<W>(times<W>(W::high8(s), set), W::high8(d));
            return W::bitOr(W::pack(low, high), opaqueBits);
        });
    }
    // The alpha byte of an opaque picture may be anything: the modulation's own alpha stands for it.
    const auto set = W::modulation(Modulation{by.red, by.green, by.blue, 255});
    const auto alpha = W::lanes32(uint32_t(by.alpha) << 24), colours = W::lanes32(0x00FFFFFFu);
    return groups<W>(to, from, i, count, [&](typename W::V source, typename W::V d) {
        const auto s = W::bitOr(W::bitAnd(source, colours), alpha);
        const auto done = W::pack(blendOver255<W>(times<W>(W::low8(s), set), W::low8(d)),
                                  blendOver255<W>(times<W>(W::high8(s), set), W::high8(d)));
        return W::bitOr(done, opaqueBits);
    });
}

template <class W>
inline int tintGroups(uint32_t* pixels, int i, int count, Modulation by) {
    const auto set = W::modulation(by);
    return groups<W>(pixels, pixels, i, count, [&](typename W::V p, typename W::V) {
        return W::pack(times<W>(W::low8(p), set), times<W>(W::high8(p), set));
    });
}

template <class W>
inline int addGroups(uint32_t* to, const uint32_t* from, int i, int count, const typename W::V* by = nullptr) {
    const auto zero = W::zero(), opaqueBits = W::lanes32(kOpaqueBits);
    return groups<W>(to, from, i, count, [&](typename W::V source, typename W::V d) {
        const SourceLanes<W> s(source, by);
        const auto added =
            W::bitOr(W::pack(addOver255<W>(s.low, W::low8(d)), addOver255<W>(s.high, W::high8(d))), opaqueBits);
        return choose<W>(W::same32(W::shift32(s.packed, 24), zero), d, added);  // a clear pixel adds nothing
    });
}

#if defined(__SSE2__)
// Four pixels in 128 bits.
struct Sse2Pixels {
    using V = __m128i;
    static constexpr int kPixels = 4;
    static constexpr bool kPartGroups = false;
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
    static V mulHigh16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    // The alphas of the pixels low8 or high8 unpacks, each times 256 over its pixel's four lanes.
    static V lowAlphasUp(V packed) { return alphas(_mm_unpacklo_epi8(_mm_setzero_si128(), packed)); }
    static V highAlphasUp(V packed) { return alphas(_mm_unpackhi_epi8(_mm_setzero_si128(), packed)); }
    static V pick(V mask, V yes, V no) { return bitOr(bitAnd(mask, yes), bitAndNot(mask, no)); }
};

#endif

// The five row copies a group of vectors `W` at a time, the rest pixel by pixel.
template <class W>
struct SpanKernelsOf {
    static void blend(uint32_t* to, const uint32_t* from, int count) {
        blendRest(to, from, blendGroups<W>(to, from, 0, count), count);
    }
    static void evenly(uint32_t* to, const uint32_t* from, int count, uint8_t alpha) {
        evenlyRest(to, from, evenlyGroups<W>(to, from, 0, count, alpha), count, alpha);
    }
    static void modulate(uint32_t* to, const uint32_t* from, int count, Modulation by, bool opaque) {
        modulatedRest(to, from, modulatedGroups<W>(to, from, 0, count, by, opaque), count, by, opaque);
    }
    static void tint(uint32_t* pixels, int count, Modulation by) {
        tintRest(pixels, tintGroups<W>(pixels, 0, count, by), count, by);
    }
    static void add(uint32_t* to, const uint32_t* from, int count) {
        addRest(to, from, addGroups<W>(to, from, 0, count), count);
    }
    static void blendTinted(uint32_t* to, const uint32_t* from, int count, Modulation by) {
        const auto set = W::modulation(by);
        blendTintedRest(to, from, blendGroups<W>(to, from, 0, count, &set), count, by);
    }
    static void addTinted(uint32_t* to, const uint32_t* from, int count, Modulation by) {
        const auto set = W::modulation(by);
        addTintedRest(to, from, addGroups<W>(to, from, 0, count, &set), count, by);
    }
    static constexpr SpanKernels kernels{blend, evenly, modulate, tint, add, blendTinted, addTinted};
};

}  // namespace
}  // namespace platform::detail
