// The software renderer's own rectangles against SDL's: the same rectangles drawn both ways over the same
// noise leave the same screen to the pixel, made as they are called and put off until the frame is shown.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/platform_state.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/pixel_difference.h"

using namespace platform;

namespace {

// Each look is paired with each box and drawn three times over: with the rectangles left to SDL,
// then filled by the game as they are called, then filled by the game but put off until Flip.
// drawAll() runs the cases in a fixed order, two frames to a case, and returns one grabbed screen
// a frame. The test goes through the same lists in the same order, so a plain running index joins
// a screen to its case. The switches that choose the way of drawing sit in the shared platform
// state and are set again after each reset.
constexpr int kWidth = 160, kHeight = 120;

// The same seed gives the same picture, so every run starts from one backdrop. The top byte is
// forced to 255, which makes each pixel opaque, and only the lower 24 bits are random.
Pixmap noise(unsigned seed) {
    std::mt19937 random(seed);
    Pixmap p(kWidth, kHeight, 0);
    for (uint32_t& pixel : p.pixels) pixel = 0xFF000000u | (random() & 0xFFFFFFu);
    return p;
}

// A rectangle as DrawRect takes it, with the scale it is drawn at, in a viewport or over the whole screen.
struct Box {
    std::string name;
    float x, y, w, h;
    float sx = 1, sy = 1;
    int viewX = 0, viewY = 0, viewW = 0, viewH = 0;  // no viewport when viewW is 0
    // For such a box the test expects a full frame even when drawing is put off.
    bool bySdl = false;                              // past what the game fills itself
};

// The colours are plain ints so that a look can hold values outside 0 to 255.
struct Look {
    std::string name;
    BlendMode blend;
    int red, green, blue;
    float alpha;
};

// The box from -3e9 to 3e9 has both edges outside a 32-bit int, which ends near 2.1e9, so it alone
// is marked bySdl; the huge one, from -1e6 to 3e6, still fits. The viewport used most covers
// columns 40 to 100 and rows 30 to 76.
const std::vector<Box>& boxes() {
    static const std::vector<Box> all = {
        {"whole pixels", 10, 12, 30, 20},
        {"at fractions", 10.7f, 12.3f, 30.6f, 20.9f},
        {"thinner than a pixel", 50.2f, 40.9f, 0.3f, 0.01f},
        {"a pixel and a hair", 50.9f, 40.1f, 1.01f, 1.99f},
        {"at negative fractions", -0.6f, -1.4f, 20.7f, 15.2f},
        {"drawn backwards", 80.4f, 70.7f, -25.3f, -12.6f},
        {"scaled backwards", 80.4f, 70.7f, 25.3f, 12.6f, -1.5f, 0.7f},
        {"past the bottom right", 150.5f, 110.5f, 40, 40},
        {"off the screen", 170, 10, 20, 20},
        {"off the top left", -30.5f, -20.5f, 20, 10},
        {"huge", -1e6f, -3e5f, 4e6f, 2e6f},
        {"beyond whole numbers", -3e9f, 10, 6e9f, 10, 1, 1, 0, 0, 0, 0, true},
        {"of no width", 30, 30, 0, 10},
        {"of no height", 30, 30, 10, 0},
        {"inside the viewport", 45.5f, 35.5f, 20.2f, 10.8f, 40, 30, 61, 47},
        {"across the viewport", 30.3f, 20.6f, 50.5f, 70.4f, 40, 30, 61, 47},
        {"over the whole viewport", -5, -5, 300, 300, 40, 30, 61, 47},
        {"outside the viewport", 120, 90, 10, 10, 40, 30, 61, 47},
        {"in a viewport past the screen's edge", 130.5f, 100.5f, 50, 50, 120, 90, 100, 100},
        {"across a viewport at fractions", 38.9f, 28.9f, 2.2f, 1.1f, 40, 30, 61, 47},
    };
    return all;
}

// An alpha of 0.003 is about 0.77 of one step in 255, so it shows whether both ways round a nearly
// clear colour alike. The last look has a red of 300 and a green of -20, which both ways must
// bring into range in the same manner.
const std::vector<Look>& looks() {
    static const std::vector<Look> all = {
        {"alpha", BlendMode::Alpha, 200, 100, 50, 1.0f},
        {"alpha faded", BlendMode::Alpha, 250, 30, 140, 0.37f},
        {"alpha of a hair", BlendMode::Alpha, 255, 255, 255, 0.003f},
        {"alpha clear", BlendMode::Alpha, 90, 200, 10, 0.0f},
        {"mask faded", BlendMode::Mask, 20, 240, 180, 0.81f},
        {"light", BlendMode::Light, 120, 60, 250, 1.0f},
        {"light faded", BlendMode::Light, 255, 200, 100, 0.55f},
        {"light clear", BlendMode::Light, 255, 200, 100, 0.0f},
        {"shade", BlendMode::Shade, 180, 90, 255, 1.0f},
        {"shade faded", BlendMode::Shade, 30, 140, 220, 0.2f},
        {"solid", BlendMode::Solid, 10, 250, 130, 1.0f},
        {"solid faded", BlendMode::Solid, 70, 0, 255, 0.6f},
        {"colours out of range", BlendMode::Alpha, 300, -20, 128, 0.5f},
    };
    return all;
}

class RectFill : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformOptions options;
        options.headless = true;
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(Init(options));
        SetVirtualResolution(kWidth, kHeight);
        ASSERT_TRUE(Graphics(kWidth, kHeight, 0, 60));
        ResetPlatformState();
    }
    void TearDown() override {
        ResetPlatformState();
        EndGraphics();
    }

    // Apart from its first letter this has the name of the fixture's SetUp, but it only sets the
    // two drawing switches.
    static void setUp(bool own, bool putOff) {
        detail::platformState().graphics.ownRects = own;
        detail::platformState().graphics.putOffCopies = putOff;
    }

    // Every case on a backdrop of noise, shown, then drawn again a pixel to the right and down: put off,
    // that frame is made only where it changed from the one before. A screen for each frame, and whether
    // it was made only where it changed.
    static std::vector<Pixmap> drawAll(bool own, bool putOff, std::vector<bool>& onlyChanged) {
        setUp(own, putOff);
        const ImageRef backdrop = LoadImage(noise(7), 0);
        std::vector<Pixmap> screens;
        for (const Look& look : looks())
            for (const Box& box : boxes()) {
                for (int step = 0; step < 2; ++step) {
                    Cls();
                    // The frame before left its own viewport, blend, colour and scale behind.
                    // Without this the second step's backdrop would be cut, tinted or scaled.
                    SetViewport(0, 0, kWidth, kHeight);
                    SetBlend(BlendMode::Alpha);
                    SetColor(255, 255, 255);
                    SetAlpha(1);
                    SetScale(1, 1);
                    DrawImage(backdrop, 0, 0);
                    if (box.viewW > 0) SetViewport(box.viewX, box.viewY, box.viewW, box.viewH);
                    SetBlend(look.blend);
                    SetColor(look.red, look.green, look.blue);
                    SetAlpha(look.alpha);
                    SetScale(box.sx, box.sy);
                    // Only this rectangle moves between the two steps: "whole pixels" is drawn at
                    // (10, 12) and then at (11, 13).
                    DrawRect(box.x + float(step), box.y + float(step), box.w, box.h);
                    SetBlend(BlendMode::Alpha);  // a second one over the first
                    SetAlpha(0.5f);
                    // It keeps the look's colour and the box's scale and viewport. The step is not
                    // added, so it stays put: for "whole pixels" it is 15 by 10 at (13, 14) in
                    // both frames.
                    DrawRect(box.x + 3, box.y + 2, box.w * 0.5f, box.h * 0.5f);
                    Flip(0);
                    // Asked straight after the flip, since the answer is about the latest one.
                    onlyChanged.push_back(platform::testing::LastFlipMadeOnlyWhatChanged());
                    screens.push_back(GrabPixmap(0, 0, kWidth, kHeight));
                }
                ResetPlatformState();
                setUp(own, putOff);
            }
        return screens;
    }
};

