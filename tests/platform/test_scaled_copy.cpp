// The software renderer's own scaled copies against SDL's: the same calls drawn both ways, with the same
// pictures loaded afresh each time, leave the same screen to the pixel.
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

constexpr int kWidth = 320, kHeight = 240;

// Random pixels: clear, opaque and see-through ones mixed, or opaque throughout. A margin leaves a clear
// border round them, so that only a part of the picture holds visible pixels.
Pixmap noise(int w, int h, unsigned seed, bool opaque, int margin = 0) {
    std::mt19937 random(seed);
    Pixmap p(w, h, 0);
    for (int y = margin; y < h - margin; ++y)
        for (int x = margin; x < w - margin; ++x) {
            const uint32_t colour = random() & 0xFFFFFFu;
            const int kind = int(random() % 4);
            const uint32_t a = opaque || kind == 0 ? 255 : kind == 1 ? 0 : 1 + random() % 254;
            p.at(x, y) = a << 24 | colour;
        }
    return p;
}

// Where and how big a picture is drawn, in a viewport or over the whole screen.
struct Placement {
    std::string name;
    float x, y, sx, sy;
    int viewX = 0, viewY = 0, viewW = 0, viewH = 0;  // no viewport when viewW is 0
};

// What it is drawn with.
struct Look {
    std::string name;
    BlendMode blend;
    int red, green, blue;
    float alpha;
};

const std::vector<Placement>& placements() {
    static const std::vector<Placement> all = {
        // Scaled by a hair, the box has the picture's size and SDL blits it as it is.
        {"a hair over one", 12.6f, 9.3f, 1.01f, 1.02f},
        {"up at fractions", 10.3f, 20.7f, 2.5f, 2.5f},
        {"down at fractions", 100.6f, 50.2f, 0.66f, 0.66f},
        {"up across, down along", 150.5f, 120.9f, 3.1f, 0.37f},
        {"six times up", 40.2f, 60.8f, 6.0f, 5.3f},
        {"past the top left", -7.6f, -3.2f, 1.7f, 2.2f},
        {"past the bottom right", 300.4f, 225.5f, 1.9f, 1.4f},
        {"just outside the left", -60.1f, 30.0f, 0.9f, 0.9f},
        {"mirrored across", 200.7f, 30.1f, -1.7f, 1.3f},
        {"mirrored both ways", 60.2f, 200.6f, -0.8f, -2.4f},
        {"thinner than a pixel", 30.0f, 30.0f, 0.02f, 1.5f},
        {"off the screen", 400.0f, 10.0f, 2.0f, 2.0f},
        // Inside the screen, the copy is cut to the viewport with the part cut in proportion.
        {"across the viewport's left edge", 30.3f, 40.6f, 1.7f, 1.6f, 40, 30, 101, 77},
        {"across the viewport's right edge", 120.8f, 80.1f, 0.6f, 2.3f, 40, 30, 101, 77},
        {"over the whole viewport", 35.5f, 25.5f, 5.0f, 4.0f, 40, 30, 101, 77},
        {"outside the viewport", 200.0f, 150.0f, 1.5f, 1.5f, 40, 30, 101, 77},
        {"across the viewport and the screen's edge", -5.5f, 100.2f, 2.2f, 1.8f, 0, 90, 60, 50},
        {"mirrored across the viewport", 90.4f, 70.3f, -1.4f, 1.9f, 40, 30, 101, 77},
        {"a hair over one again", 12.6f, 9.3f, 1.01f, 1.02f},
    };
    return all;
}

const std::vector<Look>& looks() {
    static const std::vector<Look> all = {
        {"alpha", BlendMode::Alpha, 255, 255, 255, 1.0f},
        {"alpha faded", BlendMode::Alpha, 255, 255, 255, 0.4f},
        {"alpha tinted", BlendMode::Alpha, 200, 120, 30, 1.0f},
        {"alpha tinted and faded", BlendMode::Alpha, 90, 255, 180, 0.7f},
        {"mask faded", BlendMode::Mask, 255, 255, 255, 0.15f},
        {"light", BlendMode::Light, 255, 255, 255, 1.0f},
        {"light tinted and faded", BlendMode::Light, 250, 100, 20, 0.6f},
        {"shade tinted", BlendMode::Shade, 180, 220, 90, 1.0f},
        {"solid", BlendMode::Solid, 255, 255, 255, 1.0f},
        {"solid tinted", BlendMode::Solid, 140, 255, 60, 1.0f},
    };
    return all;
}

struct Picture {
    std::string name;
    Pixmap pixels;
    int flags;
};

std::vector<Picture> pictures() {
    return {
        {"see-through", noise(26, 27, 1, false), kImageDefaultFlags},
        {"narrow", noise(3, 7, 2, false), kImageDefaultFlags},
        {"two wide", noise(2, 5, 3, false), kImageDefaultFlags},
        {"one wide", noise(1, 9, 4, false), kImageDefaultFlags},
        {"opaque", noise(13, 10, 5, true), kImageDefaultFlags},
        {"in a clear margin", noise(30, 31, 6, false, 6), kImageDefaultFlags},
        {"unfiltered", noise(11, 12, 7, false), kImageMasked},
    };
}

