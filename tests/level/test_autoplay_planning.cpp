// The autoplayer on levels it has never seen, each made so that a player who spends before he plans
// loses it: the wood for the sawmill goes on a house, the tool shed eats the wood the sawmill needed, the
// tools go on a pile that opens nothing, a lone worker never gets help. And levels that cannot be won,
// which it loses saying which goal is blocked and by what. The levels are fixtures of their own
// (tests/level/fixtures), each played as campaign level 1 of a scratch data set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "level/achievements/achievementKinds.h"
#include "level/achievements/tAchievements.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScreen.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

using testsupport::Autoplayer;
using testsupport::AutoplayResult;

struct PlanningCase {
    const char* fixture;
    bool winnable;
    // Labels whose first clicks come in this order.
    std::vector<std::string> inOrder;
    // Labels it never clicks.
    std::vector<std::string> neverClicked;
    // What the failure of a level that cannot be won says.
    std::vector<std::string> failureSays;
};

std::ostream& operator<<(std::ostream& out, const PlanningCase& c) {
    return out << c.fixture;
}

const PlanningCase kCases[] = {
    // Ten wood: the sawmill first, or the houses after the first could never be paid.
    {"plan_sawmill_before_houses.txt", true, {"build sawmill (14,11)", "build house (7,11)"}, {}, {}},
    // The shed's tools take two wood each: the sawmill is paid before the trips use the wood up.
    {"plan_toolshed_fed_by_sawmill.txt", true, {"build sawmill (15,11)", "gather toolshed (9,11)"}, {}, {}},
    // Twenty wood and a crew of two: the house (five more hands) and the sawmill, and only then the shed
    // whose tools the rock pile takes; the shed's cost waits for the sawmill's wood.
    {"plan_house_before_the_shed.txt",
     true,
     {"build house (12,11)", "build sawmill (16,11)", "build toolshed (8,11)"},
     {},
     {}},
    // Eighteen wood meet the wood goal at the start, until the house takes ten: the sawmill is paid first.
    {"plan_wood_goal_met_at_start.txt", true, {"build sawmill (15,11)", "build house (9,11)"}, {}, {}},
    // Five tools clear one pile: the one on the way to the house.
    {"plan_dead_end_pile_first.txt",
     true,
     {"clear rock (12,11)", "build house (18,11)"},
     {"clear rock (3,11)"},
     {}},
    // One worker: the house comes first, and five more hands rebuild the sawmill and gather.
    {"plan_house_for_a_crew_of_one.txt", true, {"build house (8,11)", "build sawmill (14,11)"}, {}, {}},
    {"plan_unmet_tools_without_wood.txt",
     false,
     {},
     {},
     {"stuck", "tools 0/3", "wood: 6 short for tools at gather toolshed (10,11) for the goal tools",
      "nothing on the screen makes more"}},
    {"plan_unmet_second_house.txt",
     false,
     {},
     {},
     {"stuck", "houses 1/2", "houses: 1 more wanted, and nothing on the screen counts for it"}},
    // Levels of other shapes, to be won within their LevelTime.
    {"plan_bread_over_two_floors.txt", true, {}, {}, {}},
    {"plan_cheap_way_round.txt", true, {}, {"clear rock (9,7)"}, {}},
    {"plan_crystals_from_weed.txt", true, {}, {}, {}},
    {"plan_sheet_metal_from_scrap.txt", true, {}, {}, {}},
    {"plan_gate_behind_vine.txt", true, {}, {}, {}},
    // The receptacle that opens the gate stands behind a pile: the pile, then the receptacle, then the house.
    {"plan_receptacle_behind_pile.txt",
     true,
     {"clear wood (8,11)", "build GatePower_ (11,11)", "build house (19,11)"},
     {},
     {}},
    {"plan_stone_goal_with_shed.txt", true, {}, {}, {}},
    // The crate of tools lies behind the rock pile its tools would clear: the shed makes the pile's tools.
    {"plan_crate_behind_its_price.txt", true, {"build toolshed (8,11)", "clear rock (12,11)"}, {}, {}},
    // The crate of tools stands in the open between the wood pile and the rock pile: the wood pile opens the
    // way to it, and its tools clear the rock in front of the tool shed and the sawmill.
    {"plan_crate_between_piles.txt",
     true,
     {"clear wood (7,11)", "collect tools (10,11)", "clear rock (13,11)"},
     {},
     {}},
    // Under water one suit sends one worker out of five: the crate of suits comes before the work.
    {"plan_suits_before_the_work.txt", true, {"collect divingSuits (3,11)", "clear coral (11,11)"}, {}, {}},
    // The house stands in the dark: the lamp at the edge of the light is built first, with coral from the
    // lit piles.
    {"plan_lamp_lights_the_way.txt", true, {"build coralLamp (11,11)", "build house (18,11)"}, {}, {}},
    // The lit coral would pay for the bubble catcher or for the lamp, and the coral behind the lamp needs
    // the lamp: the lamp's coral is kept, and the catcher waits for the coral from the dark.
    {"plan_lamp_before_the_catcher.txt",
     true,
     {"build coralLamp (11,11)", "clear coral (14,11)", "build bubbleCatcher (8,11)"},
     {},
     {}},
    // Coral and scrap for two lamps of three: the lamps the goal counts are those whose light reaches the
    // house, not the one over an empty ledge below.
    {"plan_lamp_that_opens_the_way.txt",
     true,
     {"build coralLamp (8,6)", "build coralLamp (14,6)", "build house (19,6)"},
     {"build coralLamp (7,15)"},
     {}},
    // A broken pipe vents on the only ladder up to the sawmill: it is mended before the trips to the sawmill
    // climb through its steam.
    {"plan_steam_on_the_ladder.txt", true, {"build pipes (10,14)", "gather sawmill (18,11)"}, {}, {}},
    // Out by the wire, home on foot over a belt that runs away from the hut: turned round first, every
    // trip home goes at twice the pace instead of half; left as it is, the wood comes too late.
    {"plan_belt_turned_home.txt", true, {"pull lever (5,11)", "gather sawmill (22,11)"}, {}, {}},
    // The same belt crossed there and back on foot: one way is as quick as the other, so it is left.
    {"plan_belt_crossed_both_ways.txt", true, {}, {"pull lever (5,11)"}, {}},
};