TEST_F(RectFill, EveryUnturnedRectangleIsSDLsToThePixel) {
    std::vector<bool> neverOnly;
    const std::vector<Pixmap> bySdl = drawAll(false, false, neverOnly);
    for (const bool putOff : {false, true}) {
        std::vector<bool> onlyChanged;
        const std::vector<Pixmap> byGame = drawAll(true, putOff, onlyChanged);
        ASSERT_EQ(bySdl.size(), byGame.size());
        // Screens lie by look, then box, then step, so with 20 boxes the second look's first box
        // has its step 1 at index 20 * 2 + 1 = 41. A change to the loop order in drawAll() has to
        // be made here too.
        size_t i = 0;
        for (const Look& look : looks())
            for (const Box& box : boxes())
                for (int step = 0; step < 2; ++step) {
                    const Pixmap &sdl = bySdl[i], &game = byGame[i];
                    // Step 0 comes after another case's frame or after none, so only step 1, which
                    // follows a frame of its own case, has a known answer.
                    if (step == 1) {
                        EXPECT_EQ(onlyChanged[i], putOff && !box.bySdl)
                            << look.name << ", " << box.name << ", step " << step << (putOff ? ", put off" : "");
                    }
                    ++i;
                    ASSERT_EQ(sdl.pixels.size(), game.pixels.size());
                    const testsupport::PixelDifference d = testsupport::pixelDifference(sdl, game);
                    EXPECT_EQ(d.count, 0)
                        << look.name << ", " << box.name << ", step " << step << (putOff ? ", put off" : "")
                        << ": first at (" << d.firstX << ", " << d.firstY << ")";
                }
    }
}

}  // namespace
