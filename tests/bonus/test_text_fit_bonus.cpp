// Every text of the bonus levels and the challenges fits what it is written on, with a margin, lies under
// nothing and runs into no other text: each bonus level's opening scene and its play with the skip button
// shown, a challenge's intro card and its play. GAME_TEST_FRAMES=<folder> keeps the measured frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "level/conversation/tConversation.h"
#include "level/levelScreen.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"
#include "support/text_fit.h"

namespace {

using testsupport::GameHarness;

std::string measure(GameHarness& game, const std::string& name) {
    textfit::record();
    game.runFrames(1);
    const textfit::Frame frame = textfit::take();
    if (const char* folder = std::getenv("GAME_TEST_FRAMES"))
        platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768), std::string(folder) + "/" + name + ".png");
    std::string faults;
    for (const std::string& fault : textfit::check(frame)) faults += "\n  " + fault;
    return faults;
}

class BonusTextFit : public ::testing::TestWithParam<int> {};

TEST_P(BonusTextFit, TheOpeningSceneAndThePlay) {
    GameHarness game{testsupport::drawnWhenKept()};
    tUsers::currentUser->name = std::string(15, 'W');
    testsupport::Autoplayer player(game, {.drawFrames = testsupport::framesKept()});
    const int bonus = GetParam();
    ASSERT_TRUE(player.openBonusLevel(bonus, 15 * bonus));
    game.runFrames(120);  // the first lines of the scene are spoken
    const std::string name = "bonus_" + std::to_string(bonus);
    EXPECT_EQ(measure(game, name + "_scene"), "") << "bonus level " << bonus << ", its opening scene";
    ASSERT_TRUE(player.passConversation());
    game.runFrames(120);  // the skip button and the machine's displays have come in
    EXPECT_EQ(measure(game, name + "_play"), "") << "bonus level " << bonus << " in play";
}

INSTANTIATE_TEST_SUITE_P(EachBonusLevel, BonusTextFit, ::testing::Values(1, 2, 3, 4, 5));

TEST(ChallengeTextFit, TheIntroCardAndThePlay) {
    GameHarness game{testsupport::drawnWhenKept()};
    testsupport::Autoplayer player(game, {.drawFrames = testsupport::framesKept()});
    for (int challenge : {1, 15}) {
        ASSERT_TRUE(player.openChallenge(challenge));
        game.runFrames(120);  // the card has slid in
        const std::string name = "challenge_" + std::to_string(challenge);
        EXPECT_EQ(measure(game, name + "_card"), "") << "challenge " << challenge << ", its card";
        ASSERT_TRUE(player.passConversation());
        game.runFrames(120);
        EXPECT_EQ(measure(game, name + "_play"), "") << "challenge " << challenge << " in play";
    }
}

}  // namespace