class AutoplayPlanning : public ::testing::TestWithParam<PlanningCase> {
protected:
    void open(const std::string& name) {
        std::istringstream text(testsupport::readFile(testsupport::testsDir() + "/level/fixtures/" + name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            if (!line.empty()) lines.push_back(line);
        ASSERT_FALSE(lines.empty()) << name;
        testsupport::writeLevelScript(dataCopy_, 1, lines);
        ASSERT_TRUE(player_.openLevel(1));
    }
    static int firstClick(const AutoplayResult& result, const std::string& label) {
        for (size_t i = 0; i < result.clicks.size(); ++i)
            if (result.clicks[i].label == label) return int(i);
        return -1;
    }

    testsupport::TempDir dataCopy_;
    bool copied_ = (testsupport::linkBuiltData(dataCopy_), true);
    testsupport::GameHarness game_{testsupport::HarnessOptions{dataCopy_.path()}};
    Autoplayer player_{game_};
};

TEST_P(AutoplayPlanning, PlansBeforeItSpends) {
    const PlanningCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(c.fixture));
    const float levelSeconds = levelScreen::current()->levelTime->levelEndTime / 1000;
    const tAchievementRef levers = tAchievements::find(ACHIEVEMENT_CONVEYOR_LEVERS);
    ASSERT_TRUE(levers);
    const int leversBefore = levers->progress;
    const AutoplayResult result = player_.play();
    std::cout << "[ autoplay ] " << c.fixture << ": " << result.summary() << "\n";
    if (std::getenv("AUTOPLAY_CLICKS")) std::cout << result.clickLog();
    std::string clicked;
    for (const auto& click : result.clicks) clicked += " [" + click.label + "]";
    if (!c.winnable) {
        std::cout << "  " << result.failure << "\n";
        EXPECT_FALSE(result.won);
        for (const std::string& part : c.failureSays)
            EXPECT_NE(result.failure.find(part), std::string::npos) << part << " in: " << result.failure;
        return;
    }
    ASSERT_TRUE(result.won) << result.failure << "\nclicked:" << clicked;
    EXPECT_LE(result.gameSeconds, levelSeconds);
    EXPECT_TRUE(result.missedClicks.empty()) << result.missedClicks.front();
    int before = -1;
    for (const std::string& label : c.inOrder) {
        const int at = firstClick(result, label);
        EXPECT_GT(at, before) << label << " comes after what precedes it, in:" << clicked;
        before = std::max(at, before);
    }
    for (const std::string& label : c.neverClicked) EXPECT_EQ(firstClick(result, label), -1) << label;
    // Every lever pulled in play counts once for the profile's conveyor achievement, as it is pulled.
    int pulls = 0;
    for (const auto& click : result.clicks) pulls += click.label.rfind("pull lever", 0) == 0 ? 1 : 0;
    EXPECT_EQ(levelScreen::current()->buildings->conveyorLeversSwitched, pulls);
    EXPECT_EQ(levers->progress - leversBefore, pulls);
    for (const auto& entry : levelScreen::current()->resources->resources)
        EXPECT_GE(entry->amount, 0) << entry->name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AutoplayPlanning, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlanningCase>& info) {
                             std::string name = info.param.fixture;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '_');
                             return name;
                         });

