// The achievements and totems of a profile: what a finished level and the counts while playing add, what
// is reported once, the totems of the challenges, and the progress kept in and read back from the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "level/achievements/achievementKinds.h"
#include "level/achievements/tAchievements.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/obstacles/obstacleKinds.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tResources.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "shell/globals.h"
#include "shell/tUsers.h"
#include "shell/tss.h"
#include "support/scratch_data.h"

namespace {

// Becomes a building in the level's list: built true gives it BUILDINGSTATE_BUILT, false
// BUILDINGSTATE_REBUILDING, a ruin that must add nothing to a count.
struct Standing {
    int type;
    bool built;
};
// One entry of the level's resources. A row may list the same kind more than once, or an amount
// below zero, and both reach the level just as written.
struct Stock {
    int kind;
    int amount;
};
// Becomes an obstacle that is either OBSTACLE_CLEARED or OBSTACLE_PRESENT; a pile still present
// must not be counted.
struct Cleared {
    int type;
    bool cleared;
};
// An achievement id with its count, used both to fill the profile before the level and to name the
// count expected after it.
struct Counted {
    int id;
    int progress;
};

// One row: the profile before, the finished level, and what the level's end reaches.
struct CountCase {
    // Also becomes the test's name in gtest, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<Counted> countersBefore{};
    // Ids whose flag is already 1 in the profile, so reaching their target again must not report
    // them.
    std::vector<int> reachedBefore{};
    // Indices into BonusScores, counted from 1.
    std::vector<int> bonusesWon{};
    // When true, each level from 1 to CAMPAIGN_LEVELS gets a score; the bonus levels are set apart
    // from it, through bonusesWon.
    bool campaignWon = false;
    std::vector<int> challengesWon{};
    std::vector<Standing> buildings{};
    std::vector<Stock> stock{};
    std::vector<Cleared> obstacles{};
    // How often houseRebuilt() is called between init() and the check at the level's end, on top
    // of the houses listed in buildings.
    int housesRebuiltWhilePlaying = 0;
    // Expected
    std::vector<int> reached{};
    // The totems that must stand at TOTEM_EARNED afterwards, in rising order. An empty list is
    // checked too, so a row that leaves it out demands that no totem is earned.
    std::vector<int> totems{};
    // Only the ids listed here are compared; a row that leaves this empty says nothing about the
    // counts.
    std::vector<Counted> countersAfter{};
};

// Fields left out keep their empty defaults. The house row shows both ways of counting at once: 14
// from the profile, 3 while playing and 3 standing at the end make 20. Balloons add up over
// separate entries, 20 + 6 + 4 = 30, and a stock of -5 leaves bread at 8. Each reached list must
// follow the order of the achievement list, not the order of the row's own counters, because the
// two are compared element by element.
const std::vector<CountCase> kCounts = {
    {.name = "ThreeHousesRebuiltInTheLevelCountSix",
     .countersBefore = {{ACHIEVEMENT_HOUSES, 14}},
     .buildings = {{BUILDING_HOUSE, true}, {BUILDING_HOUSE, true}, {BUILDING_HOUSE, true}},
     .housesRebuiltWhilePlaying = 3,
     .reached = {ACHIEVEMENT_HOUSES},
     .countersAfter = {{ACHIEVEMENT_HOUSES, 20}}},
    {.name = "TwelveBreadReachTheBreadWithAllTwelveCounted",
     .stock = {{RESOURCE_BREAD, 12}},
     .reached = {ACHIEVEMENT_BREAD},
     .countersAfter = {{ACHIEVEMENT_BREAD, 12}}},
    {.name = "StockOfOneKindIsSummedOverItsEntries",
     .countersBefore = {{ACHIEVEMENT_BALLOONS, 20}},
     .stock = {{RESOURCE_BALLOONS, 6}, {RESOURCE_BREAD, 3}, {RESOURCE_BALLOONS, 4}},
     .reached = {ACHIEVEMENT_BALLOONS},
     .countersAfter = {{ACHIEVEMENT_BALLOONS, 30}, {ACHIEVEMENT_BREAD, 3}}},
    {.name = "AStockBelowZeroTakesNothingAway",
     .countersBefore = {{ACHIEVEMENT_BREAD, 8}},
     .stock = {{RESOURCE_BREAD, -5}},
     .countersAfter = {{ACHIEVEMENT_BREAD, 8}}},
    {.name = "RuinsAndUnclearedPilesDoNotCount",
     .countersBefore = {{ACHIEVEMENT_SCRAP_METAL, 8}},
     .buildings = {{BUILDING_UMBRELLA, true},
                   {BUILDING_UMBRELLA, false},
                   {BUILDING_UMBRELLA, true},
                   {BUILDING_UMBRELLA, true}},
     .obstacles = {{OBSTACLE_SCRAPMETAL, true}, {OBSTACLE_SCRAPMETAL, false}, {OBSTACLE_CORAL, true}},
     .countersAfter = {{ACHIEVEMENT_UMBRELLAS, 3}, {ACHIEVEMENT_SCRAP_METAL, 9}, {ACHIEVEMENT_CORAL, 1}}},
    {.name = "EachKindOfStandingBuildingAndClearedPile",
     .countersBefore = {{ACHIEVEMENT_PIPES, 9},
                        {ACHIEVEMENT_LAMPS, 9},
                        {ACHIEVEMENT_GATES, 4},
                        {ACHIEVEMENT_BRIDGES, 3},
                        {ACHIEVEMENT_CRYSTALS, 7},
                        {ACHIEVEMENT_CORAL, 9}},
     .buildings =
         {{BUILDING_PIPES, true}, {BUILDING_CORALLAMP, true}, {BUILDING_GATE, true}, {BUILDING_BRIDGE, true}},
     .obstacles = {{OBSTACLE_CRYSTAL, true}, {OBSTACLE_CORAL, true}},
     .reached = {ACHIEVEMENT_PIPES, ACHIEVEMENT_CORAL, ACHIEVEMENT_LAMPS, ACHIEVEMENT_CRYSTALS, ACHIEVEMENT_GATES,
                 ACHIEVEMENT_BRIDGES}},
    {.name = "EachStockKind",
     .countersBefore = {{ACHIEVEMENT_VAPOUR, 5}, {ACHIEVEMENT_SPACE_SUITS, 29}},
     .stock = {{RESOURCE_VAPOUR, 5}, {RESOURCE_SPACESUITS, 1}},
     .reached = {ACHIEVEMENT_VAPOUR, ACHIEVEMENT_SPACE_SUITS}},
    {.name = "AWonBonusLevelIsReachedWhenItsPanelGoesOn",
     .bonusesWon = {1, 3},
     .reached = {ACHIEVEMENT_AIRSHIP, ACHIEVEMENT_UNDERWATER_BONUS}},
    {.name = "TheWholeCampaignWithEveryBonusLevel",
     .reachedBefore = {ACHIEVEMENT_AIRSHIP, ACHIEVEMENT_SIGNAL, ACHIEVEMENT_UNDERWATER_BONUS},
     .bonusesWon = {1, 2, 3, 4, 5},
     .campaignWon = true,
     .reached = {ACHIEVEMENT_UNDERGROUND_BONUS, ACHIEVEMENT_FINAL_BONUS, ACHIEVEMENT_CAMPAIGN}},
    {.name = "TheCampaignWithoutTheLastBonusIsNotComplete",
     .bonusesWon = {1, 2, 3, 4},
     .campaignWon = true,
     .reached = {ACHIEVEMENT_AIRSHIP, ACHIEVEMENT_SIGNAL, ACHIEVEMENT_UNDERWATER_BONUS,
                 ACHIEVEMENT_UNDERGROUND_BONUS}},
    {.name = "EveryChallengeGivesTheirAchievementAndEveryTotem",
     .challengesWon = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
     .reached = {ACHIEVEMENT_ALL_CHALLENGES},
     .totems = {1, 2, 3, 4, 5}},
    {.name = "ChallengesOneToThreeEarnTheFirstTotem", .challengesWon = {1, 2, 3}, .totems = {1}},
    {.name = "ChallengesOneTwoAndFourEarnNothing", .challengesWon = {1, 2, 4}},
    {.name = "AReachedAchievementIsNotReportedOrCountedAgain",
     .countersBefore = {{ACHIEVEMENT_BREAD, 12}},
     .reachedBefore = {ACHIEVEMENT_BREAD},
     .stock = {{RESOURCE_BREAD, 20}},
     .countersAfter = {{ACHIEVEMENT_BREAD, 12}}},
    {.name = "TheLiveOnlyCountsIgnoreTheLevelsEnd",
     .countersBefore = {{ACHIEVEMENT_ASTEROIDS, 4}, {ACHIEVEMENT_CONVEYOR_LEVERS, 9}},
     .buildings = {{BUILDING_SHIELD, true}, {BUILDING_LEVER, true}},
     .countersAfter = {{ACHIEVEMENT_ASTEROIDS, 4}, {ACHIEVEMENT_CONVEYOR_LEVERS, 9}}},
    {.name = "AnIdWithoutAnAchievementNeverCountsWhateverTheProfileHolds",
     .countersBefore = {{3, 5000}, {28, 5000}}},
};

// The level holds just the three lists that the rows fill. The other parts of tLevel stay as its
// constructor leaves them, so a check that reads more of the level needs more set up here.
class AchievementCounting : public testsupport::ScratchDataTest, public ::testing::WithParamInterface<CountCase> {
protected:
    tLevel level;

