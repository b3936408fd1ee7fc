#include "platform/scaled_copy.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::detail {

namespace {

// SDL_IntersectRect: an empty rectangle on either side gives a size of 0 with the place left as it was,
// and otherwise the size may come out 0 or less.
PixelRect cut(const PixelRect& a, PixelRect b) {
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) {
        b.w = b.h = 0;
        return b;
    }
    PixelRect out;
    out.x = std::max(a.x, b.x);
    out.w = std::min(a.x + a.w, b.x + b.w) - out.x;
    out.y = std::max(a.y, b.y);
    out.h = std::min(a.y + a.h, b.y + b.h) - out.y;
    return out;
}

bool empty(const PixelRect& r) {
    return r.w <= 0 || r.h <= 0;
}

// SDL_HasIntersectionF of the box with (0, 0, width, height).
bool meetsScreen(float x, float y, float w, float h, int width, int height) {
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return false;
    const auto overlaps = [](float from, float size, float limit) {
        return std::min(from + size, limit) > std::max(from, 0.0f);
    };
    return overlaps(x, w, float(width)) && overlaps(y, h, float(height));
}

// Larger than this, SDL's own picture of the copy may not be made at all; such copies are left to it.
constexpr int kLongestSide = 16384;
constexpr int64_t kMostPixels = int64_t(1) << 24;

// Where a copy goes: what of the texture is stretched to what size, and which of the stretched picture's
// pixels land where on the screen.
struct Plan {
    bool draws = false;
    bool unscaled = false;  // SDL blits the part as it is
    PixelRect source;       // of the texture, stretched to `stretched`
    int stretchedW = 0, stretchedH = 0;
    PixelRect shown;           // on the screen
    int fromX = 0, fromY = 0;  // the stretched pixel at shown's corner
};

Plan planCopy(const ScaledSource& from, float x, float y, float w, float h, const ScreenPixels& to) {
    Plan p;
    // SDL_RenderCopyF: the part cut to the texture, and nothing when the box misses the screen.
    const PixelRect part = cut(PixelRect{0, 0, from.width, from.height}, from.part);
    if (empty(part) || !meetsScreen(x, y, w, h, to.width, to.height)) return p;
    // The software renderer's box: each of its numbers cut towards zero.
    const PixelRect box{int(x), int(y), int(w), int(h)};
    if (box.w == part.w && box.h == part.h) {
        p.unscaled = true;
        p.source = part;
        p.stretchedW = part.w, p.stretchedH = part.h;
        p.shown = cut(to.clip, box);
        p.fromX = p.shown.x - box.x, p.fromY = p.shown.y - box.y;
        p.draws = !empty(p.shown);
        return p;
    }
    if (box.x < 0 || box.y < 0 || box.x + box.w > to.width || box.y + box.h > to.height) {
        // Past the screen's edge it stretches the part into a picture of the box's size, then blits that.
        p.source = part;
        p.stretchedW = box.w, p.stretchedH = box.h;
        p.shown = cut(to.clip, box);
        p.fromX = p.shown.x - box.x, p.fromY = p.shown.y - box.y;
        p.draws = box.w > 0 && box.h > 0 && !empty(p.shown);
        return p;
    }
    // Inside the screen, the scaled blit cuts the box to the clip rectangle and the part in proportion, in
    // doubles rounded to whole pixels, and stretches what is left.
    const double scaleX = double(box.w) / part.w, scaleY = double(box.h) / part.h;
    const PixelRect& clip = to.clip;
    double srcX0 = part.x, srcY0 = part.y, srcX1 = part.x + part.w, srcY1 = part.y + part.h;
    double dstX0 = box.x - clip.x, dstY0 = box.y - clip.y;
    double dstX1 = dstX0 + box.w, dstY1 = dstY0 + box.h;
    if (dstX0 < 0) srcX0 -= dstX0 / scaleX, dstX0 = 0;
    if (dstX1 > clip.w) srcX1 -= (dstX1 - clip.w) / scaleX, dstX1 = clip.w;
    if (dstY0 < 0) srcY0 -= dstY0 / scaleY, dstY0 = 0;
    if (dstY1 > clip.h) srcY1 -= (dstY1 - clip.h) / scaleY, dstY1 = clip.h;
    dstX0 += clip.x, dstX1 += clip.x, dstY0 += clip.y, dstY1 += clip.y;
    PixelRect source{int(std::round(srcX0)), int(std::round(srcY0)), int(std::round(srcX1 - srcX0)),
                     int(std::round(srcY1 - srcY0))};
    PixelRect shown{int(std::round(dstX0)), int(std::round(dstY0)), int(std::round(dstX1 - dstX0)),
                    int(std::round(dstY1 - dstY0))};
    source = cut(PixelRect{0, 0, from.width, from.height}, source);
    shown = cut(clip, shown);
    if (shown.w == 0 || shown.h == 0 || source.w <= 0 || source.h <= 0) return p;
    p.source = source;
    p.stretchedW = shown.w, p.stretchedH = shown.h;
    p.shown = shown;
    p.draws = !empty(shown);
    return p;
}

