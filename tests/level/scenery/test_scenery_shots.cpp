// One level of every scenery style opened in the headless game and looked at: its backdrop is drawn
// from real pictures (none is the placeholder) and the frame is neither blank nor flat.
// LEVEL_SHOTS=<folder> keeps the frames (style<N>.png, conversation.png) to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "level/conversation/tConversation.h"
#include "level/levelScreen.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

struct StyleShot {
    const char* name;
    int style;
    int levelNumber;  // where the style's levels are, for the placement by number
};

const std::vector<StyleShot> kShots = {
    {"Forest", 1, 1}, {"SecondForest", 2, 16}, {"Waterfall", 3, 20}, {"Temple", 4, 22},    {"TempleBottom", 5, 27},
    {"Sea", 6, 33},   {"Caves", 7, 50},        {"Space", 8, 64},     {"Airship", 99, 100},
};

std::vector<std::string> smallVillage(int style) {
    std::vector<std::string> lines = {"LevelStyle(" + std::to_string(style) + ")", "StartingPeople(2)",
                                      "LevelTime(240)"};
    for (int x = 3; x <= 22; ++x) lines.push_back("create_platform(" + std::to_string(x) + ",14)");
    for (int x = 9; x <= 15; ++x) lines.push_back("create_platform(" + std::to_string(x) + ",10)");
    for (int y = 11; y <= 13; ++y) lines.push_back("create_ladder(12," + std::to_string(y) + ")");
    lines.insert(lines.end(), {"building_chiefhut(5,13)", "building_house(18,13)", "target_houses(1)"});
    return lines;
}

platform::Pixmap grab(testsupport::GameHarness& game, const std::string& name) {
    platform::testing::DrawFrames(true);
    game.runFrames(1);
    platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    if (const char* folder = std::getenv("LEVEL_SHOTS"))
        platform::SavePixmapPNG(shot, std::string(folder) + "/" + name + ".png");
    return shot;
}

// Distinct colours on a coarse grid.
size_t coloursOf(const platform::Pixmap& shot) {
    return testsupport::distinctColours(shot, 8);
}

class StyleScreenshot : public ::testing::TestWithParam<StyleShot> {
protected:
    testsupport::TempDir dataCopy_;
    bool copied_ = (testsupport::linkBuiltData(dataCopy_), true);
    testsupport::GameHarness game_{testsupport::HarnessOptions{dataCopy_.path()}};
};

TEST_P(StyleScreenshot, ShowsItsBackdropFromRealPictures) {
    const StyleShot& c = GetParam();
    testsupport::writeLevelScript(dataCopy_, c.levelNumber, smallVillage(c.style));
    testsupport::Autoplayer player(game_, {.drawFrames = true});
    ASSERT_TRUE(player.openLevel(c.levelNumber));
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level && level->scenery);
    ASSERT_FALSE(level->scenery->background.empty());
    for (const auto& object : level->scenery->background)
        EXPECT_NE(object->img, g.imgNoImage) << object->key << " is the placeholder";
    game_.runFrames(60);
    const platform::Pixmap shot = grab(game_, "style" + std::to_string(c.style));
    EXPECT_GT(coloursOf(shot), 200u);
    // Open air between the floors shows the backdrop, not the black of an empty screen.
    EXPECT_NE(shot.at(700, 250) & 0xFFFFFFu, 0u);
    for (const std::string& line : game_.logLines()) EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleScreenshot, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<StyleShot>& info) { return info.param.name; });

TEST(ConversationScreenshot, TheFirstLevelOpensWithItsSpeakersAndBubble) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game, {.drawFrames = true});
    ASSERT_TRUE(player.openLevel(1));
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level && level->Conversation);
    game.runFrames(90);  // the pause, then both walk in
    ASSERT_EQ(level->Conversation->characters.size(), 2u);
    ASSERT_NE(level->Conversation->currentStep(), nullptr);
    EXPECT_FALSE(level->Conversation->currentStep()->text.empty());
    for (const auto& who : level->Conversation->characters) EXPECT_NE(who->img, g.imgNoImage) << who->name;
    const platform::Pixmap shot = grab(game, "conversation");
    // The bubble's cream face behind the text.
    const uint32_t bubble = shot.at(300, 520);
    EXPECT_GT(platform::redOf(bubble), 220);
    EXPECT_GT(platform::greenOf(bubble), 210);
    for (const std::string& line : game.logLines()) EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
}

}  // namespace
