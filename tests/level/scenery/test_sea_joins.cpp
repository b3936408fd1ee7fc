// The sea's own behaviours played in a small sea level (tests/level/fixtures/sea_joins.txt, opened as level
// 31, whose water line is at y 340): a freed dolphin swims off out of its net, a worker wanted under water
// without a suit in stock brings the notice at most once a second, and buildings deep under the water sit
// in bubbles while the hut's bubbles rise. LEVEL_SHOTS=<folder> keeps a frame of each (sea-*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuildingTrappedDolphin.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScreen.h"
#include "level/panels/tResources.h"
#include "level/scenery/hazard_level.h"
#include "level/scenery/tScenery.h"
#include "level/scenery/tSceneryObjectDolphin.h"
#include "level/scenery/tSceneryUnderwaterBubble.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_seaBubble.h"
#include "shell/particles/tParticle_text.h"
#include "shell/tss.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

using testsupport::Autoplayer;

constexpr int kSeaLevel = 31;
constexpr float kSurface = 340;  // the water line of level 31
constexpr int kFramesPerSecond = 1000 / testsupport::GameHarness::kFrameMillis;

using testsupport::objectsOf;

class SeaJoins : public ::testing::Test {
protected:
    // Opens the fixture as level 31 with `suits` diving suits in stock.
    tLevel& open(int suits) {
        std::istringstream text(testsupport::readFile(testsupport::testsDir() + "/level/fixtures/sea_joins.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            if (!line.empty()) lines.push_back(line);
        EXPECT_FALSE(lines.empty());
        lines.push_back("resource_divingSuits(" + std::to_string(suits) + ")");
        testsupport::writeLevelScript(dataCopy_, kSeaLevel, lines);
        EXPECT_TRUE(player_.openLevel(kSeaLevel));
        return level();
    }
    static tLevel& level() { return *levelScreen::current(); }
    static tScenery& scenery() { return *level().scenery; }

    tBuilding* building(const std::string& key) {
        for (const auto& b : level().buildings->buildings)
            if (b->kind && key == b->kind->key) return b.get();
        return nullptr;
    }
    // Clicks the offered button whose label begins with `what`, as a player's mouse does.
    bool click(const std::string& what) {
        for (const auto& action : player_.offered()) {
            if (action.label.rfind(what, 0) != 0) continue;
            platform::testing::ClickMouse(int(action.x), int(action.y));
            game_.runFrames(1);
            return true;
        }
        ADD_FAILURE() << "nothing offered as " << what;
        return false;
    }
    int crewOut() const { return int(level().workers->workers.size()); }
    void shot(const std::string& name) {
        const char* folder = std::getenv("LEVEL_SHOTS");
        if (!folder) return;
        game_.drawnFrame();
        platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768),
                                std::string(folder) + "/sea-" + name + ".png");
    }
    void expectNothingMissing() {
        for (const std::string& line : game_.logLines())
            EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
    }

    testsupport::TempDir dataCopy_;
    bool copied_ = (testsupport::linkBuiltData(dataCopy_), true);
    testsupport::GameHarness game_{testsupport::HarnessOptions{dataCopy_.path()}};
    Autoplayer player_{game_};
};