// SDL's linear stretch along one axis: a 16.16 step from the first pixel's centre; a pixel before the first
// source pixel's centre takes that pixel, one past the last but one takes the last.
struct Axis {
    int step = 0, start = 0;
    int sourceSize = 0;

    Axis(int sourceSize, int stretchedSize) : sourceSize(sourceSize) {
        step = int((uint32_t(sourceSize) << 16) / uint32_t(stretchedSize));
        start = int((int64_t(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    }
    // The pair of source pixels the stretched pixel `i` is weighed from, and the second one's weight of 128.
    void tap(int i, int& index, int& weight) const {
        const int at = start + i * step;
        if (at < 0) {
            index = 0, weight = 0;
        } else if (int(uint32_t(at) >> 16) > sourceSize - 2) {
            index = sourceSize - 2, weight = 128;
        } else {
            index = int(uint32_t(at) >> 16), weight = int(uint32_t(at) >> 9) & 127;
        }
    }
};

// The stretched row `y` from `first` on, `count` pixels, into `out`: each pixel weighs two rows then two
// columns in 16-bit lanes and keeps the top of the sum, as SDL's SSE2 stretch does.
void stretchRow(const ScaledSource& from, const PixelRect& source, const Axis& down, int y,
                const ScaledCopyScratch::Tap* columns, int count, uint32_t* out) {
    const uint32_t* const top = from.pixels + size_t(source.y) * size_t(from.pitch) + source.x;
    // A row before the first row's centre or past the last but one takes that row alone.
    const int at = down.start + y * down.step;
    const uint32_t* upper = top;
    const uint32_t* lower = top;
    int weight = 0;
    if (at >= 0 && int(uint32_t(at) >> 16) > source.h - 2) {
        upper = lower = top + size_t(source.h - 1) * size_t(from.pitch);
    } else if (at >= 0) {
        upper = top + size_t(uint32_t(at) >> 16) * size_t(from.pitch);
        lower = upper + from.pitch;
        weight = int(uint32_t(at) >> 9) & 127;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowerWeight = _mm_set1_epi16(short(weight)), upperWeight = _mm_set1_epi16(short(128 - weight));
    const auto one = [&](const ScaledCopyScratch::Tap& tap) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper + tap.index));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower + tap.index));
        const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), upperWeight),
                                            _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), lowerWeight));
        const __m128i pairs = _mm_unpacklo_epi16(mixed, _mm_srli_si128(mixed, 8));
        return _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(tap.weighs)), 14);
    };
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128i two = _mm_packs_epi32(one(columns[i]), one(columns[i + 1]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(two, two));
    }
    if (i < count) {
        const __m128i single = _mm_packs_epi32(one(columns[i]), zero);
        out[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(single, single)));
    }
}

// How the blitter SDL picks puts a row onto the screen.
enum class Sums { Copy, Blend, BlendEvenly, BlendModulated, BlendModulatedOpaque, Add, Mod };

// The blitter SDL picks for a surface of the source's format by its flags: the blend, a tint and an alpha
// (MMX's for a plain blend or one faded picture without alpha, the generated ones for the rest). False for
// one not made here.
bool chooseSums(const ScaledSource& from, CopyBlend blend, Modulation by, bool sameFormat, Sums& sums) {
    const bool tinted = (by.red & by.green & by.blue) != 255, faded = by.alpha != 255;
    const bool plain = !tinted && !faded;
    switch (blend) {
        case CopyBlend::None:
            sums = Sums::Copy;
            return plain && sameFormat;
        case CopyBlend::Blend:
            if (from.alpha) {
                sums = plain ? Sums::Blend : Sums::BlendModulated;
                return true;
            }
            if (plain) return false;
            sums = !tinted ? Sums::BlendEvenly : Sums::BlendModulatedOpaque;
            return true;
        case CopyBlend::Add:
            sums = Sums::Add;
            return from.alpha;
        case CopyBlend::Mod:
            sums = Sums::Mod;
            return true;
    }
    return false;
}

// Multiplying: each colour channel becomes source * destination / 255 (the source tinted), its alpha kept.
void modSpan(uint32_t* to, const uint32_t* from, int count, Modulation by) {
    for (int i = 0; i < count; ++i) {
        const uint32_t s = from[i], d = to[i];
        const uint32_t r = div255(div255(((s >> 16) & 0xFF) * by.red) * ((d >> 16) & 0xFF));
        const uint32_t g = div255(div255(((s >> 8) & 0xFF) * by.green) * ((d >> 8) & 0xFF));
        const uint32_t b = div255(div255((s & 0xFF) * by.blue) * (d & 0xFF));
        to[i] = (d & 0xFF000000u) | r << 16 | g << 8 | b;
    }
}

