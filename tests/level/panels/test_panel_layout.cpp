// The level screen's panels as a player sees them, with the real fonts, texts and pictures: goal lines that
// stay on screen and clear of each other, pop-up boxes that hold their titles and meet at their corners, and
// an opening iris that hides everything outside its hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "level/levelScreen.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tCircleOut.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tss.h"
#include "support/game_harness.h"

namespace {

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

bool isColour(uint32_t pixel, int r, int gr, int b, int tolerance = 3) {
    return std::abs(platform::redOf(pixel) - r) <= tolerance &&
           std::abs(platform::greenOf(pixel) - gr) <= tolerance &&
           std::abs(platform::blueOf(pixel) - b) <= tolerance;
}

void fillScreen(int r, int gr, int b) {
    platform::SetColor(r, gr, b);
    platform::DrawRect(0, 0, float(kScreenW), float(kScreenH));
    platform::SetColor(255, 255, 255);
}

std::string filledIn(std::string text, const std::string& number) {
    for (size_t at = text.find_first_of("%#"); at != std::string::npos; at = text.find_first_of("%#", at))
        text.replace(at, 1, number);
    return text;
}

class PanelLayout : public ::testing::Test {
protected:
    testsupport::GameHarness game{testsupport::drawn()};
};

TEST_F(PanelLayout, EveryGoalLineWithItsTickFitsItsColumnAndBothRowsStayOnScreen) {
    tTargets panel;
    panel.dx = 340;
    panel.dy = float(kScreenH) - 30;  // where the panel rests once it has slid in
    const float lineHeight = tFonts::getFontHeight("targets");
    const float tickWidth = tFonts::getTextWidth(tss::gettxt("[mm_tick]"), "symbols3");
    const float tickHeight = tFonts::getFontHeight("symbols3");
    ASSERT_GT(lineHeight, 0);
    ASSERT_GT(tickWidth, 0);

    // Lines of a panel with one to six goals: each row's letters and tick end above the screen's bottom
    // edge and above the next row.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, xNext = 0, yNext = 0;
    panel.linePosition(0, x0, y0);
    panel.linePosition(1, x1, y1);
    panel.linePosition(2, xNext, yNext);
    EXPECT_LE(y0 + lineHeight, y1 + 1) << "the first row runs into the second";
    EXPECT_LE(y1 + lineHeight, kScreenH) << "the second row runs off the screen";
    EXPECT_LE(y1 - 5 + tickHeight, kScreenH) << "the second row's tick runs off the screen";
    EXPECT_EQ(yNext, y0);

    // The widest line a goal writes (two-digit numbers) and its tick stay clear of the next column.
    const float column = xNext - x0;
    for (const tTargetKind& kind : targetKinds()) {
        if (kind.textKey[0] == '\0') continue;
        SCOPED_TRACE(kind.scriptKey);
        const std::string line =
            "> " + filledIn(tss::gettxt(std::string("[target_") + kind.textKey + "_short]"), "10");
        const float width = tFonts::getTextWidth(line, "targets");
        EXPECT_LT(width - 5 + tickWidth, column - 4) << line << " (" << width << " + tick " << tickWidth << ")";
    }
}

TEST_F(PanelLayout, PopupBoxesHoldTheirTitlesAndMeetAtTheirCorners) {
    const platform::ImageRef corner = tImages::getImage("rs.boxCorner");
    ASSERT_TRUE(corner);
    struct Box {
        int x, y, w, h;
    };
    const Box boxes[] = {{100, 100, 200, 27}, {301, 203, 121, 100}, {50, 400, 64, 40}};
    for (const Box& box : boxes) {
        SCOPED_TRACE(std::to_string(box.w) + " x " + std::to_string(box.h));
        fillScreen(0, 255, 0);
        tResources::drawBackboxWithCorner(corner, box.x, box.y, box.w, box.h);
        const platform::Pixmap shot = platform::GrabPixmap(0, 0, kScreenW, kScreenH);
        // Inside the box, away from the rounded corners' outer curve, nothing of the screen below shows and
        // no dark seam runs where a corner meets the straight edges.
        int showing = 0, seams = 0;
        for (int y = box.y - 1; y <= box.y + box.h; ++y)
            for (int x = box.x - 1; x <= box.x + box.w; ++x) {
                const float cx = std::clamp(float(x), float(box.x + 10), float(box.x + box.w - 11));
                const float cy = std::clamp(float(y), float(box.y + 10), float(box.y + box.h - 11));
                const float fromCurve = std::hypot(float(x) - cx, float(y) - cy);
                const uint32_t pixel = shot.at(x, y);
                if (fromCurve <= 9.5f && isColour(pixel, 0, 255, 0, 60)) ++showing;
                if (fromCurve <= 7.5f && x > box.x && x < box.x + box.w - 1 && y > box.y &&
                    y < box.y + box.h - 1 && platform::redOf(pixel) < 150)
                    ++seams;
            }
        EXPECT_EQ(showing, 0);
        EXPECT_EQ(seams, 0);
    }

    // A tooltip's box is wider than its title's letters, rims and shadow included, with room at both ends.
    const std::string title = tss::gettxt("[Add_Worker]");
    ASSERT_FALSE(title.empty());
    const float w = tResources::popupWidth(title, "resource.12");
    fillScreen(0, 255, 0);
    tResources::drawBackboxWithCorner(corner, 200, 300, int(w + 4), 27);
    tFonts::drawtxt(title, 202 + tResources::kTitleInset, 304, "resource.12");
    const platform::Pixmap shot = platform::GrabPixmap(0, 0, kScreenW, kScreenH);
    int left = kScreenW, right = -1;
    // Along the rows where the box's edges run straight (its corners' rims are shaded).
    for (int y = 310; y <= 316; ++y)
        for (int x = 150; x < 250 + int(w) + 50; ++x) {
            const uint32_t pixel = shot.at(x, y);
            if (!isColour(pixel, 0, 255, 0, 60) && !isColour(pixel, 218, 179, 117, 6) &&
                !isColour(pixel, 0, 0, 0)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_LE(left, right) << "no title was drawn";
    EXPECT_GE(left, 200 + 2) << "the title touches the box's left edge";
    EXPECT_LE(right, 200 + int(w + 4) - 3) << "the title touches the box's right edge";
}

TEST_F(PanelLayout, TheOpeningIrisHidesEverythingOutsideItsHole) {
    g.currentLevelNumber = 1;
    g.gameState = STATE_LEVEL_INIT;
    game.runFrames(2);
    ASSERT_TRUE(g.circleTransition && g.circleTransition->active);
    const tCircleOut& iris = *g.circleTransition;
    int frames = 0;
    while (iris.active && frames < 300) {
        game.runFrames(1);
        ++frames;
        const float half = platform::ImageWidth(g.imgShowCircle) * iris.tweenish->CurrentValue / 2;
        // Frames whose picture has a black rim of more than a pixel round its hole.
        if (!iris.active || half < 60 || half > 600) continue;
        const platform::Pixmap shot = platform::GrabPixmap(0, 0, kScreenW, kScreenH);
        // Everything farther from the centre than the picture's half width, less half a pixel, is black: the
        // picture's rim, then the rectangles beside it, with no seam between them.
        int lit = 0;
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x) {
                const float distance = std::hypot(float(x) + 0.5f - iris.x, float(y) + 0.5f - iris.y);
                if (distance > half - 0.5f && !isColour(shot.at(x, y), 0, 0, 0)) ++lit;
            }
        ASSERT_EQ(lit, 0) << "frame " << frames << ", hole half width " << half;
    }
    EXPECT_FALSE(iris.active);
}

}  // namespace
