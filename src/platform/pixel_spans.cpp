#include "platform/pixel_spans.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::detail {

namespace {

constexpr uint32_t kOpaqueBits = 0xFF000000u;

struct Channels {
    uint32_t a, r, g, b;
};

Channels split(uint32_t p) {
    return Channels{p >> 24, (p >> 16) & 0xFFu, (p >> 8) & 0xFFu, p & 0xFFu};
}

uint32_t join(uint32_t r, uint32_t g, uint32_t b) {
    return kOpaqueBits | r << 16 | g << 8 | b;
}

// One pixel of a blend, the source already modulated.
uint32_t blendPixel(uint32_t destination, Channels s) {
    if (s.a < 255) s.r = div255(s.r * s.a), s.g = div255(s.g * s.a), s.b = div255(s.b * s.a);
    const Channels d = split(destination);
    const uint32_t keep = 255 - s.a;
    return join(s.r + div255(keep * d.r), s.g + div255(keep * d.g), s.b + div255(keep * d.b));
}

Channels modulated(uint32_t p, Modulation by, bool opaque) {
    Channels s = split(opaque ? p | kOpaqueBits : p);
    s.r = div255(s.r * by.red), s.g = div255(s.g * by.green), s.b = div255(s.b * by.blue);
    s.a = div255(s.a * by.alpha);
    return s;
}

#if defined(__SSE2__)
// Two pixels in 16-bit lanes: value * by / 255, lane by lane.
inline __m128i times(__m128i value, __m128i by) {
    const __m128i product = _mm_mullo_epi16(value, by);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, _mm_set1_epi16(1)), _mm_srli_epi16(product, 8)), 8);
}

// Each pixel's alpha lane copied over its four lanes.
inline __m128i alphas(__m128i two) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(two, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Two source pixels (modulated already) blended onto two destination pixels, in 16-bit lanes.
inline __m128i blendTwo(__m128i source, __m128i destination) {
    const __m128i a = alphas(source);
    return _mm_add_epi16(times(source, a), times(destination, _mm_sub_epi16(_mm_set1_epi16(255), a)));
}

inline __m128i addTwo(__m128i source, __m128i destination) {
    return _mm_add_epi16(times(source, alphas(source)), destination);  // the pack stops at 255
}

// Four pixels at a time while four are left, the source modulated by `by` when given; a group of clear
// ones is skipped.
template <class Two>
inline void fourAtATime(uint32_t* to, const uint32_t* from, int& i, int count, const __m128i* by, Two two) {
    const __m128i zero = _mm_setzero_si128(), opaqueBits = _mm_set1_epi32(int(kOpaqueBits));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;  // all clear
        __m128i* at = reinterpret_cast<__m128i*>(to + i);
        const __m128i d = _mm_loadu_si128(at);
        __m128i low = _mm_unpacklo_epi8(s, zero), high = _mm_unpackhi_epi8(s, zero);
        if (by) low = times(low, *by), high = times(high, *by);
        const __m128i done =
            _mm_packus_epi16(two(low, _mm_unpacklo_epi8(d, zero)), two(high, _mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(at, _mm_or_si128(done, opaqueBits));
    }
}

inline __m128i lanes(Modulation by) {
    return _mm_set_epi16(short(by.alpha), short(by.red), short(by.green), short(by.blue), short(by.alpha),
                         short(by.red), short(by.green), short(by.blue));
}
#endif

}  // namespace

void blendSpan(uint32_t* to, const uint32_t* from, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255),
                  opaqueBits = _mm_set1_epi32(int(kOpaqueBits));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, full);
        const int clearBits = _mm_movemask_epi8(clear), opaqueMask = _mm_movemask_epi8(opaque);
        if (clearBits == 0xFFFF) continue;
        __m128i* at = reinterpret_cast<__m128i*>(to + i);
        if (opaqueMask == 0xFFFF) {
            _mm_storeu_si128(at, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(at);
        const auto two = [&](__m128i source, __m128i under) {
            const __m128i alpha = alphas(source);
            return _mm_add_epi16(
                _mm_srli_epi16(_mm_mullo_epi16(source, alpha), 8),
                _mm_srli_epi16(_mm_mullo_epi16(under, _mm_sub_epi16(_mm_set1_epi16(255), alpha)), 8));
        };
        const __m128i mixed =
            _mm_or_si128(_mm_packus_epi16(two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                          two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero))),
                         opaqueBits);
        const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s));
        _mm_storeu_si128(at, _mm_or_si128(kept, _mm_andnot_si128(_mm_or_si128(clear, opaque), mixed)));
    }