    // The base sets up first, then a fresh profile becomes both the current user and the one entry
    // of the user list. That keeps counts and flags of an earlier test out of this one, although
    // tUsers holds them in static members.
    void SetUp() override {
        ScratchDataTest::SetUp();
        tUsers::currentUser = std::make_shared<tUser>();
        tUsers::userList = {tUsers::currentUser};
        tUsers::currentUserIndex = 1;
        level.buildings = std::make_shared<tBuildings>();
        level.resources = std::make_shared<tResources>();
        level.obstacles = std::make_shared<tObstacles>();
    }
    // The level is a member and would outlive TearDown(), so its parts are released here, before
    // the base takes down its own setup.
    void TearDown() override {
        level.buildings.reset();
        level.resources.reset();
        level.obstacles.reset();
        ScratchDataTest::TearDown();
    }
    // Gives the very object that tAchievements writes to, so a test sees its changes without
    // reading the profile again. It needs the user made in SetUp().
    tUser& user() { return *tUsers::currentUser; }
};

// Collects the ids still waiting to be celebrated, in the order of the achievement list. An id
// stays in the result until clearJustAchieved() runs or the list is made anew, so later calls in a
// test also return what was reached earlier.
std::vector<int> justReached() {
    std::vector<int> ids;
    for (const tAchievementRef& a : tAchievements::achievementList)
        if (a->justAchieved == 1) ids.push_back(a->id);
    return ids;
}

// Runs one row in a fixed order: fill the profile, fill the level, build the achievement list,
// play the live events, then finish the level and compare.
TEST_P(AchievementCounting, TheLevelsEndReachesWhatItsCountsComplete) {
    const CountCase& c = GetParam();
    for (const Counted& counted : c.countersBefore)
        user().achievementCounter[size_t(counted.id)] = counted.progress;
    for (int id : c.reachedBefore) user().achievements[size_t(id)] = 1;
    // A score in its slot is what marks a level as won. The amounts differ between bonus, campaign
    // and challenge levels but no expectation depends on them.
    for (int bonus : c.bonusesWon) user().BonusScores[size_t(bonus)] = 400;
    if (c.campaignWon)
        for (int i = 1; i <= CAMPAIGN_LEVELS; ++i) user().levelScores[size_t(i)] = 900;
    for (int challenge : c.challengesWon) user().challengeLevelScores[size_t(challenge)] = 300;
    for (const Standing& s : c.buildings) {
        auto building = std::make_shared<tBuilding>();
        building->buildingType = s.type;
        // A ruin is given the rebuilding state rather than left out, so that the count has to look
        // at the state and not just at the type.
        building->state = s.built ? BUILDINGSTATE_BUILT : BUILDINGSTATE_REBUILDING;
        level.buildings->buildings.push_back(building);
    }
    for (const Stock& s : c.stock) {
        auto entry = std::make_shared<tResource>();
        entry->resourceType = s.kind;
        entry->amount = s.amount;
        // Pushed straight into the list, so two entries of one kind stay apart and an amount below
        // zero stays below zero.
        level.resources->resources.push_back(entry);
    }
    for (const Cleared& o : c.obstacles) {
        auto obstacle = std::make_shared<tObstacle>();
        obstacle->obstacleType = o.type;
        obstacle->state = o.cleared ? OBSTACLE_CLEARED : OBSTACLE_PRESENT;
        level.obstacles->obstacles.push_back(obstacle);
    }
    // Comes after the profile is filled, so the list starts from the row's counts and flags, and
    // before the live events, which add to that list.
    tAchievements::init();
    // In the house row these calls take the count from 14 to 17 before the level's end adds the
    // three standing houses.
    for (int i = 0; i < c.housesRebuiltWhilePlaying; ++i) tAchievements::houseRebuilt();

    const int reported = tAchievements::checkAgainstCompletedLevel(&level);

    // Compares order as well as content, and an empty expected list demands that nothing new was
    // reached.
    EXPECT_EQ(justReached(), c.reached);
    std::vector<int> totems;
    // Totems are numbered from 1, so slot 0 is not looked at.
    for (int t = 1; t <= TOTEMS; ++t)
        if (user().totem[size_t(t)] == TOTEM_EARNED) totems.push_back(t);
    EXPECT_EQ(totems, c.totems);
    // One new achievement or one new totem is enough for a 1. Challenges 1, 2 and 3 reach no
    // achievement but earn a totem and so expect 1, while 1, 2 and 4 expect 0.
    EXPECT_EQ(reported, c.reached.empty() && c.totems.empty() ? 0 : 1);
    for (const Counted& counted : c.countersAfter) {
        // The count is kept twice, in the profile and in the achievement list. Both are compared,
        // as one that lags behind would show or save a wrong number.
        EXPECT_EQ(user().achievementCounter[size_t(counted.id)], counted.progress) << "id " << counted.id;
        EXPECT_EQ(tAchievements::find(counted.id)->progress, counted.progress) << "id " << counted.id;
    }
    for (int id : c.reached) EXPECT_EQ(user().achievements[size_t(id)], 1) << "id " << id;
    // Reported until celebrated, then never again.
    EXPECT_EQ(tAchievements::checkForAchievements(), c.reached.empty() ? 0 : 1);
    // Drops the waiting celebrations, after which the same profile must report nothing although
    // its counts are still complete.
    tAchievements::clearJustAchieved();
    EXPECT_EQ(tAchievements::checkForAchievements(), 0);
}

// Takes each test's name from its row, so a failure names the case instead of an index.
INSTANTIATE_TEST_SUITE_P(Table, AchievementCounting, ::testing::ValuesIn(kCounts),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.name; });

