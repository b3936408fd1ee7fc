// The main menu's decorations: the flower keeps its petals cycling, the logo unrolls to its width.
#include <gtest/gtest.h>

#include "frontend/mainMenu/tMainMenu_Logo.h"
#include "frontend/mainMenu/tMainMenu_Zevo.h"
#include "platform/platform.h"
#include "shell/globals.h"
#include "support/game_harness.h"

namespace {

TEST(MainMenuDecor, PetalsBlowAwayReturnFadedAndTheFlowerKeepsAllThreeHundred) {
    testsupport::GameHarness game;
    const auto zevo = tMainMenu_Zevo::init();
    g.gameDelta = 0.05f;
    int returned = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        zevo->doEvents();
        for (const auto& petal : zevo->petals)
            if (petal->alpha == 0) ++returned;
        ASSERT_EQ(zevo->petals.size(), size_t(tMainMenu_Zevo::kPetals));
    }
    EXPECT_GT(returned, 300);  // every petal has flown and come back at least about once
    // A returned petal rests by the flower and fades in over a second.
    auto& petal = *zevo->petals.back();
    petal.reset(tMainMenu_Zevo::kFlowerX, tMainMenu_Zevo::kFlowerY);
    EXPECT_EQ(petal.vx, 0);
    EXPECT_LE(std::abs(petal.dx - tMainMenu_Zevo::kFlowerX), 30.5f);
    g.gameDelta = 0.5f;
    petal.doEvents();
    EXPECT_FLOAT_EQ(petal.alpha, 0.4f);
    petal.doEvents();
    petal.doEvents();
    EXPECT_FLOAT_EQ(petal.alpha, tMainMenu_FlowerPetal::kRestingAlpha);
}

TEST(MainMenuDecor, TheLogoUnrollsAt400PixelsASecondAndStopsAtItsWidth) {
    testsupport::GameHarness game;
    const auto logo = tMainMenu_Logo::init();
    ASSERT_GT(logo->maxX, 100);
    g.gameDelta = 0.1f;
    logo->doEvents();
    EXPECT_FLOAT_EQ(logo->sx, 41);
    for (int i = 0; i < 20; ++i) logo->doEvents();
    EXPECT_FLOAT_EQ(logo->sx, logo->maxX);
}

}  // namespace