#endif
    for (; i < count; ++i) {
        const uint32_t p = from[i];
        const uint32_t a = p >> 24;
        if (a == 255) {
            to[i] = p;
        } else if (a != 0) {
            const Channels s = split(p), d = split(to[i]);
            const auto mix = [&](uint32_t c, uint32_t under) {
                return ((c * a) >> 8) + ((under * (255 - a)) >> 8);
            };
            to[i] = join(mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b));
        }
    }
}

void blendSpanEvenly(uint32_t* to, const uint32_t* from, int count, uint8_t alpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), by = _mm_set1_epi16(short(alpha)), low = _mm_set1_epi16(0xFF);
    const auto two = [&](__m128i source, __m128i under) {
        // Only the low byte of each sum is kept, and it comes out the same with the product's top bits lost.
        return _mm_and_si128(
            _mm_add_epi16(under, _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(source, under), by), 8)), low);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i* at = reinterpret_cast<__m128i*>(to + i);
        const __m128i d = _mm_loadu_si128(at);
        const __m128i done = _mm_packus_epi16(two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                              two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(at, _mm_or_si128(done, _mm_set1_epi32(int(kOpaqueBits))));
    }
#endif
    for (; i < count; ++i) {
        const Channels s = split(from[i]), d = split(to[i]);
        const auto mix = [&](uint32_t c, uint32_t under) {
            return uint32_t(int(under) + ((int(c) - int(under)) * int(alpha) >> 8));
        };
        to[i] = join(mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b));
    }
}

void blendSpanModulated(uint32_t* to, const uint32_t* from, int count, Modulation by, bool opaque) {
    int i = 0;
#if defined(__SSE2__)
    if (opaque) {
        // The alpha byte of an opaque picture may be anything: the modulation's own alpha stands for it.
        const __m128i set = lanes(Modulation{by.red, by.green, by.blue, 255});
        const __m128i alpha = _mm_set1_epi32(int(uint32_t(by.alpha) << 24));
        const __m128i colours = _mm_set1_epi32(0x00FFFFFF), zero = _mm_setzero_si128();
        for (; i + 4 <= count; i += 4) {
            const __m128i s = _mm_or_si128(
                _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)), colours), alpha);
            __m128i* at = reinterpret_cast<__m128i*>(to + i);
            const __m128i d = _mm_loadu_si128(at);
            const __m128i done =
                _mm_packus_epi16(blendTwo(times(_mm_unpacklo_epi8(s, zero), set), _mm_unpacklo_epi8(d, zero)),
                                 blendTwo(times(_mm_unpackhi_epi8(s, zero), set), _mm_unpackhi_epi8(d, zero)));
            _mm_storeu_si128(at, _mm_or_si128(done, _mm_set1_epi32(int(kOpaqueBits))));
        }
    } else {
        const __m128i set = lanes(by);
        fourAtATime(to, from, i, count, &set, blendTwo);
    }
#endif
    for (; i < count; ++i) to[i] = blendPixel(to[i], modulated(from[i], by, opaque));
}

void tintSpan(uint32_t* pixels, int count, Modulation by) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i set = lanes(by), zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(pixels + i);
        const __m128i p = _mm_loadu_si128(at);
        _mm_storeu_si128(
            at, _mm_packus_epi16(times(_mm_unpacklo_epi8(p, zero), set), times(_mm_unpackhi_epi8(p, zero), set)));
    }
#endif
    for (; i < count; ++i) {
        const Channels s = split(pixels[i]);
        pixels[i] = div255(s.a * by.alpha) << 24 | div255(s.r * by.red) << 16 | div255(s.g * by.green) << 8 |
                    div255(s.b * by.blue);
    }
}

void addSpan(uint32_t* to, const uint32_t* from, int count) {
    int i = 0;
#if defined(__SSE2__)
    fourAtATime(to, from, i, count, nullptr, addTwo);
#endif
    for (; i < count; ++i) {
        const Channels s = split(from[i]), d = split(to[i]);
        if (s.a == 0) continue;
        const auto add = [&](uint32_t c, uint32_t under) {
            return std::min<uint32_t>(div255(c * s.a) + under, 255);
        };
        to[i] = join(add(s.r, d.r), add(s.g, d.g), add(s.b, d.b));
    }
}

}  // namespace platform::detail
