// How each bonus level opens when the world map's tune is playing: the tune it keeps, stops or replaces,
// and the opening scene that tells its rule in lines of the text table.
#include <gtest/gtest.h>

#include <string>

#include "bonus/bonusKinds.h"
#include "level/conversation/conversationSteps.h"
#include "level/conversation/tAction.h"
#include "level/conversation/tConversation.h"
#include "level/tLevel.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/soundLib.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"

namespace {

struct OpeningCase {
    const char* name;
    int bonus;
    const char* tuneAfterStart;  // "" when the level starts in silence
};

class BonusOpening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(BonusOpening, SetsItsTuneAndTellsItsRuleInAScene) {
    const OpeningCase& c = GetParam();
    testsupport::GameHarness game;
    soundLib::playMusic("overworld", 0, 0);
    ASSERT_EQ(soundLib::currentTuneId, "overworld");
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(c.bonus, 0));
    EXPECT_EQ(soundLib::currentTuneId, c.tuneAfterStart);

    const tBonusKind* kind = findBonusKind(c.bonus);
    ASSERT_TRUE(kind);
    std::shared_ptr<tLevel> level = liveScreen<tLevel>(kind->runState);
    ASSERT_TRUE(level && level->Conversation);
    EXPECT_NE(level->conversationState(), CONVERSATION_OVER) << "the level opens with its scene";
    int spoken = 0;
    for (const tActionRef& step : level->Conversation->actions) {
        if (step->actionType != ACTION_SPEAK) continue;
        ++spoken;
        // A line of the text table, not a key shown raw.
        EXPECT_FALSE(step->text.empty());
        EXPECT_EQ(step->text.find('['), std::string::npos) << step->text;
    }
    EXPECT_GE(spoken, 2);
    ASSERT_TRUE(player.passConversation());
}

const OpeningCase kOpenings[] = {
    {"Tunes", BONUS_SIGNALLER, ""},
    {"Pairs", BONUS_FISH, "overworld"},
    {"Binary", BONUS_BINARY_CALCULATOR, ""},
    {"Final", BONUS_FINAL, "FinalLevel"},
};

INSTANTIATE_TEST_SUITE_P(Table, BonusOpening, ::testing::ValuesIn(kOpenings),
                         [](const ::testing::TestParamInfo<OpeningCase>& info) { return info.param.name; });

}  // namespace