TEST_F(SeaJoins, TheFreedDolphinLeavesItsEmptyNetAndSwimsOffScreen) {
    open(3);
    auto* net = dynamic_cast<tBuildingTrappedDolphin*>(building("building_trappedDolphin"));
    ASSERT_NE(net, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(click("build trappedDolphin"));
        game_.runFrames(5);
    }
    EXPECT_EQ(crewOut(), 3);
    // 400 work for three workers: a little over a minute of game time.
    for (int i = 0; i < 120 * kFramesPerSecond && net->state == BUILDINGSTATE_REBUILDING; ++i) {
        EXPECT_TRUE(objectsOf<tSceneryObjectDolphin>(scenery().background).empty()) << "out before the net opened";
        game_.runFrames(1);
    }
    ASSERT_EQ(net->state, BUILDINGSTATE_BUILT);
    EXPECT_EQ(net->aniFrame, DOLPHIN_FREED);

    auto dolphins = objectsOf<tSceneryObjectDolphin>(scenery().background);
    ASSERT_EQ(dolphins.size(), 1u);
    tSceneryObjectDolphin* dolphin = dolphins[0];
    EXPECT_EQ(dolphin->key, "scenery.sea.dolphin");
    EXPECT_NEAR(dolphin->dx, net->dx, 8) << "it swims out of its net";
    EXPECT_NEAR(dolphin->dy, net->dy, 8);
    EXPECT_EQ(dolphin->alpha, 1);
    const float startX = dolphin->dx;
    game_.runFrames(kFramesPerSecond / 4);
    EXPECT_LT(dolphin->dx, startX - 50) << "it swims to the left";
    shot("dolphin-leaving");

    // Off the left edge in a few seconds; then it lies still, unseen, and no second dolphin comes.
    for (int i = 0; i < 10 * kFramesPerSecond && dolphin->dx >= -tSceneryObjectDolphin::kGoneBeyond; ++i)
        game_.runFrames(1);
    ASSERT_LT(dolphin->dx, -tSceneryObjectDolphin::kGoneBeyond);
    const float goneX = dolphin->dx, goneY = dolphin->dy;
    game_.runFrames(kFramesPerSecond);
    EXPECT_EQ(dolphin->dx, goneX);
    EXPECT_EQ(dolphin->dy, goneY);
    EXPECT_EQ(objectsOf<tSceneryObjectDolphin>(scenery().background).size(), 1u);
    expectNothingMissing();
}

TEST_F(SeaJoins, WithoutADivingSuitInStockTheNoticeComesAtMostOnceASecondAndNobodyLeaves) {
    // The one suit goes out with the first worker; after that both a building's and an obstacle's button
    // are refused the same way.
    for (const char* button : {"build trappedDolphin", "clear rubberPlant"}) {
        SCOPED_TRACE(button);
        open(1);
        const std::string notice = tss::gettxt("[res_NotEnoughDivingSuis]");
        std::set<const tParticle_text*> seen;
        auto watch = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                game_.runFrames(1);
                for (const auto& particle : scenery().foregroundParticles->particles)
                    if (auto* text = dynamic_cast<const tParticle_text*>(particle.get());
                        text && text->text == notice)
                        seen.insert(text);
            }
        };
        ASSERT_TRUE(click(button));
        watch(3);
        EXPECT_EQ(crewOut(), 1);
        EXPECT_EQ(level().resources->isResourceAvailable(RESOURCE_DIVINGSUITS, 1), 0);
        EXPECT_TRUE(seen.empty()) << "a suit was there for the first";

        // Three clicks within half a second: one notice, where the mouse is.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(click(button));
            watch(kFramesPerSecond / 6);
        }
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(crewOut(), 1) << "nobody goes under water without a suit";
        if (!seen.empty()) {
            EXPECT_NEAR((*seen.begin())->dy, float(g.mouseY), 60);
        }
        shot(std::string("notice-") + (button[0] == 'b' ? "building" : "obstacle"));

        // A second later the next refused click says it again.
        watch(kFramesPerSecond);
        ASSERT_TRUE(click(button));
        watch(3);
        EXPECT_EQ(seen.size(), 2u);
        EXPECT_EQ(crewOut(), 1);
        expectNothingMissing();
    }
}

