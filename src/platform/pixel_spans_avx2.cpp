// The row copies, and the two passes that scale the screen onto a window of another size, eight pixels at a
// time with AVX2. This file alone is compiled for processors that have it (see CMakeLists.txt);
// wideSpanKernels() and wideScaleKernels() hand them out only where the processor running the game does.
#include "platform/picture_scale.h"
#include "platform/pixel_spans.h"

#if defined(GAME_HAVE_AVX2_SPANS) && defined(__AVX2__)
#include <immintrin.h>

#include "platform/picture_scale_kernels.h"
#include "platform/pixel_span_kernels.h"

namespace platform::detail {

namespace {

// Eight pixels in 256 bits: two halves of four, each unpacked and packed on its own, so the pixels come
// back in their order. A row's last few are loaded and stored under a mask.
struct Avx2Pixels {
    using V = __m256i;
    static constexpr int kPixels = 8;
    static constexpr bool kPartGroups = true;
    static V load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    // The first n pixels (fewer than eight): the others are neither read nor written.
    static V firstOf(int n) {
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }
    static V loadFirst(const uint32_t* p, int n) {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), firstOf(n));
    }
    static void storeFirst(uint32_t* p, V v, int n) {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(p), firstOf(n), v);
    }
    static V zero() { return _mm256_setzero_si256(); }
    static V lanes32(uint32_t v) { return _mm256_set1_epi32(int(v)); }
    static V lanes16(int v) { return _mm256_set1_epi16(short(v)); }
    static V modulation(Modulation by) {
        const short a = short(by.alpha), r = short(by.red), g = short(by.green), b = short(by.blue);
        return _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
    }
    static V same32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    static V shift32(V v, int bits) { return _mm256_srli_epi32(v, bits); }
    static V shift16(V v, int bits) { return _mm256_srli_epi16(v, bits); }
    static V mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V low8(V v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
    static V high8(V v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
    static V pack(V low, V high) { return _mm256_packus_epi16(low, high); }
    static V bitOr(V a, V b) { return _mm256_or_si256(a, b); }
    static V bitAnd(V a, V b) { return _mm256_and_si256(a, b); }
    static V bitAndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
    static V alphas(V two) {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(two, _MM_SHUFFLE(3, 3, 3, 3)),
                                      _MM_SHUFFLE(3, 3, 3, 3));
    }
    static V mulHigh16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    // The alphas of the pixels low8 or high8 unpacks, each times 256 over its pixel's four lanes: one byte
    // shuffle puts each alpha byte in the high byte of the lanes and clears the low ones.
    static V lowAlphasUp(V packed) {
        const V order = _mm256_setr_epi8(-1, 3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7,  //
                                         -1, 3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7);
        return _mm256_shuffle_epi8(packed, order);
    }
    static V highAlphasUp(V packed) {
        const V order = _mm256_setr_epi8(-1, 11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15,  //
                                         -1, 11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15);
        return _mm256_shuffle_epi8(packed, order);
    }
    static V pick(V mask, V yes, V no) { return _mm256_blendv_epi8(no, yes, mask); }
};

// Eight pixels of a row by the columns' table. Those whose first samples lie within eight pixels of the row
// (always so when the picture is made larger) take them from two loads of the row, one pixel apart, put in
// place by one permute each; others (a smaller picture, or a group reaching the row's end) gather them.
struct Avx2Fetch {
    using V = __m256i;
    static V load(const int32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void pair(const uint32_t* row, int rowWidth, const int32_t* firsts, const int32_t* seconds, V& a,
                     V& b) {
        const int base = firsts[0];
        const V columns = load(firsts);
        if (firsts[7] - base < 8 && base + 9 <= rowWidth) {
            const V lanes = _mm256_sub_epi32(columns, _mm256_set1_epi32(base));
            a = _mm256_permutevar8x32_epi32(Avx2Pixels::load(row + base), lanes);
            // A pixel whose second sample has no weight takes any pixel of the row here.
            b = _mm256_permutevar8x32_epi32(Avx2Pixels::load(row + base + 1), lanes);
            return;
        }
        const int* pixels = reinterpret_cast<const int*>(row);
        a = _mm256_i32gather_epi32(pixels, columns, 4);
        b = _mm256_i32gather_epi32(pixels, load(seconds), 4);
    }
};

}  // namespace

const SpanKernels* wideSpanKernels() {
    __builtin_cpu_init();  // it may be asked before the constructors run (see pixel_spans.cpp)
    if (!__builtin_cpu_supports("avx2")) return nullptr;
    return &SpanKernelsOf<Avx2Pixels>::kernels;
}

const ScaleKernels* wideScaleKernels() {
    __builtin_cpu_init();  // it may be asked before the constructors run (see picture_scale.cpp)
    if (!__builtin_cpu_supports("avx2")) return nullptr;
    return &ScaleKernelsOf<Avx2Pixels, Avx2Fetch>::kernels;
}

}  // namespace platform::detail
#endif