// A suite of its own for tests that want the same profile and level but no table row. GetParam()
// must not be called in them, since they have no parameter.
class Achievements : public AchievementCounting {};

TEST_F(Achievements, EachLiveCountAddsOneToItsOwnAchievementAndReachesItOnTheEvent) {
    tAchievements::init();
    // Four are one short of the target, so the next event must be the one that reaches it, at once
    // and without a level's end.
    for (int i = 0; i < 4; ++i) tAchievements::asteroidDestroyed();
    EXPECT_EQ(tAchievements::checkForAchievements(), 0);
    tAchievements::asteroidDestroyed();
    EXPECT_EQ(justReached(), std::vector<int>{ACHIEVEMENT_ASTEROIDS});
    EXPECT_EQ(user().achievements[ACHIEVEMENT_ASTEROIDS], 1);

    // Goes two past the target of ten to show that a live count is not stopped by being reached.
    for (int i = 0; i < 12; ++i) tAchievements::conveyorLeverSwitched();
    EXPECT_EQ(user().achievementCounter[ACHIEVEMENT_CONVEYOR_LEVERS], 12) << "counts go on past the target";
    tAchievements::houseRebuilt();
    EXPECT_EQ(user().achievementCounter[ACHIEVEMENT_HOUSES], 1);
    // The asteroids are still listed beside the levers because nothing has cleared them in
    // between.
    EXPECT_EQ(justReached(), (std::vector<int>{ACHIEVEMENT_ASTEROIDS, ACHIEVEMENT_CONVEYOR_LEVERS}));

    // A copy by value, not a reference; a reference would change along with the profile and the
    // comparisons below would always hold.
    const tUser before = user();
    // None of these ids names an achievement, so each must be turned away without touching the
    // profile. The negative one matters most, as a cast to size_t would make it a huge index.
    for (int id : {0, -1, 30, 99, 3, 7}) tAchievements::incrementAchievement(id, 1);
    EXPECT_EQ(user().achievementCounter, before.achievementCounter);
    EXPECT_EQ(user().achievements, before.achievements);
}