// The work moves from one end of a belt to the other: the belt is turned towards the hut for the trips
// home from the sawmill, and back again for those from the tool shed once the wood is in.
class AutoplayBelt : public AutoplayPlanning {};

TEST_F(AutoplayBelt, IsTurnedRoundAgainWhenTheWorkMovesToItsOtherEnd) {
    ASSERT_NO_FATAL_FAILURE(open("plan_belt_turned_twice.txt"));
    const AutoplayResult result = player_.play();
    std::cout << "[ autoplay ] plan_belt_turned_twice.txt: " << result.summary() << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    std::vector<float> pulls;
    float lastSawmillTrip = 0;
    for (const auto& click : result.clicks) {
        if (click.label == "pull lever (5,11)") pulls.push_back(click.gameSeconds);
        if (click.label == "gather sawmill (22,11)") lastSawmillTrip = click.gameSeconds;
    }
    ASSERT_EQ(pulls.size(), 2u) << result.clickLog();
    EXPECT_LT(pulls[0], lastSawmillTrip) << "turned for the sawmill's trips";
    EXPECT_GT(pulls[1], lastSawmillTrip - 30) << "turned back once the tool shed's trips are what is left";
    EXPECT_EQ(levelScreen::current()->buildings->conveyorLeversSwitched, 2);
}

// AUTOPLAY_LEVELS=<folder>: every level script in the folder (*.txt) is a level the autoplayer has never
// seen, played as campaign level 1 of a scratch data set (or level N, when its name starts "levelN"): at full
// speed it is won within its LevelTime, and at a person's pace it prints a line of the same table as the shipped
// levels (AUTOPLAY_CLICKS=1 prints its clicks too).
TEST(AutoplayUnseenLevels, AreWonWithinTheirLevelTime) {
    const char* folder = std::getenv("AUTOPLAY_LEVELS");
    if (!folder) GTEST_SKIP() << "AUTOPLAY_LEVELS names no folder of levels";
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_FALSE(scripts.empty()) << folder;
    for (const auto& script : scripts) {
        std::istringstream text(testsupport::readFile(script.string()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            if (!line.empty()) lines.push_back(line);
        // A script named "level<N>..." plays as campaign level N, with that level's hazards and backdrop.
        int number = 1;
        const std::string stem = script.filename().string();
        if (stem.rfind("level", 0) == 0 && stem.size() > 5 && std::isdigit(static_cast<unsigned char>(stem[5])))
            number = std::max(1, std::atoi(stem.c_str() + 5));
        for (const bool paced : {false, true}) {
            testsupport::TempDir data;
            testsupport::linkBuiltData(data);
            testsupport::writeLevelScript(data, number, lines);
            testsupport::GameHarness game{testsupport::HarnessOptions{data.path()}};
            testsupport::AutoplayOptions options;
            options.playerPace = paced;
            Autoplayer player(game, options);
            ASSERT_TRUE(player.openLevel(number)) << script;
            const tLevelTime& clock = *levelScreen::current()->levelTime;
            const float goodSeconds = clock.levelGoodTime / 1000, levelSeconds = clock.levelEndTime / 1000;
            const AutoplayResult result = player.play();
            const std::string name = script.filename().string();
            if (!paced) {
                std::cout << "[ autoplay ] " << name << ": " << result.summary() << "\n";
                EXPECT_TRUE(result.won) << name << ": " << result.failure;
                if (result.won) {
                    EXPECT_LE(result.gameSeconds, levelSeconds) << name;
                }
                continue;
            }
            char row[200];
            std::snprintf(row, sizeof row,
                          "[ paced ] %s | paced %4.0f s | GoodTime %4.0f s | LevelTime %4.0f s | clicks %3zu | "
                          "decisions %3d%s",
                          name.c_str(), result.gameSeconds, goodSeconds, levelSeconds, result.clicks.size(),
                          result.decisions, result.won ? "" : " | not won");
            std::cout << row << "\n";
            if (!result.won) std::cout << "  " << result.failure << "\n";
            if (std::getenv("AUTOPLAY_CLICKS")) std::cout << result.clickLog();
        }
    }
}

}  // namespace
