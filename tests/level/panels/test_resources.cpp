/*
 * Builds a level's stock from script lines and checks what comes of it: entries, spending, cost
 * lists, score, flying icons, pop-up places and icon lookup. Most tests get their stock from the
 * fixture's stockFrom and act on it directly, without drawing a frame. Adding goods changes the
 * stock at once and also queues icons in the stock's particle manager, which the stock's doEvents
 * launches and lands as g.gameDelta passes. The frame time and the mouse position live in the
 * global g, so the program state is reset before and after each fixture test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/panels/tResParticle.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "shell/globals.h"
#include "support/game_harness.h"

namespace {

class Resources : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }

    // The script has to be in the level before tResources::init, which makes the entries from it.
    // Each call replaces the stock the level holds, so one test can try several scripts; a
    // returned reference is to be kept if the older stock is still wanted.
    tResourcesRef stockFrom(std::vector<std::string> lines, int levelNumber = 12) {
        level.levelNumber = levelNumber;
        level.useScript(std::move(lines));
        level.resources = tResources::init(&level);
        return level.resources;
    }

    tLevel level;
};

TEST_F(Resources, ScriptLinesMakeStockEntriesInOrder) {
    // Upper case and spaces around the word or the number are accepted. The word gold makes no
    // entry, and the second wood line gets an entry of its own instead of adding 7 to the first.
    tResourcesRef stock =
        stockFrom({"resource_wood(5)", "RESOURCE_BREAD( 2 )", " resource_stone(9)", "resource_gold(3)",
                   "resource_spacesuits(1)", "resource_wood(7)", "resource_tools(x)", "resource_stone(-4)"});
    std::vector<std::pair<int, int>> entries;
    for (const tResourceRef& e : stock->resources) entries.emplace_back(e->resourceType, e->amount);
    // An amount that is no number makes no entry; one below nothing starts at nothing.
    const std::vector<std::pair<int, int>> expected = {{RESOURCE_WOOD, 5},
                                                       {RESOURCE_BREAD, 2},
                                                       {RESOURCE_SPACESUITS, 1},
                                                       {RESOURCE_WOOD, 7},
                                                       {RESOURCE_STONE, 0}};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(stock->resources[0]->imageName, "rs.icon.wood");
    EXPECT_EQ(stock->levelText, "Lv12");
    EXPECT_EQ(stock->fntName, "resource.12");
}

TEST_F(Resources, AvailabilityAndSpendingUseTheFirstEntryOfAKind) {
    tResourcesRef stock = stockFrom({"resource_wood(5)", "resource_wood(50)"});
    struct Case {
        int kind, amount, available;
    };
    // Six wood are refused although the two entries hold 55 together, because the first entry's 5
    // alone decide. Asking for none of a kind succeeds only if the stock has an entry for it: wood
    // x0 gives 1, stone x0 gives 0.
    for (const Case& c : {Case{RESOURCE_WOOD, 5, 1}, Case{RESOURCE_WOOD, 6, 0}, Case{RESOURCE_WOOD, 0, 1},
                          Case{RESOURCE_STONE, 0, 0}, Case{99, 0, 0}})
        EXPECT_EQ(stock->isResourceAvailable(c.kind, c.amount), c.available) << c.kind << " x" << c.amount;

    stock->depleteResource(RESOURCE_WOOD, 8);  // callers check first; the stock itself may go below 0
    EXPECT_EQ(stock->resources[0]->amount, -3);
    EXPECT_EQ(stock->resources[1]->amount, 50);
    // Spending a kind without an entry must not create one, so the list keeps its two wood
    // entries.
    stock->depleteResource(RESOURCE_STONE, 1);
    EXPECT_EQ(stock->resources.size(), 2u);
}

TEST_F(Resources, ACostListIsPaidWholeOnceOrNotAtAll) {
    tResourcesRef stock = stockFrom({"resource_tools(7)", "resource_stone(3)"});
    auto cost = [](std::vector<std::pair<int, int>> entries) {
        std::vector<tResourceRef> list;
        for (const auto& [kind, amount] : entries) list.push_back(tResource::init(kind, amount));
        return list;
    };
    // Two entries of one kind are added up; one the stock cannot cover stops the whole payment.
    for (auto list : {cost({{RESOURCE_TOOLS, 5}, {RESOURCE_TOOLS, 5}}),
                      cost({{RESOURCE_TOOLS, 5}, {RESOURCE_STONE, 4}}), cost({{RESOURCE_WOOD, 1}})}) {
        // The stock holds 7 tools and 3 stone. Tools 5 + 5 make 10, though each 5 alone would fit;
        // 4 stone are one too many, though the 5 tools before them would fit; wood has no entry at
        // all. Amounts still at 7 and 3 afterwards show that nothing was taken before the shortage
        // was found.
        EXPECT_EQ(stock->holdsAll(list), 0);
        stock->payOnce(list, 0, 0);
        EXPECT_EQ(stock->resources[0]->amount, 7);
        EXPECT_EQ(stock->resources[1]->amount, 3);
    }
    // The 3 stone are exactly what the stock has, so a cost equal to the amount can be paid.
    auto paid = cost({{RESOURCE_TOOLS, 5}, {RESOURCE_STONE, 3}});
    stock->payOnce(paid, 0, 0);
    EXPECT_EQ(stock->resources[0]->amount, 2);
    EXPECT_EQ(stock->resources[1]->amount, 0);
    // Paid: it costs nothing any more.
    EXPECT_EQ(paid[0]->amount, 0);
    // payOnce sets the amounts in the caller's own list to 0. That is why the list still counts as
    // held with no stone left, and why the second payment leaves the tools at 2.
    EXPECT_EQ(stock->holdsAll(paid), 1);
    stock->payOnce(paid, 0, 0);
    EXPECT_EQ(stock->resources[0]->amount, 2);
}

TEST_F(Resources, ScoreCountsPointsPerUnit) {
    EXPECT_EQ(stockFrom({"resource_wood(10)", "resource_bread(2)"})->getResourceScore(), 2000);
    EXPECT_EQ(stockFrom({"resource_divingSuits(9)", "resource_crystals(3)"})->getResourceScore(), 1500);
    // An empty script gives an empty stock, so the odd kind added next is entry 0.
    tResourcesRef odd = stockFrom({});
    odd->addResource(77, 4);  // a kind outside the table: no name, no icon, no points
    EXPECT_EQ(odd->getResourceScore(), 0);
    EXPECT_EQ(odd->resources[0]->imageName, "");
}

TEST_F(Resources, AddedGoodsFlyToTheirSlotOneEveryHundredMillisecondsPlayingTheTune) {
    tResourcesRef stock = stockFrom({"resource_wood(1)", "resource_stone(1)"});
    // Bread has no entry yet, so it is appended as the third one, index 2, which is the bar slot
    // the icons aim for below. The full amount is there before any icon has flown.
    stock->addResource(RESOURCE_BREAD, 3);
    ASSERT_EQ(stock->resources.size(), 3u);
    EXPECT_EQ(stock->resources[2]->resourceType, RESOURCE_BREAD);
    EXPECT_EQ(stock->resources[2]->amount, 3);

    tResParticleManager& flight = *stock->resParticleManager;
    ASSERT_EQ(flight.resourceParticlesStore.size(), 3u);
    const tResParticle& first = *flight.resourceParticlesStore[0];
    EXPECT_EQ(first.iFrame, RESOURCE_BREAD - 1);
    // From the chief hut (none here: the corner) to the third slot of the bar, in half a second.
    EXPECT_FLOAT_EQ(first.vx, tResources::barSlotX(2) * 2);
    EXPECT_FLOAT_EQ(first.vy, tResources::kBarSlotY * 2);

    // At 50 ms a frame the twenty frames make one second. The icons leave in frames 2, 4 and 6 and
    // land in frames 11, 13 and 15, which gives the counts expected below.
    g.gameDelta = 0.05f;
    std::vector<size_t> flying;
    std::vector<int> notes;
    for (int frame = 0; frame < 20; ++frame) {
        stock->doEvents();
        flying.push_back(flight.resourceParticles.size());
        notes.push_back(flight.currentNote);
    }
    // One icon leaves every other frame (100 ms); each lands in its tenth frame of flight (500 ms) and plays
    // the next note.
    EXPECT_EQ(flying, (std::vector<size_t>{0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(notes.back(), 4);
    EXPECT_TRUE(flight.resourceParticlesStore.empty());
}

TEST_F(Resources, TuneLettersWrapAfterEighteenNotes) {
    tResParticleManagerRef flight = tResParticleManager::init();
    std::string played;
    for (int i = 0; i < 20; ++i) played += flight->getResLetter();
    // The tune is 18 letters long, so calls 19 and 20 give its first two again, the closing E and
    // G.
    EXPECT_EQ(played, "EGEGEFAFAEGEGEFEDCEG");
}

TEST_F(Resources, IconFramesPutTheSuitsAfterThePlainKinds) {
    struct Case {
        int kind, frame;
    };
    // Vapour at 16 and the diving suits at 17 mark the border: the suits carry straight on after
    // the plain kinds.
    for (const Case& c : {Case{RESOURCE_WOOD, 0}, Case{RESOURCE_VAPOUR, 16}, Case{RESOURCE_DIVINGSUITS, 17},
                          Case{RESOURCE_SPACESUITS, 19}})
        EXPECT_EQ(tResParticle::init(c.kind, 0, 0, 0, 0)->iFrame, c.frame) << c.kind;
}

TEST_F(Resources, OutgoingIconsLeaveFromWhereTheEntryWasDrawn) {
    tResourcesRef stock = stockFrom({"resource_wood(10)"});
    // Nothing is drawn in this test, so the entry's position is set by hand. The speeds follow
    // from it and a flight of half a second: (344 - 144) * 2 = 400 across and (420 - 20) * 2 = 800
    // down.
    stock->resources[0]->x = 144;
    stock->resources[0]->y = 20;
    stock->createOutGoingParticles(RESOURCE_WOOD, 2, 344, 420);
    ASSERT_EQ(stock->resParticleManager->resourceParticlesStore.size(), 2u);
    const tResParticle& icon = *stock->resParticleManager->resourceParticlesStore[0];
    EXPECT_FLOAT_EQ(icon.dx, 144);
    EXPECT_FLOAT_EQ(icon.vx, 400);
    EXPECT_FLOAT_EQ(icon.vy, 800);
}

TEST_F(Resources, PopupsStayClearOfTheRightAndBottomEdges) {
    struct Case {
        float mouseX, mouseY, w, h, bottomMargin, x, y;
    };
    // The stock bar's pop-ups keep 100 px above the bottom edge, the goal panel's tooltips 5 px.
    for (const Case& c :
         {Case{100, 100, 50, 23, 100, 120, 120}, Case{1010, 760, 60, 23, 100, 1024 - 60 - 5, 768 - 23 - 100},
          Case{960, 100, 40, 23, 100, 979, 120}, Case{960, 100, 39, 23, 100, 980, 120},
          Case{1010, 760, 60, 23, 5, 1024 - 60 - 5, 768 - 23 - 5}, Case{100, 700, 60, 23, 5, 120, 720}}) {
        // The pop-up stands 20 px right of and below the pointer unless that brings it within 5 px
        // of the right edge or within the margin of the bottom. With the mouse at x 960, a width
        // of 39 just fits, as 980 + 39 + 5 = 1024, while a width of 40 is pushed back to 979.
        g.mouseX = c.mouseX;
        g.mouseY = c.mouseY;
        float x = 0, y = 0;
        tResources::popupPosition(c.w, c.h, x, y, c.bottomMargin);
        EXPECT_FLOAT_EQ(x, c.x) << c.mouseX << "," << c.mouseY;
        EXPECT_FLOAT_EQ(y, c.y) << c.mouseX << "," << c.mouseY;
    }
}

TEST(ResourceIcon, AnIconMissingFromTheImageTableIsLookedForOnce) {
    testsupport::GameHarness game;
    // Without a fallback picture a failed lookup leaves img null, just as it was before the
    // lookup. A null img therefore cannot tell draw that the search was already made, and the log
    // is counted to show that five draws search once.
    g.imgNoImage = nullptr;
    tResourceRef entry = tResource::init(RESOURCE_WOOD, 3);
    entry->imageName = "rs.icon.notInTheTable";
    for (int frame = 0; frame < 5; ++frame) entry->draw(144, 20, 1, 0);
    EXPECT_EQ(entry->img, nullptr);
    int lookups = 0;
    for (const std::string& line : game.logLines()) lookups += line == "Could not find rs.icon.notInTheTable";
    EXPECT_EQ(lookups, 1);
}

}  // namespace