// No tAchievements event is called here: the scenery and the buildings must pass each count on
// themselves. Five and ten are the exact targets, so a single count not passed on leaves its
// achievement unreached.
TEST_F(Achievements, TheLevelsOwnCountsOfZappedAsteroidsAndPulledLeversReachThem) {
    tAchievements::init();
    tScenery scenery;
    for (int i = 0; i < 5; ++i) scenery.countAsteroidDestroyed();
    tBuildings buildings;
    for (int i = 0; i < 10; ++i) buildings.conveyorLeverSwitched();
    // Their own tallies must rise too, beside the ones in the profile.
    EXPECT_EQ(scenery.asteroidsDestroyed, 5);
    EXPECT_EQ(buildings.conveyorLeversSwitched, 10);
    EXPECT_EQ(justReached(), (std::vector<int>{ACHIEVEMENT_ASTEROIDS, ACHIEVEMENT_CONVEYOR_LEVERS}));
}

TEST_F(Achievements, ALastChallengeRecordedCompletesThemAllWithoutANextButton) {
    // Leaves challenge 15 as the single one without a score.
    for (int i = 1; i <= 14; ++i) user().challengeLevelScores[size_t(i)] = 100;
    tAchievements::init();
    // Looks at the scores again and finds one missing; the achievement has to wait for the call
    // after the last score is set.
    tAchievements::challengeResultRecorded();
    EXPECT_EQ(user().achievements[ACHIEVEMENT_ALL_CHALLENGES], 0);
    user().challengeLevelScores[15] = 100;
    tAchievements::challengeResultRecorded();
    EXPECT_EQ(user().achievements[ACHIEVEMENT_ALL_CHALLENGES], 1);
    EXPECT_EQ(justReached(), std::vector<int>{ACHIEVEMENT_ALL_CHALLENGES});
    EXPECT_EQ(user().totem[5], TOTEM_NOT_EARNED) << "totems are earned by the flow's check";
    // This call does two things: it reports the waiting achievement and earns the totem that the
    // recording left alone.
    EXPECT_EQ(tAchievements::checkForAchievements(), 1);
    EXPECT_EQ(user().totem[5], TOTEM_EARNED);
    tAchievements::clearJustAchieved();
    EXPECT_EQ(tAchievements::checkForAchievements(), 0) << "an earned totem is reported once";
}

