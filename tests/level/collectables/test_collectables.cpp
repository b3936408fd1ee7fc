// Collectables fetched as a player fetches them: one worker walks there, picks it up at once and carries
// the contents home, where they enter the stock.
#include <gtest/gtest.h>

#include <string>

#include "level/collectables/collectableKinds.h"
#include "level/collectables/tCollectable.h"
#include "level/collectables/tCollectableButtons.h"
#include "level/levelStates.h"
#include "support/level_field.h"

namespace {

using testsupport::LevelField;

// The fixture reaches its collectable through the level and gives its orders only by clicking
// where the buttons are placed, so the tests cover the button handling as well as the crew.
class Collectables : public LevelField {
protected:
    // The script just loaded must have placed at least one collectable, since front() on an empty
    // list is undefined.
    tCollectable& first() { return *level.collectables->collectables.front(); }
    void clickFetch(tCollectable& c) { clickAt(c.buttons->dx, c.buttons->dy); }
    // The remove button's place is kept as an offset from the fetch button, hence the sum.
    void clickRemove(tCollectable& c) { clickAt(c.buttons->dx + c.buttons->sbx, c.buttons->dy + c.buttons->sby); }
};

class EveryCollectable : public Collectables, public ::testing::WithParamInterface<tCollectableKind> {};

// The stock is compared at three moments: before the click, at the pick-up and after the walk
// home. Only the last may differ, and by exactly givesAmount.
TEST_P(EveryCollectable, IsFetchedByOneWorkerAndItsContentsReachTheStockAtHome) {
    const tCollectableKind& kind = GetParam();
    load({std::string(kind.key) + "(12,5)"});
    tCollectable& c = first();
    EXPECT_EQ(c.state, COLLECTABLE_PRESENT);
    EXPECT_EQ(c.canBeReached, 1);
    EXPECT_EQ(level.pathfinder->Grid[12][5], 0) << "a collectable blocks nobody";
    // Read before the click, because the check at the end is on the gain and not on an absolute
    // amount.
    const int before = stock(kind.givesKind);

    clickFetch(c);
    ASSERT_EQ(crew().workersAssignedToCollectable(&c), 1);
    // One at a time: the button now only calls the fetcher back.
    clickFetch(c);
    EXPECT_EQ(crew().workersOut(), 1);

    ASSERT_TRUE(runUntil([&] { return c.state == COLLECTABLE_COLLECTED; }, 10));
    EXPECT_EQ(stock(kind.givesKind), before) << "carried, not yet in stock";
    ASSERT_TRUE(runUntil([&] { return crew().workers.empty(); }, 10));
    EXPECT_EQ(stock(kind.givesKind), before + kind.givesAmount);
    // Collected for good: no button returns.
    clickFetch(c);
    EXPECT_EQ(crew().workersOut(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryCollectable, ::testing::ValuesIn(collectableKinds()),
                         [](const ::testing::TestParamInfo<tCollectableKind>& info) {
                             // Cuts the 12 characters of "collectable_", so "collectable_tools"
                             // gives the test name "tools". A key shorter than that would make
                             // substr throw.
                             return std::string(info.param.key).substr(12);
                         });

TEST_F(Collectables, ACrateReachesTheStockEvenWhenItsCarrierIsSentRunningHome) {
    // The stock starts at 1 tool, so the 6 expected at the end means the crate brought 5.
    load({"collectable_tools(12,5)", "resource_tools(1)"});
    tCollectable& c = first();
    clickFetch(c);
    ASSERT_TRUE(runUntil([&] { return c.state == COLLECTABLE_COLLECTED; }, 10));
    frame();
    crew().workers.front()->runHome();
    ASSERT_TRUE(runUntil([&] { return crew().workers.empty(); }, 10));
    EXPECT_EQ(stock(RESOURCE_TOOLS), 6);
}

TEST_F(Collectables, AFetcherCalledBackLeavesItLyingAndASecondPickUpGivesNothing) {
    load({"collectable_egg(20,5)"});
    tCollectable& c = first();
    clickFetch(c);
    frame();
    // Only one frame after the click the fetcher is still on its way to column 20, so it is called
    // back before any pick-up.
    clickRemove(c);
    EXPECT_EQ(crew().workersAssignedToCollectable(&c), 0);
    ASSERT_TRUE(runUntil([&] { return crew().workers.empty(); }, 10));
    EXPECT_EQ(c.state, COLLECTABLE_PRESENT);
    EXPECT_EQ(stock(RESOURCE_EGGS), 0);

    // Two workers standing on it in the same frame: only the first gets the egg.
    auto one = tWorker::init(&crew(), 20, 5, 2, 5, WORKERSTATE_HOME);
    auto two = tWorker::init(&crew(), 20, 5, 2, 5, WORKERSTATE_HOME);
    // collect is called directly, with no frame in between, so the second call must be turned down
    // by what the first one changed in the collectable.
    c.collect(one.get());
    c.collect(two.get());
    EXPECT_TRUE(one->resourceCarried);
    EXPECT_FALSE(two->resourceCarried);
}

TEST_F(Collectables, NoWorkerNoWayOrAWonLevelSendsNobody) {
    // The 0 loads the level without a crew, while the collectable itself can be reached.
    load({"collectable_tools(12,5)"}, 0);
    clickFetch(first());
    EXPECT_EQ(crew().workersOut(), 0);

    load({"collectable_tools(12,9)"});  // in the air, off the walkway
    EXPECT_EQ(first().canBeReached, 0);
    clickFetch(first());
    EXPECT_EQ(crew().workersOut(), 0);

    load({"collectable_tools(12,5)"});
    // Crew and way are as in the fetch that works, so only the won state can hold the worker back.
    level.levelState = LEVELSTATE_COMPLETE;
    clickFetch(first());
    EXPECT_EQ(crew().workersOut(), 0);
}

TEST_F(Collectables, LinesOutsideTheGridOrOfNoKindPlaceNothing) {
    // Column 30 and row -2 lie off the grid and "collectable_gold" is no kind. The last line is
    // placed despite its capitals, so case does not matter in the key.
    load(
        {"collectable_tools(30,5)", "collectable_gold(5,5)", "collectable_flour(5,-2)", "Collectable_Flour(6,5)"});
    // An ASSERT, so that first() below is not reached with an empty list; column 6 then shows
    // which line was placed.
    ASSERT_EQ(level.collectables->collectables.size(), 1u);
    EXPECT_EQ(first().gridX, 6);
}

}  // namespace
