// The turned copies' walk, several rows side by side, against a walk of one pixel at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/turn_walk.h"

using platform::detail::ScreenBox;
using platform::detail::TurnedCopy;
using platform::detail::TurnWalk;

namespace {

struct WalkedRow {
    int y, first, last;
    std::vector<uint32_t> pixels;
    bool operator==(const WalkedRow&) const = default;
};

// The walk as it was, each row alone and each pixel after the one before.
std::vector<WalkedRow> walkedOneByOne(TurnWalk walk, const std::vector<uint32_t>& picture, int columns, int rows) {
    std::vector<WalkedRow> walked;
    std::vector<uint32_t> row(static_cast<size_t>(columns));
    const int lastColumn = walk.width - 1, lastLine = walk.height - 1;
    for (int y = 0; y < rows; ++y, walk.u += walk.uStepY, walk.v += walk.vStepY) {
        int first = 0, last = columns;
        TurnWalk::within(walk.u - walk.uLow, walk.uStepX, walk.uHigh - walk.uLow, columns, first, last);
        TurnWalk::within(walk.v - walk.vLow, walk.vStepX, walk.vHigh - walk.vLow, columns, first, last);
        if (last <= first) continue;
        float across = walk.u + float(first) * walk.uStepX, down = walk.v + float(first) * walk.vStepX;
        for (int x = first; x < last; ++x, across += walk.uStepX, down += walk.vStepX) {
            const int column = std::clamp(int(across), 0, lastColumn), line = std::clamp(int(down), 0, lastLine);
            row[size_t(x)] = picture[size_t(line) * size_t(walk.width) + size_t(column)];
        }
        walked.push_back({y, first, last, std::vector<uint32_t>(row.begin() + first, row.begin() + last)});
    }
    return walked;
}

std::vector<WalkedRow> walkedSideBySide(const TurnWalk& walk, const std::vector<uint32_t>& picture, int columns,
                                        int rows) {
    std::vector<WalkedRow> walked;
    std::vector<uint32_t> room(TurnWalk::room(columns));  // exactly as asked, so that the sanitizer sees overruns
    walk.fill(picture.data(), columns, rows, room.data(), [&](int y, int first, int last, uint32_t* pixels) {
        walked.push_back({y, first, last, std::vector<uint32_t>(pixels, pixels + (last - first))});
    });
    return walked;
}

}  // namespace

// Every picture pixel is told apart, so a pixel taken from a neighbour, a row's range cut wrong or a lane's
// sums running into another's shows. Pictures with a clear margin (walked over their visible part only)
// and without; turns, scales and mirrors; handles and positions at part pixels; the whole turned box and
// boxes cut to viewports of every height (rows in groups and alone), one column wide, and wider than the
// picture's reach (rows where nothing lands).
TEST(TurnWalk, SideBySideRowsTakeThePixelsOfAWalkOfOnePixelAtATime) {
    struct Picture {
        int width, height, seenX, seenY, seenW, seenH;
    };
    const Picture pictures[] = {
        {40, 40, 4, 5, 32, 30},  // a steam puff
        {17, 6, 0, 0, 17, 6},   {1, 1, 0, 0, 1, 1},    {9, 23, 3, 3, 3, 17},
        {64, 64, 0, 0, 64, 64}, {33, 12, 1, 2, 30, 8},
    };
    const float turns[] = {0, 0.5f, 12, 30, 45, 90, 135, 179, 180, 223.7f, 271, -73};
    struct Scale {
        float across, down;
    };
    const Scale scales[] = {{1, 1}, {2.5f, 2.5f}, {0.3f, 0.7f}, {3, 1.25f}};
    struct Place {
        float x, y, handleX, handleY;  // the handle as a share of the picture
    };
    const Place places[] = {{300, 200, 0.5f, 0.5f}, {300.25f, 199.6f, 0.5f, 0.5f}, {-3.7f, 10.1f, 0.2f, 0.9f}};
    const auto cuts = [](const ScreenBox& b) {
        return std::vector<ScreenBox>{
            b,
            {b.x + 3, b.y + 1, b.w - 5, b.h - 2},
            {b.x, b.y + b.h / 2, b.w / 2 + 1, 3},
            {b.x + b.w / 3, b.y, 1, b.h},
            {b.x, b.y + 2, b.w, 5},
            {b.x + 1, b.y + b.h - 2, b.w, 2},
            {b.x - 7, b.y - 5, b.w + 14, b.h + 9},
        };
    };
    int walks = 0;
    for (const Picture& p : pictures) {
        std::vector<uint32_t> picture(size_t(p.width) * size_t(p.height));
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint32_t(i) * 2654435761u + 1;
        for (const float turn : turns)
            for (const Scale& scale : scales)
                for (const Place& place : places)
                    for (int mirror = 0; mirror < 4; ++mirror) {
                        TurnedCopy copy;
                        copy.width = p.width, copy.height = p.height;
                        copy.seenX = p.seenX, copy.seenY = p.seenY, copy.seenW = p.seenW, copy.seenH = p.seenH;
                        copy.w = float(p.width) * scale.across, copy.h = float(p.height) * scale.down;
                        copy.centreX = place.handleX * copy.w, copy.centreY = place.handleY * copy.h;
                        copy.x = place.x - copy.centreX, copy.y = place.y - copy.centreY;
                        copy.degrees = turn;
                        copy.mirrorAcross = (mirror & 1) != 0, copy.mirrorDown = (mirror & 2) != 0;
                        for (const ScreenBox& shown : cuts(platform::detail::turnedBox(copy))) {
                            if (shown.w <= 0 || shown.h <= 0) continue;
                            const TurnWalk walk = TurnWalk::of(copy, shown.x, shown.y);
                            const std::vector<WalkedRow> expected =
                                walkedOneByOne(walk, picture, shown.w, shown.h);
                            ASSERT_EQ(walkedSideBySide(walk, picture, shown.w, shown.h), expected)
                                << p.width << "x" << p.height << " turned " << turn << " scaled " << scale.across
                                << "," << scale.down << " at " << place.x << "," << place.y << " mirror " << mirror
                                << " box " << shown.x << "," << shown.y << " " << shown.w << "x" << shown.h;
                            walks += !expected.empty();
                        }
                    }
    }
    EXPECT_GT(walks, 5000);  // most walks landed somewhere
}

// A picture too wide for the lanes' 16-bit columns is walked one row at a time, still with the same pixels.
TEST(TurnWalk, AVeryWidePictureTakesThePixelsOfAWalkOfOnePixelAtATime) {
    TurnedCopy copy;
    copy.width = 40000, copy.height = 3;
    copy.seenW = copy.width, copy.seenH = copy.height;
    std::vector<uint32_t> picture(size_t(copy.width) * size_t(copy.height));
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint32_t(i) * 2654435761u + 1;
    for (const float turn : {0.0f, 1.5f, 90.0f, 200.0f}) {
        copy.degrees = turn;
        copy.w = 400, copy.h = 90;
        copy.centreX = 200, copy.centreY = 45;
        copy.x = 100.3f, copy.y = 50.6f;
        const ScreenBox b = platform::detail::turnedBox(copy);
        const TurnWalk walk = TurnWalk::of(copy, b.x, b.y);
        const std::vector<WalkedRow> expected = walkedOneByOne(walk, picture, b.w, b.h);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(walkedSideBySide(walk, picture, b.w, b.h), expected) << turn;
    }
}
