// The software renderer's turned copies: which picture pixel each screen pixel of a turned picture's box
// takes, row by row (put_off_copies.cpp blends the rows onto the screen).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace platform::detail {

// A turned copy as asked for: a picture `width` by `height` whose pixels that are not clear lie in the
// `seen` rectangle, stretched over the screen box (x, y, w, h), turned by `degrees` about the point
// (centreX, centreY) of that box and mirrored across or down.
struct TurnedCopy {
    int width = 0, height = 0;
    int seenX = 0, seenY = 0, seenW = 0, seenH = 0;
    float x = 0, y = 0, w = 0, h = 0;
    float degrees = 0, centreX = 0, centreY = 0;
    bool mirrorAcross = false, mirrorDown = false;
};

struct ScreenBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// The screen pixels a turned copy's visible pixels can reach (the whole box, not cut to the screen).
ScreenBox turnedBox(const TurnedCopy& copy);

// Walks the rows of a turned copy's box: (u, v) is where the box's first pixel of a row falls on the picture,
// and each pixel right or row down moves it by a step. Pixels that fall off the picture are clear.
struct TurnWalk {
    int width = 0, height = 0;
    float u = 0, v = 0;
    float uStepX = 0, vStepX = 0, uStepY = 0, vStepY = 0;
    // What of the picture is walked along each axis: all of it, or where it has visible pixels with a
    // margin of clear ones round them when that lies inside the picture, as a clear pixel changes nothing
    // on the screen.
    float uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;

    // Each pixel waits for the sums of the one before it along its row, so rows are walked this many side
    // by side.
    static constexpr int kRows = 4;

    // The walk over the screen pixels from (left, top) on.
    static TurnWalk of(const TurnedCopy& copy, int left, int top);

    // The pixels [first, last) of a row whose (u, v) lies on the picture, for a start and step along one axis.
    static void within(float start, float step, float limit, int count, int& first, int& last) {
        if (step == 0) {
            if (start < 0 || start >= limit) last = first;
            return;
        }
        float from = -start / step, to = (limit - start) / step;
        if (step < 0) std::swap(from, to);
        first = std::max(first, ceilWithin(from, count));
        last = std::min(last, ceilWithin(to, count));
    }
    // `value` rounded up to a whole number and held to [0, count] (holding it first gives the same), without
    // a call into the maths library.
    static int ceilWithin(float value, int count) {
        const float held = std::clamp(value, 0.0f, float(count));
        const int whole = int(held);
        return whole + (float(whole) < held);
    }

    // How many pixels `fill` needs for its rows, for a box `columns` wide.
    static size_t room(int columns) { return size_t(kRows) * 2 * size_t(columns); }

    // Each row's pixels [first, last) that fall on the picture (`from`, width by height) are handed to
    // put(y, first, last, pixels), pixels holding them from `first` on; the rest of the row is clear.
    // `room` holds room(columns) pixels.
    template <class Put>
    void fill(const uint32_t* from, int columns, int rows, uint32_t* room, Put put) const;
};

// Walks up to TurnWalk::kRows rows side by side: row r starts at (across[r], down[r]) on the picture `from`
// (width by height), steps by (acrossStep, downStep) and takes count[r] pixels into out[r]. Each out[r]
// has room for the longest count, which every row may fill.
void walkRows(const uint32_t* from, int width, int height, const float across[], const float down[],
              float acrossStep, float downStep, const int count[], uint32_t* const out[]);

template <class Put>
void TurnWalk::fill(const uint32_t* from, int columns, int rows, uint32_t* room, Put put) const {
    // Each row's room holds the longest row of its group walked from as far in as a row can start.
    const size_t stride = 2 * size_t(columns);
    float rowU = u, rowV = v;
    for (int top = 0; top < rows; top += kRows) {
        float across[kRows] = {}, down[kRows] = {};
        int first[kRows] = {}, count[kRows] = {};
        uint32_t* out[kRows];
        bool any = false;
        for (int r = 0; r < kRows; ++r, rowU += uStepY, rowV += vStepY) {
            out[r] = room + size_t(r) * stride;
            if (top + r >= rows) continue;
            int start = 0, end = columns;
            within(rowU - uLow, uStepX, uHigh - uLow, columns, start, end);
            within(rowV - vLow, vStepX, vHigh - vLow, columns, start, end);
            if (end <= start) continue;
            // The same sums as a walk of this row alone, so each pixel takes the same picture pixel.
            across[r] = rowU + float(start) * uStepX, down[r] = rowV + float(start) * vStepX;
            first[r] = start, count[r] = end - start, out[r] += start;
            any = true;
        }
        if (!any) continue;
        walkRows(from, width, height, across, down, uStepX, vStepX, count, out);
        for (int r = 0; r < kRows; ++r)
            if (count[r] > 0) put(top + r, first[r], first[r] + count[r], out[r]);
    }
}

}  // namespace platform::detail
