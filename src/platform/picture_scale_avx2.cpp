// The scaling's two passes eight pixels at a time with AVX2. This file alone is compiled for processors that
// have it (see CMakeLists.txt); wideScaleKernels() hands them out only where the processor running the game
// does.
#include "platform/picture_scale.h"

#if defined(GAME_HAVE_AVX2_SPANS) && defined(__AVX2__)
#include <immintrin.h>

#include "platform/picture_scale_kernels.h"

namespace platform::detail {

namespace {

struct Avx2Pixels {
    using V = __m256i;
    static constexpr int kPixels = 8;
    static V load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static V load(const int32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static V lanes32(uint32_t v) { return _mm256_set1_epi32(int(v)); }
    static V shift16(V v, int bits) { return _mm256_srli_epi16(v, bits); }
    static V mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V bitOr(V a, V b) { return _mm256_or_si256(a, b); }
    static V bitAnd(V a, V b) { return _mm256_and_si256(a, b); }
    static V bitAndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
    // Eight scaled pixels whose first samples lie within eight source pixels (always so when the picture is
    // made larger) take them from two loads of the row, one pixel apart, put in place by one permute each;
    // others (a smaller picture, or a group reaching the row's end) gather them.
    static void fetch(const uint32_t* row, int rowWidth, const int32_t* firsts, const int32_t* seconds, V& a,
                      V& b) {
        const int base = firsts[0];
        const V columns = load(firsts);
        if (firsts[7] - base < 8 && base + 9 <= rowWidth) {
            const V lanes = _mm256_sub_epi32(columns, _mm256_set1_epi32(base));
            a = _mm256_permutevar8x32_epi32(load(row + base), lanes);
            // A pixel whose second sample has no weight takes any pixel of the row here.
            b = _mm256_permutevar8x32_epi32(load(row + base + 1), lanes);
            return;
        }
        const int* pixels = reinterpret_cast<const int*>(row);
        a = _mm256_i32gather_epi32(pixels, columns, 4);
        b = _mm256_i32gather_epi32(pixels, load(seconds), 4);
    }
};

}  // namespace

const ScaleKernels* wideScaleKernels() {
    __builtin_cpu_init();  // it may be asked before the constructors run (see picture_scale.cpp)
    if (!__builtin_cpu_supports("avx2")) return nullptr;
    return &ScaleKernelsOf<Avx2Pixels>::kernels;
}

}  // namespace platform::detail
#endif