// The picture drawn at `at` as `look` says (the state left as it was drawn).
void drawAt(const ImageRef& image, const Look& look, const Placement& at) {
    if (at.viewW > 0) SetViewport(at.viewX, at.viewY, at.viewW, at.viewH);
    SetBlend(look.blend);
    SetColor(look.red, look.green, look.blue);
    SetAlpha(look.alpha);
    SetScale(at.sx, at.sy);
    DrawImage(image, at.x, at.y);
}

class ScaledCopy : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformOptions options;
        options.headless = true;
        ASSERT_TRUE(Init(options));
        SetVirtualResolution(kWidth, kHeight);
        ASSERT_TRUE(Graphics(kWidth, kHeight, 0, 60));
        ResetPlatformState();
        AutoMidHandle(false);
    }
    void TearDown() override {
        ResetPlatformState();
        EndGraphics();
    }

    // Every case drawn on a backdrop of noise, one screen per case, the game's copies on or off. The
    // pictures are loaded afresh, so that both runs start from textures SDL has not scaled yet.
    static std::vector<Pixmap> drawAll(bool own) {
        detail::platformState().graphics.ownScaledCopies = own;
        const ImageRef backdrop = LoadImage(noise(kWidth, kHeight, 99, true), 0);
        std::vector<ImageRef> images;
        for (const Picture& p : pictures()) images.push_back(LoadImage(p.pixels, p.flags));
        std::vector<Pixmap> screens;
        for (const ImageRef& image : images)
            for (const Look& look : looks())
                for (const Placement& at : placements()) {
                    Cls();
                    DrawImage(backdrop, 0, 0);
                    drawAt(image, look, at);
                    screens.push_back(GrabPixmap(0, 0, kWidth, kHeight));
                    ResetPlatformState();
                    AutoMidHandle(false);
                    detail::platformState().graphics.ownScaledCopies = own;
                }
        return screens;
    }
};

TEST_F(ScaledCopy, EveryScaledCopyIsSDLsToThePixel) {
    const std::vector<Pixmap> bySdl = drawAll(false), byGame = drawAll(true);
    ASSERT_EQ(bySdl.size(), byGame.size());
    size_t i = 0;
    for (const Picture& picture : pictures())
        for (const Look& look : looks())
            for (const Placement& at : placements()) {
                const Pixmap &sdl = bySdl[i], &game = byGame[i];
                ++i;
                ASSERT_EQ(sdl.pixels.size(), game.pixels.size());
                const testsupport::PixelDifference d = testsupport::pixelDifference(sdl, game);
                EXPECT_EQ(d.count, 0) << picture.name << ", " << look.name << ", " << at.name << ": first at ("
                                      << d.firstX << ", " << d.firstY << ")";
            }
}

// Put off until the frame is shown, a scaled copy is made only in the blocks of the screen that changed, and
// there it is the copy made whole: a small picture moving over each copy changes a few blocks it crosses,
// and the frame is the one drawn call by call.
TEST_F(ScaledCopy, AScaledCopyMadeOnlyWhereTheFrameChangedIsTheWholeCopyThere) {
    const ImageRef backdrop = LoadImage(noise(kWidth, kHeight, 99, true), 0);
    const ImageRef dot = LoadImage(noise(5, 5, 98, true), 0);
    const std::vector<Look> some = {looks()[0], looks()[3], looks()[4], looks()[6], looks()[7]};
    for (const Look& look : some)
        for (const Placement& at : placements()) {
            ImageRef image;
            const auto frame = [&](bool putOff, int step) {
                detail::platformState().graphics.putOffCopies = putOff;
                Cls();
                DrawImage(backdrop, 0, 0);
                if (step > 0) DrawImage(dot, at.x + float(step * 13), at.y + 11);  // under the copy
                drawAt(image, look, at);
                SetScale(1, 1);
                SetAlpha(1);
                SetColor(255, 255, 255);
                SetBlend(BlendMode::Mask);
                SetViewport(0, 0, kWidth, kHeight);
                Flip(0);
            };
            std::vector<Pixmap> shown[2];
            bool onlyChanged = true;
            for (const bool putOff : {false, true})
                for (int step = 0; step < 4; ++step) {
                    // Loaded afresh for each run, so that both keep a large copy ready scaled alike.
                    if (step == 0) image = LoadImage(noise(26, 27, 1, false), kImageDefaultFlags);
                    frame(putOff, step < 2 ? 0 : step - 1);
                    if (putOff && step >= 2)
                        onlyChanged = onlyChanged && platform::testing::LastFlipMadeOnlyWhatChanged();
                    shown[putOff].push_back(platform::testing::GrabWindow());
                }
            EXPECT_TRUE(onlyChanged) << look.name << ", " << at.name;
            for (size_t i = 0; i < shown[0].size(); ++i) {
                const testsupport::PixelDifference d = testsupport::pixelDifference(shown[0][i], shown[1][i]);
                EXPECT_EQ(d.count, 0) << look.name << ", " << at.name << ", frame " << i << ": first at ("
                                      << d.firstX << ", " << d.firstY << ")";
            }
        }
}

}  // namespace