TEST_F(SeaJoins, ADiverOnItsWayBreathesOutABubbleEveryFewHundredMilliseconds) {
    open(3);
    ASSERT_TRUE(click("clear rubberPlant"));
    ASSERT_EQ(crewOut(), 1);
    auto diver = level().workers->workers.front();
    ASSERT_EQ(diver->hasDivingSuit, 1);
    // Bubbles that came out at the diver's helmet, told apart from the hut's by where they started.
    std::set<const tParticle*> breaths;
    std::vector<std::shared_ptr<tParticle>> held;
    const tParticle_seaBubble* lastBreath = nullptr;
    float lastFrom = 0;
    for (int i = 0; i < 2 * kFramesPerSecond; ++i) {
        ASSERT_TRUE(diver->isWalking()) << "the rubber plant is a long walk away";
        const float x = diver->dx, y = diver->dy;
        game_.runFrames(1);
        for (const auto& particle : scenery().backgroundParticles->particles) {
            auto* b = dynamic_cast<const tParticle_seaBubble*>(particle.get());
            if (!b || breaths.count(b) || std::abs(b->dx - x) > 8 || std::abs(b->dy - (y - 20)) > 3) continue;
            breaths.insert(b);
            held.push_back(particle);
            lastBreath = b;
            lastFrom = b->dy;
            EXPECT_EQ(b->ceiling, kSurface);
        }
    }
    // 0.6 s apart: three or four in two seconds.
    EXPECT_GE(breaths.size(), 3u);
    EXPECT_LE(breaths.size(), 4u);
    ASSERT_NE(lastBreath, nullptr);
    shot("diver-breath");
    game_.runFrames(kFramesPerSecond / 2);
    EXPECT_LT(lastBreath->dy, lastFrom - 15) << "it rises";
    expectNothingMissing();
}

TEST_F(SeaJoins, DeepBuildingsSitInAWobblingBubbleAndTheHutsBubblesRise) {
    open(0);
    struct Case {
        const char* key;
        bool bubble;  // the hut, a house and the net never sit in one; the weather station is near the top
    };
    const Case cases[] = {{"building_sawmill", true},
                          {"building_chiefhut", false},
                          {"building_house", false},
                          {"building_trappedDolphin", false},
                          {"building_weatherStation", false}};
    const auto bubbles = objectsOf<tSceneryUnderwaterBubble>(scenery().foreground);
    for (const Case& c : cases) {
        const tBuilding* b = building(c.key);
        ASSERT_NE(b, nullptr) << c.key;
        const auto over = std::count_if(
            bubbles.begin(), bubbles.end(),
            [&](const tSceneryUnderwaterBubble* bubble) { return bubble->dx == b->dx && bubble->dy == b->dy; });
        EXPECT_EQ(over, c.bubble ? 1 : 0) << c.key << " at y " << b->dy;
    }
    EXPECT_LE(building("building_weatherStation")->dy, kSurface + 60) << "the fixture puts it near the surface";
    ASSERT_EQ(bubbles.size(), 1u);

    const tSceneryUnderwaterBubble& bubble = *bubbles[0];
    EXPECT_FLOAT_EQ(bubble.alpha, tSceneryUnderwaterBubble::kAlpha);
    std::set<int> heights;
    for (int i = 0; i < 2 * kFramesPerSecond; ++i) {
        game_.runFrames(1);
        heights.insert(int(bubble.dy + bubble.yAdd));
    }
    EXPECT_GE(heights.size(), 3u) << "it wobbles";

    // The hut lets out a bubble every 0.2 s from its chimney; each rises towards the water line.
    const tBuilding& hut = *building("building_chiefhut");
    const tParticle_seaBubble* rising = nullptr;
    for (int i = 0; i < kFramesPerSecond && !rising; ++i) {
        game_.runFrames(1);
        for (const auto& particle : scenery().backgroundParticles->particles)
            if (auto* b = dynamic_cast<const tParticle_seaBubble*>(particle.get());
                b && std::abs(b->dx - (hut.dx - 18)) <= 3 && std::abs(b->dy - (hut.dy - 24)) <= 2)
                rising = b;
    }
    ASSERT_NE(rising, nullptr);
    std::shared_ptr<tParticle> held;
    for (const auto& particle : scenery().backgroundParticles->particles)
        if (particle.get() == rising) held = particle;
    const float from = rising->dy;
    game_.runFrames(kFramesPerSecond / 2);
    EXPECT_LT(rising->dy, from - 15);
    EXPECT_EQ(rising->ceiling, kSurface);
    shot("bubbles");
    expectNothingMissing();
}

}  // namespace
