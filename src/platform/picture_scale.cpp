/*
 * Scales 32-bit pixels from one picture size to another by linear filtering. PictureScaler::resize
 * turns the two sizes into tables of sample positions and weights, and must run before the other
 * methods have anything to work on. reach searches those tables to find which scaled pixels a
 * changed source rectangle touches, and scale remakes such a part row by row. It gets source rows
 * already mixed sideways from a two-row cache and blends them downwards with the chosen kernels.
 * The cache and the part's settings are members, so one scaler can serve only one scale call at a
 * time.
 */
#include "platform/picture_scale.h"

#include <algorithm>
#include <cstring>

#include "platform/picture_scale_kernels.h"
#include "platform/pixel_span_kernels.h"

namespace platform::detail {

namespace {

#if defined(__SSE2__)
// Four pixels of a row by the columns' table, taken one by one.
struct Sse2Fetch {
    using V = __m128i;
    // Reads just the pixels the table names, so the row's width is not needed to stay inside it.
    static void pair(const uint32_t* row, int, const int32_t* firsts, const int32_t* seconds, V& a, V& b) {
        a = _mm_setr_epi32(int(row[firsts[0]]), int(row[firsts[1]]), int(row[firsts[2]]), int(row[firsts[3]]));
        b = _mm_setr_epi32(int(row[seconds[0]]), int(row[seconds[1]]), int(row[seconds[2]]), int(row[seconds[3]]));
    }
};
#endif

// The processor does not change while the program runs: chosen once, as the program starts.
const ScaleKernels* const chosenKernels = wideScaleKernels() ? wideScaleKernels() : &narrowScaleKernels();

}  // namespace

#if defined(__SSE2__)
const ScaleKernels& narrowScaleKernels() {
    return ScaleKernelsOf<Sse2Pixels, Sse2Fetch>::kernels;
}
#else
const ScaleKernels& narrowScaleKernels() {
    static constexpr ScaleKernels kernels{
        [](const uint32_t* row, int, const int32_t* firsts, const int32_t* seconds, const uint32_t* weights,
           int count, uint32_t* out) { acrossRest(row, firsts, seconds, weights, 0, count, out); },
        [](const uint32_t* upper, const uint32_t* lower, uint32_t weight, int count, uint32_t* out) {
            downRest(upper, lower, weight, 0, count, out);
        },
    };
    return kernels;
}
#endif

#if !defined(GAME_HAVE_AVX2_SPANS)
const ScaleKernels* wideScaleKernels() {
    // Null makes chosenKernels fall back to the narrow kernels.
    return nullptr;
}
#endif

// The pointer is filled in while this file's constants are initialised, so this is not for use
// from another file's static initialiser.
const ScaleKernels& scaleKernels() {
    return *chosenKernels;
}

// Works in whole numbers, in units of 1 / (2 * scaledSize) of a source pixel. From 2 pixels to 4,
// `twice` is -2, 2, 6 and 10 over 8, giving (first, weight) of (0, 0), (0, 64), (0, 192) and (1,
// 0). An empty source leaves every tap at zero.
std::vector<ScaleTap> scaleTaps(int sourceSize, int scaledSize) {
    std::vector<ScaleTap> out(size_t(std::max(scaledSize, 0)));
    if (sourceSize <= 0) return out;
    for (int i = 0; i < scaledSize; ++i) {
        // The source position of pixel i's centre, times 2 * scaledSize, less half a pixel.
        const int64_t twice = int64_t(2 * i + 1) * sourceSize - scaledSize;
        ScaleTap& tap = out[size_t(i)];
        if (twice <= 0) continue;  // before the first centre: the edge
        const int64_t whole = twice / (2 * scaledSize);
        // The last source pixel has no neighbour after it, so the weight stays 0, which tells
        // users of the tap not to read one.
        if (whole >= sourceSize - 1) {
            tap.first = sourceSize - 1;
            continue;
        }
        tap.first = int(whole);
        // Rounded down, so the weight is 0 to 255 and the first sample always keeps a share.
        tap.weight = int((twice - whole * 2 * scaledSize) * 256 / (2 * scaledSize));
    }
    return out;
}

void scaleRowOneByOne(const uint32_t* source, int pitch, const std::vector<ScaleTap>& across, const ScaleTap& down,
                      int from, int to, uint32_t* out) {
    const uint32_t* top = source + size_t(down.first) * size_t(pitch);
    // With no weight the row below is not touched, as it may lie beyond the picture.
    const uint32_t* bottom = down.weight ? top + pitch : top;
    const uint32_t wy = uint32_t(down.weight);
    for (int x = from; x < to; ++x) {
        const ScaleTap& t = across[size_t(x)];
        const int second = t.first + (t.weight ? 1 : 0);
        const uint32_t wx = uint32_t(t.weight);
        const uint32_t upper = wx ? mixPixels(top[t.first], top[second], wx) : top[t.first];
        if (!wy) {
            out[x] = upper;
            continue;
        }
        const uint32_t lower = wx ? mixPixels(bottom[t.first], bottom[second], wx) : bottom[t.first];
        out[x] = mixPixels(upper, lower, wy);
    }
}

void PictureScaler::resize(int sourceWidth, int sourceHeight, int width, int height) {
    sourceWidth_ = std::max(sourceWidth, 0), sourceHeight_ = std::max(sourceHeight, 0);
    const auto across = scaleTaps(sourceWidth_, width);
    firsts_.resize(across.size());
    seconds_.resize(across.size());
    weights_.resize(across.size());
    for (size_t x = 0; x < across.size(); ++x) {
        firsts_[x] = across[x].first;
        seconds_[x] = across[x].first + (across[x].weight ? 1 : 0);
        // Copies the weight into both 16-bit halves, 64 becoming 0x00400040, because the vector
        // kernels multiply two channels per pixel at once.
        weights_[x] = uint32_t(across[x].weight) * 0x00010001u;
    }
    const auto down = scaleTaps(sourceHeight_, height);
    down_.resize(down.size());
    for (size_t y = 0; y < down.size(); ++y)
        down_[y] = Down{down[y].first, down[y].first + (down[y].weight ? 1 : 0), uint32_t(down[y].weight)};
}

// With 2 columns scaled to 4, firsts_ is 0, 0, 0, 1 and seconds_ is 0, 1, 1, 1, so a change in
// source column 1 reaches scaled columns 1 to 3.
PictureArea PictureScaler::reach(const PictureArea& changed) const {
    const int left = std::max(changed.x, 0), right = std::min(changed.x + changed.width, sourceWidth_);
    const int top = std::max(changed.y, 0), bottom = std::min(changed.y + changed.height, sourceHeight_);
    if (left >= right || top >= bottom || firsts_.empty() || down_.empty()) return PictureArea{};
    // Both tables run up as the scaled pixels do: from the first pixel whose second sample is in the
    // rectangle to the last whose first one is.
    const int from = int(std::lower_bound(seconds_.begin(), seconds_.end(), left) - seconds_.begin());
    const int to = int(std::upper_bound(firsts_.begin(), firsts_.end(), right - 1) - firsts_.begin());
    const int first =
        int(std::partition_point(down_.begin(), down_.end(), [&](const Down& d) { return d.second < top; }) -
            down_.begin());
    const int last = int(
        std::partition_point(down_.begin(), down_.end(), [&](const Down& d) { return d.first <= bottom - 1; }) -
        down_.begin());
    // A smaller picture can skip source pixels altogether: from 8 columns to 2 only columns 1, 2,
    // 5 and 6 are sampled, so a change in column 3 ends here.
    if (from >= to || first >= last) return PictureArea{};
    return PictureArea{from, first, to - from, last - first};
}

const uint32_t* PictureScaler::across(int y, int keep) {
    for (int slot = 0; slot < 2; ++slot)
        if (rowY_[slot] == y) return rows_[slot].data();
    // The slot holding `keep` is spared, since the caller may still be using its pointer. Going
    // from source rows 0 and 1 to rows 1 and 2, row 1 is found again and row 2 replaces row 0.
    const int slot = rowY_[0] == keep ? 1 : 0;
    rowY_[slot] = y;
    uint32_t* row = rows_[slot].data();
    kernels_->across(source_ + size_t(y) * size_t(pitch_), sourceWidth_, firsts_.data() + partX_,
                     seconds_.data() + partX_, weights_.data() + partX_, partWidth_, row);
    return row;
}

void PictureScaler::scale(const uint32_t* source, int pitch, const PictureArea& part, uint32_t* out, int outPitch,
                          const ScaleKernels& kernels) {
    const int left = std::max(part.x, 0), right = std::min(part.x + part.width, width());
    const int top = std::max(part.y, 0), bottom = std::min(part.y + part.height, height());
    if (left >= right || top >= bottom || sourceWidth_ <= 0 || sourceHeight_ <= 0) return;
    source_ = source, pitch_ = pitch, partX_ = left, partWidth_ = right - left, kernels_ = &kernels;
    for (auto& row : rows_)
        if (row.size() < size_t(partWidth_)) row.resize(size_t(partWidth_));
    // The cached rows belong to the last call's source pixels and columns, so they must be
    // forgotten even if the row numbers match.
    rowY_[0] = rowY_[1] = -1;
    for (int y = top; y < bottom; ++y) {
        const Down& d = down_[size_t(y)];
        // `out` stands for the whole scaled picture, so a part lands at its own place in it, while
        // the cached rows start at the part's first column.
        uint32_t* into = out + size_t(y) * size_t(outPitch) + size_t(left);
        const uint32_t* upper = across(d.first, d.second);
        if (!d.weight) {
            std::memcpy(into, upper, size_t(partWidth_) * 4);
            continue;
        }
        // Naming d.first as the row to keep stops this second fetch from overwriting `upper`.
        kernels.down(upper, across(d.second, d.first), d.weight, partWidth_, into);
    }
    source_ = nullptr;
}

}  // namespace platform::detail