TEST_F(Achievements, EveryAchievementHasItsTextsAndAFlagOnTheBoard) {
    // The texts are read before init(), so that the names and descriptions checked below can be
    // filled from them.
    platform::SetBaseDir(testsupport::dataDir());
    tss::readInText();
    tAchievements::init();
    // The list has an entry for each id, including ids that have no achievement, which is why the
    // loop below has to tell the two apart.
    ASSERT_EQ(tAchievements::achievementList.size(), size_t(ACHIEVEMENT_IDS));
    int withKey = 0;
    for (const tAchievementRef& a : tAchievements::achievementList) {
        SCOPED_TRACE(a->id);
        // An id without a kind gets a filler entry, placed left of the board at -200. Its target
        // of 1000 is not what keeps it unreached: the table gives ids 3 and 28 a count of 5000 and
        // still expects nothing.
        if (!findAchievementKind(a->id)) {
            EXPECT_EQ(a->flagX, -200);
            EXPECT_EQ(a->target, 1000);
            continue;
        }
        ++withKey;
        // The flag must lie strictly between 0 and 1024 across.
        EXPECT_GT(a->flagX, 0);
        EXPECT_LT(a->flagX, 1024);
        EXPECT_FALSE(a->name.empty());
        EXPECT_FALSE(a->description.empty());
    }
    // Pins the number of achievements, so adding or removing a kind means changing this number as
    // well.
    EXPECT_EQ(withKey, 22);
}

