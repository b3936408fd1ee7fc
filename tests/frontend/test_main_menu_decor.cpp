// The main menu's decorations: the flower keeps its petals cycling, the logo unrolls to its width, and they
// lie behind the boards; the greeting of a new player and of one who has played.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/mainMenu/tMainMenu.h"
#include "frontend/mainMenu/tMainMenu_Logo.h"
#include "frontend/mainMenu/tMainMenu_Zevo.h"
#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tImages.h"
#include "shell/tUsers.h"
#include "shell/tss.h"
#include "support/game_harness.h"
#include "support/text_fit.h"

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

namespace {

// The names of the images drawn in one frame, in drawing order.
std::vector<std::string> drawnImages(testsupport::GameHarness& game) {
    textfit::record();
    game.runFrames(1);
    const textfit::Frame frame = textfit::take();
    std::vector<std::string> names;
    for (const platform::DrawnItem& item : frame.items)
        for (const auto& entry : tImages::imageList)
            if (item.image && entry->img == item.image) names.push_back(entry->id);
    return names;
}

size_t firstOf(const std::vector<std::string>& names, const std::string& name) {
    return size_t(std::find(names.begin(), names.end(), name) - names.begin());
}

std::vector<std::string> drawnTexts(testsupport::GameHarness& game) {
    textfit::record();
    game.runFrames(1);
    std::vector<std::string> texts;
    for (const tDrawnText& text : textfit::take().texts) texts.push_back(text.text);
    return texts;
}

// The logo, the character's hill and his petals lie behind every board, so that none hides a title, a name
// or a button.
TEST(MainMenuDecor, TheLogoAndTheCharacterLieBehindEveryBoard) {
    testsupport::GameHarness game;
    tUsers::currentUser->name = "Ada";
    g.gameState = STATE_MAIN_MENU_INIT;
    game.runFrames(60);
    auto menu = liveScreen<tMainMenu>(STATE_MAIN_MENU_RUN);
    ASSERT_TRUE(menu);
    for (tMainMenuBoard* board :
         {static_cast<tMainMenuBoard*>(menu->menuBoard.get()), static_cast<tMainMenuBoard*>(menu->userBoard.get()),
          static_cast<tMainMenuBoard*>(menu->optionsBoard.get())}) {
        for (tMainMenuBoard* other : {static_cast<tMainMenuBoard*>(menu->menuBoard.get()),
                                      static_cast<tMainMenuBoard*>(menu->userBoard.get()),
                                      static_cast<tMainMenuBoard*>(menu->optionsBoard.get())})
            other->state = BOARD_HIDDEN;
        board->enter();
        game.runFrames(50);
        const std::vector<std::string> names = drawnImages(game);
        const size_t boardAt = std::min({firstOf(names, "mm.menuBoard"), firstOf(names, "mm.menuBoard.users"),
                                         firstOf(names, "mm.menuBoard.options")});
        ASSERT_LT(boardAt, names.size());
        for (const char* decoration : {"mm.logo", "mm.logo.roll", "mm.zevo", "mm.zevo.petal"}) {
            ASSERT_LT(firstOf(names, decoration), names.size()) << decoration;
            EXPECT_LT(firstOf(names, decoration), boardAt) << decoration << " over " << names[boardAt];
        }
    }
}

TEST(MainMenuDecor, ANewPlayerIsWelcomedAndOneWhoHasPlayedIsWelcomedBack) {
    testsupport::GameHarness game;
    tUsers::currentUser->name = "Ada";
    g.gameState = STATE_MAIN_MENU_INIT;
    game.runFrames(60);
    auto has = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    std::vector<std::string> texts = drawnTexts(game);
    EXPECT_TRUE(has(texts, tss::gettxt("[mm_Welcome]")));
    EXPECT_FALSE(has(texts, tss::gettxt("[mm_WelcomeBack]")));
    tUsers::currentUser->levelScores[1] = 700;
    texts = drawnTexts(game);
    EXPECT_TRUE(has(texts, tss::gettxt("[mm_WelcomeBack]")));
    EXPECT_NE(tss::gettxt("[mm_Welcome]"), tss::gettxt("[mm_WelcomeBack]"));
}

}  // namespace
