#include "platform/turn_walk.h"

#include <tuple>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace platform::detail {

namespace {

struct Turn {
    float cosine, sine;
};

Turn turnOf(float degrees) {
    const double radians = double(degrees) * M_PI / 180.0;
    return {float(std::cos(radians)), float(std::sin(radians))};
}

}  // namespace

ScreenBox turnedBox(const TurnedCopy& copy) {
    // The box of the picture's visible pixels, turned about the pivot, on the screen.
    const auto [cosine, sine] = turnOf(copy.degrees);
    const float pivotX = copy.x + copy.centreX, pivotY = copy.y + copy.centreY;
    const float perX = float(copy.width) / copy.w, perY = float(copy.height) / copy.h;
    float acrossFrom = float(copy.seenX), acrossTo = float(copy.seenX + copy.seenW);
    float downFrom = float(copy.seenY), downTo = float(copy.seenY + copy.seenH);
    if (copy.mirrorAcross)
        std::tie(acrossFrom, acrossTo) = std::pair(float(copy.width) - acrossTo, float(copy.width) - acrossFrom);
    if (copy.mirrorDown)
        std::tie(downFrom, downTo) = std::pair(float(copy.height) - downTo, float(copy.height) - downFrom);
    float left = 0, right = 0, top = 0, bottom = 0;
    bool first = true;
    for (const float across : {acrossFrom, acrossTo})
        for (const float down : {downFrom, downTo}) {
            const float cx = across / perX - copy.centreX, cy = down / perY - copy.centreY;
            const float x = cx * cosine - cy * sine, y = cx * sine + cy * cosine;
            left = first ? x : std::min(left, x), right = first ? x : std::max(right, x);
            top = first ? y : std::min(top, y), bottom = first ? y : std::max(bottom, y);
            first = false;
        }
    ScreenBox box{int(std::floor(pivotX + left)), int(std::floor(pivotY + top)), 0, 0};
    box.w = int(std::ceil(pivotX + right)) - box.x;
    box.h = int(std::ceil(pivotY + bottom)) - box.y;
    return box;
}

TurnWalk TurnWalk::of(const TurnedCopy& copy, int left, int top) {
    // A screen pixel's centre turned back about the pivot lands on the picture's pixel (u, v); each step
    // right or down on the screen moves (u, v) by a fixed amount. A mirror counts u or v from the far edge.
    const auto [cosine, sine] = turnOf(copy.degrees);
    const float pivotX = copy.x + copy.centreX, pivotY = copy.y + copy.centreY;
    const float perX = float(copy.width) / copy.w, perY = float(copy.height) / copy.h;
    TurnWalk walk;
    walk.width = copy.width;
    walk.height = copy.height;
    walk.uStepX = cosine * perX, walk.vStepX = -sine * perY;
    walk.uStepY = sine * perX, walk.vStepY = cosine * perY;
    const float startX = float(left) + 0.5f - pivotX, startY = float(top) + 0.5f - pivotY;
    walk.u = (startX * cosine + startY * sine + copy.centreX) * perX;
    walk.v = (-startX * sine + startY * cosine + copy.centreY) * perY;
    if (copy.mirrorAcross)
        walk.u = float(walk.width) - walk.u, walk.uStepX = -walk.uStepX, walk.uStepY = -walk.uStepY;
    if (copy.mirrorDown)
        walk.v = float(walk.height) - walk.v, walk.vStepX = -walk.vStepX, walk.vStepY = -walk.vStepY;
    // Two pixels to spare beyond the visible ones: far more than the walk's rounding can drift along a row,
    // so a pixel left out would have landed on a clear one. Only a margin that stays a pixel or more inside
    // the picture is used; otherwise the whole picture is walked, its edges found just as before. (u, v)
    // is on the upright picture, mirrored or not.
    constexpr int kClearMargin = 2;
    const auto walked = [](int from, int size, int limit, float& low, float& high) {
        const int start = from - kClearMargin, end = from + size + kClearMargin;
        const bool inside = start >= 1 && end <= limit - 1;
        low = inside ? float(start) : 0.0f;
        high = inside ? float(end) : float(limit);
    };
    walked(copy.seenX, copy.seenW, walk.width, walk.uLow, walk.uHigh);
    walked(copy.seenY, copy.seenH, walk.height, walk.vLow, walk.vHigh);
    return walk;
}

void walkRows(const uint32_t* from, int width, int height, const float across[], const float down[],
              float acrossStep, float downStep, const int count[], uint32_t* const out[]) {
    static_assert(TurnWalk::kRows == 4, "one row in each of the four lanes");
    const int lastColumn = width - 1, lastLine = height - 1;
#if defined(__SSE2__) && defined(__x86_64__)
    // A row in each lane, with the very adds of a row walked alone. The column and line are cut to the
    // picture as 16-bit numbers, which keeps what a plain walk picks even for sums far off it (those turn
    // into the smallest int, and so into the first pixel), and one multiply-add makes the pixel's place.
    if (width < 32768 && height < 32768) {
        const int longest = std::max(std::max(count[0], count[1]), std::max(count[2], count[3]));
        uint32_t *const out0 = out[0], *const out1 = out[1], *const out2 = out[2], *const out3 = out[3];
        const auto c = int16_t(lastColumn), l = int16_t(lastLine), w = int16_t(width);
        const __m128i highest = _mm_setr_epi16(c, c, c, c, l, l, l, l);
        const __m128i weights = _mm_setr_epi16(1, w, 1, w, 1, w, 1, w);
        const __m128 acrossBy = _mm_set1_ps(acrossStep), downBy = _mm_set1_ps(downStep);
        __m128 acrossAt = _mm_loadu_ps(across), downAt = _mm_loadu_ps(down);
        for (int x = 0; x < longest; ++x) {
            __m128i both = _mm_packs_epi32(_mm_cvttps_epi32(acrossAt), _mm_cvttps_epi32(downAt));
            both = _mm_min_epi16(_mm_max_epi16(both, _mm_setzero_si128()), highest);
            const __m128i at = _mm_madd_epi16(_mm_unpacklo_epi16(both, _mm_unpackhi_epi64(both, both)), weights);
            const auto low = uint64_t(_mm_cvtsi128_si64(at));
            const auto high = uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(at, at)));
            out0[x] = from[uint32_t(low)];
            out1[x] = from[low >> 32];
            out2[x] = from[uint32_t(high)];
            out3[x] = from[high >> 32];
            acrossAt = _mm_add_ps(acrossAt, acrossBy);
            downAt = _mm_add_ps(downAt, downBy);
        }
        return;
    }
#endif
    for (int r = 0; r < TurnWalk::kRows; ++r) {
        float a = across[r], d = down[r];
        uint32_t* const row = out[r];
        for (int x = 0; x < count[r]; ++x, a += acrossStep, d += downStep) {
            // Rounding at the edges may land a hair outside: the nearest edge pixel then.
            const int column = std::clamp(int(a), 0, lastColumn), line = std::clamp(int(d), 0, lastLine);
            row[x] = from[line * width + column];
        }
    }
}

}  // namespace platform::detail