// Progress made while playing reaches the file at the next save and comes back with the profile.
class AchievementsOnDisk : public testsupport::ScratchDataTest {};

// Follows one profile through play, save, a simulated restart and reading back.
// tAchievements::init() is not called, because tUsers::init() has to build the list.
TEST_F(AchievementsOnDisk, ProgressAndTotemsAreSavedAndReadBackWithTheProfile) {
    tUsers::init();
    ASSERT_EQ(tAchievements::achievementList.size(), size_t(ACHIEVEMENT_IDS)) << "the first profile is announced";
    for (int i = 0; i < 5; ++i) tAchievements::asteroidDestroyed();
    tAchievements::conveyorLeverSwitched();
    // Challenges 4 to 6 together earn the second totem, as 1 to 3 earn the first.
    for (int c = 4; c <= 6; ++c) tUsers::currentUser->challengeLevelScores[size_t(c)] = 250;
    // Must run before the save: this check is what turns the three scores into an earned totem.
    EXPECT_EQ(tAchievements::checkForAchievements(), 1);
    ASSERT_TRUE(tUsers::currentUser->saveUser());

    const std::string text = testsupport::readFile(g.settingsFolder + "User0.txt");
    // The line ends on both sides make the search match whole lines, and the two must follow each
    // other directly. The format counts to the character: no space after the comma here, but one
    // in the totem line.
    EXPECT_NE(text.find("\r\nachievementState(22,1)\r\nachievementCounter(22,5)\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\ntotem(2, 1)\r\n"), std::string::npos);

    // Forgets what is in memory, as a restart would. The settings folder is set again before
    // init(), so that the saved file is the one read back.
    resetProgramState();
    g.settingsFolder = dir.path() + "/settings/";
    tUsers::init();
    const tAchievementRef asteroids = tAchievements::find(ACHIEVEMENT_ASTEROIDS);
    ASSERT_TRUE(asteroids);
    EXPECT_EQ(asteroids->achieved, 1);
    EXPECT_EQ(asteroids->progress, 5);
    EXPECT_EQ(asteroids->justAchieved, 0) << "a celebration is not kept over a restart";
    EXPECT_EQ(tAchievements::find(ACHIEVEMENT_CONVEYOR_LEVERS)->progress, 1);
    EXPECT_EQ(tUsers::currentUser->totem[2], TOTEM_EARNED) << "an earned totem is still shown once";
}

// The asteroids are counted for the second profile, which becomes the current one when it is made.
// Moving back must show the first profile's own 0, not the 5 just counted.
TEST_F(AchievementsOnDisk, AnotherProfileBringsItsOwnProgressAndDropsTheUncelebrated) {
    tUsers::init();
    tUsers::makeNewUserFromName("Second");
    for (int i = 0; i < 5; ++i) tAchievements::asteroidDestroyed();
    EXPECT_EQ(tAchievements::checkForAchievements(), 1);
    tUsers::moveToPrev();
    EXPECT_EQ(tAchievements::find(ACHIEVEMENT_ASTEROIDS)->progress, 0);
    // The second profile's waiting celebration must not be shown to the first one.
    EXPECT_EQ(tAchievements::checkForAchievements(), 0);
    tUsers::moveToNext();
    // The achievement itself survives the switch, while its celebration does not.
    EXPECT_EQ(tAchievements::find(ACHIEVEMENT_ASTEROIDS)->achieved, 1);
    EXPECT_EQ(tAchievements::checkForAchievements(), 0) << "the switch dropped its celebration";
}

}  // namespace