// One row onto the screen; `row` may be changed (a tint worked in) when `own` says it is the copy's own.
void putRow(Sums sums, uint32_t* to, const uint32_t* row, int count, Modulation by, uint32_t* own) {
    switch (sums) {
        case Sums::Copy:
            std::copy_n(row, count, to);
            break;
        case Sums::Blend:
            blendSpan(to, row, count);
            break;
        case Sums::BlendEvenly:
            blendSpanEvenly(to, row, count, by.alpha);
            break;
        case Sums::BlendModulated:
            blendSpanModulated(to, row, count, by, false);
            break;
        case Sums::BlendModulatedOpaque:
            blendSpanModulated(to, row, count, by, true);
            break;
        case Sums::Add:
            if (!by.none()) {
                if (own != row) std::copy_n(row, count, own);
                tintSpan(own, count, by);
                row = own;
            }
            addSpan(to, row, count);
            break;
        case Sums::Mod:
            modSpan(to, row, count, by);
            break;
    }
}

}  // namespace

namespace {

// Where the copy goes and with which sums; false for a case not made here.
bool planned(const ScaledSource& from, float x, float y, float w, float h, Modulation by, CopyBlend blend,
             const ScreenPixels& to, Plan& plan, Sums& sums) {
    plan = planCopy(from, x, y, w, h, to);
    if (!chooseSums(from, blend, by, to.sameFormat, sums)) return false;
    if (!plan.draws || plan.unscaled) return true;
    // The stretch reads pixel pairs, and steps of this size must not overflow its sums.
    const PixelRect& source = plan.source;
    return source.w >= 2 && source.w <= kLongestSide && source.h <= kLongestSide &&
           plan.stretchedW <= kLongestSide && plan.stretchedH <= kLongestSide &&
           int64_t(plan.stretchedW) * plan.stretchedH <= kMostPixels;
}

}  // namespace

uint64_t scaledCopyPlace(const ScaledSource& from, float x, float y, float w, float h, const ScreenPixels& to) {
    const Plan p = planCopy(from, x, y, w, h, to);
    uint64_t place = 0xCBF29CE484222325ull;
    for (const int v : {int(p.draws), int(p.unscaled), p.source.x, p.source.y, p.source.w, p.source.h, p.stretchedW,
                        p.stretchedH, p.shown.x, p.shown.y, p.shown.w, p.shown.h, p.fromX, p.fromY}) {
        place = (place ^ uint32_t(v)) * 0x100000001B3ull;
        place ^= place >> 29;
    }
    return place;
}

bool copiesScaled(const ScaledSource& from, float x, float y, float w, float h, Modulation by, CopyBlend blend,
                  const ScreenPixels& to) {
    Plan plan;
    Sums sums = Sums::Copy;
    return planned(from, x, y, w, h, by, blend, to, plan, sums);
}

bool copyScaled(const ScaledSource& from, float x, float y, float w, float h, Modulation by, CopyBlend blend,
                const ScreenPixels& to, ScaledCopyScratch& scratch, const std::vector<PixelRect>* within) {
    Plan plan;
    Sums sums = Sums::Copy;
    if (!planned(from, x, y, w, h, by, blend, to, plan, sums)) return false;
    if (!plan.draws) return true;
    const PixelRect& shown = plan.shown;
    if (scratch.row.size() < size_t(shown.w)) scratch.row.resize(size_t(shown.w));
    uint32_t* const own = scratch.row.data();
    uint32_t* const screenCorner = to.pixels + size_t(shown.y) * size_t(to.pitch) + shown.x;
    // The parts of the copy made: rows [top, bottom) and columns [left, right) of `shown`.
    const auto eachPart = [&](auto make) {
        if (!within) return make(0, shown.h, 0, shown.w);
        for (const PixelRect& r : *within) {
            const PixelRect part = cut(shown, r);
            if (empty(part)) continue;
            make(part.y - shown.y, part.y - shown.y + part.h, part.x - shown.x, part.x - shown.x + part.w);
        }
    };
    if (plan.unscaled) {
        const uint32_t* const sourceCorner =
            from.pixels + size_t(plan.source.y + plan.fromY) * size_t(from.pitch) + plan.source.x + plan.fromX;
        eachPart([&](int top, int bottom, int left, int right) {
            for (int y = top; y < bottom; ++y)
                putRow(sums, screenCorner + size_t(y) * size_t(to.pitch) + left,
                       sourceCorner + size_t(y) * size_t(from.pitch) + left, right - left, by, own);
        });
        return true;
    }
    const PixelRect& source = plan.source;
    const Axis across(source.w, plan.stretchedW), down(source.h, plan.stretchedH);
    scratch.columns.resize(size_t(shown.w));
    for (int i = 0; i < shown.w; ++i) {
        int index = 0, weight = 0;
        across.tap(plan.fromX + i, index, weight);
        scratch.columns[size_t(i)] = {index, int32_t(uint32_t(128 - weight) | uint32_t(weight) << 16)};
    }
    eachPart([&](int top, int bottom, int left, int right) {
        for (int y = top; y < bottom; ++y) {
            stretchRow(from, source, down, plan.fromY + y, scratch.columns.data() + left, right - left, own);
            putRow(sums, screenCorner + size_t(y) * size_t(to.pitch) + left, own, right - left, by, own);
        }
    });
    return true;
}

}  // namespace platform::detail
