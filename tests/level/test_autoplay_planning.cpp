// The autoplayer on levels it has never seen, each made so that a player who spends before he plans
// loses it: the wood for the sawmill goes on a house, the tool shed eats the wood the sawmill needed, the
// tools go on a pile that opens nothing, a lone worker never gets help. And levels that cannot be won,
// which it loses saying which goal is blocked and by what. The levels are fixtures of their own
// (tests/level/fixtures), each played as campaign level 1 of a scratch data set.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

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
     {"stuck", "tools 0/3", "wood: 6 short", "nothing on the screen makes more"}},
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
    {"plan_stone_goal_with_shed.txt", true, {}, {}, {}},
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
    const AutoplayResult result = player_.play();
    std::cout << "[ autoplay ] " << c.fixture << ": " << result.summary() << "\n";
    std::string clicked;
    for (const auto& click : result.clicks) clicked += " [" + click.label + "]";
    if (!c.winnable) {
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

}  // namespace
