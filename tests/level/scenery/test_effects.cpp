// The level's effects: power cables that hang and glow once powered, the cave's flash, the machine's
// speech bubble and the fireworks of a won level, their timing played frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "level/buildings/tBuildingPowerReceptical.h"
#include "level/buildings/tBuildings.h"
#include "level/levelStates.h"
#include "level/levelStyles.h"
#include "level/panels/tTargets.h"
#include "level/scenery/hazard_level.h"
#include "level/scenery/tBreakerSpeachBubble.h"
#include "level/scenery/tEndingFireworks.h"
#include "level/scenery/tSceneryFlash.h"
#include "level/scenery/tSceneryPowerCable.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_spinningStar.h"

namespace {

using testsupport::HazardLevel;
using testsupport::objectsOf;

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        // A fixed seed makes the random colours, places and pauses repeat from run to run. The
        // checks still use ranges, so another seed should pass as well.
        platform::SeedRnd(11);
    }
    void TearDown() override { resetProgramState(); }
};

// --- power cables ------------------------------------------------------------------------------------

TEST_F(Effects, ACableBetweenTwoPointsAtOneHeightSagsSeventyFivePixelsWithABeadEveryFivePixels) {
    // Both ends are at y 200 and the inner point P1 lies 100 px lower, at 300. At its middle a
    // cubic curve takes three quarters of such a drop when both inner points share it, so the
    // lowest bead is near 200 + 75 = 275.
    auto cable = tSceneryPowerCable::init2(100, 200, 500, 200);
    ASSERT_FALSE(cable->cablePieces.empty());
    const tCablePiece& last = cable->cablePieces.back();
    EXPECT_NEAR(last.dx, 500, 0.01);
    EXPECT_NEAR(last.dy, 200, 0.01);
    const tCablePiece& first = cable->cablePieces.front();
    EXPECT_GT(first.dx, 100) << "no bead at the receptacle's end";
    float lowest = 0;
    for (const tCablePiece& piece : cable->cablePieces) lowest = std::max(lowest, piece.dy);
    EXPECT_NEAR(lowest, 275, 0.5);
    // Ten chords of the curve, a bead every 5 px of them.
    float length = 0;
    // The length is measured again here from the curve itself, between t = 0, 0.1 and so on up to
    // 1. Cutting to a whole number drops a last gap shorter than 5 px: a length of 437 would give
    // 87 beads.
    for (int i = 1; i <= 10; ++i) {
        const auto a = cable->bc.CalculatePoint(float(i - 1) / 10), b = cable->bc.CalculatePoint(float(i) / 10);
        length += std::hypot(b->x - a->x, b->y - a->y);
    }
    EXPECT_EQ(int(cable->cablePieces.size()), int(length / 5));
    EXPECT_EQ(cable->p0->x, 100) << "the curve's points are its own";
    EXPECT_EQ(cable->P1->y, 300);

    // The ends coincide, but the drop of the inner points does not depend on their distance, so
    // the curve still runs down and back up and has a length to put beads on.
    auto point = tSceneryPowerCable::init2(300, 300, 300, 300);
    EXPECT_FALSE(point->cablePieces.empty()) << "even a cable to its own start hangs";
    // Ends no screen holds give a bounded cable, or none.
    EXPECT_LE(tSceneryPowerCable::init2(0, 0, 1e30f, 1e30f)->cablePieces.size(), 1600u);
    // A NaN end makes the length NaN as well, and turning that into a whole number of beads would
    // be undefined behaviour. A cable without beads is the expected answer.
    EXPECT_TRUE(tSceneryPowerCable::init2(0, 0, NAN, 5)->cablePieces.empty());
}

TEST_F(Effects, PulsesEnterEveryFifthStepAndRunOneBeadAStep) {
    auto cable = tSceneryPowerCable::init2(100, 200, 300, 200);
    // The table below follows a pulse as far as bead 7. On a shorter cable the pulse would run off
    // the far end and the expected lists would not hold.
    ASSERT_GT(cable->cablePieces.size(), 12u);
    g.gameDelta = 0.06f;  // every frame is one step
    // Twenty steps would let in four pulses on a powered cable, so an empty list here shows that
    // it is the power that counts and not the time passed.
    for (int i = 0; i < 20; ++i) cable->doEvents();
    EXPECT_TRUE(cable->litPieces().empty()) << "dark while nothing powers it";
    cable->active = 1;
    struct Step {
        int step;
        std::vector<int> lit;
    };
    // A pulse that enters at step n is on bead s - n at step s. Step 12 therefore shows the pulse
    // of step 10 on bead 2 and the pulse of step 5 on bead 7, listed in rising order.
    const std::vector<Step> steps = {{1, {}}, {4, {}}, {5, {0}}, {6, {1}}, {9, {4}}, {10, {0, 5}}, {12, {2, 7}}};
    // The count runs on from row to row, since one cable plays the whole table. Rows have to stay
    // in rising order of step.
    int done = 0;
    for (const Step& s : steps) {
        while (done < s.step) {
            cable->doEvents();
            ++done;
        }
        EXPECT_EQ(cable->litPieces(), s.lit) << "after step " << s.step;
    }
    // Steps come with the first frame past 50 ms: at 40 ms a frame, every second one.
    auto slow = tSceneryPowerCable::init2(100, 200, 300, 200);
    slow->active = 1;
    g.gameDelta = 0.04f;
    // 40 ms is not past 50, 80 ms is, and the timer then starts again from zero. Ten frames make
    // five steps, so the first pulse enters on the tenth. If the spare 30 ms were carried over,
    // the fifth step would come as early as the seventh frame.
    for (int i = 0; i < 9; ++i) slow->doEvents();
    EXPECT_TRUE(slow->litPieces().empty());
    slow->doEvents();
    EXPECT_EQ(slow->litPieces(), std::vector<int>{0});
}

class PoweredCables : public HazardLevel {};

TEST_F(PoweredCables, EachPowerLineHangsACableFromItsReceptacleThatLightsOnceTheReceptacleIsBuilt) {
    // One line leads to a gate and the other to a bridge, so both ways of fixing the far end of a
    // cable are checked below.
    tLevel& level = open(16, STYLE_TEMPLE_TOP,
                         {"gate_1(15,11)", "GatePower_1(8,11)", "bridge_0_2(20,11)", "bridgePower_2(11,11)"});
    const auto cables = objectsOf<tSceneryPowerCable>(level.scenery->background);
    ASSERT_EQ(cables.size(), 2u);
    std::vector<tBuildingPowerReceptical*> receptacles;
    for (const auto& building : level.buildings->buildings)
        if (auto* r = dynamic_cast<tBuildingPowerReceptical*>(building.get())) receptacles.push_back(r);
    ASSERT_EQ(receptacles.size(), 2u);
    // Cable and receptacle are paired by index, which relies on the scenery and the building list
    // keeping the same order.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        tSceneryPowerCable& cable = *cables[i];
        tBuildingPowerReceptical& receptacle = *receptacles[i];
        // The cable holds its receptacle through a weak reference, so it does not keep the
        // building alive and has to lock the reference before each use.
        EXPECT_EQ(cable.receptacle.lock().get(), &receptacle);
        EXPECT_EQ(cable.p0->x, receptacle.dx);
        EXPECT_EQ(cable.p0->y, receptacle.dy + receptacle.halfImageHeight());
        const tBuilding& far = *receptacle.activatedBuilding;
        EXPECT_EQ(cable.p3->x, far.dx);
        // A bridge takes the cable a fixed 40 px below its dy, whatever its picture. Other
        // buildings take it half their picture's height below, as the receptacle does at the near
        // end.
        EXPECT_EQ(cable.p3->y, far.buildingType == BUILDING_BRIDGE ? far.dy + 40 : far.dy + far.halfImageHeight());
    }
    game_.runFrames(30);
    EXPECT_EQ(cables[0]->active, 0);
    EXPECT_TRUE(cables[0]->litPieces().empty());
    receptacles[0]->state = BUILDINGSTATE_BUILT;
    // With 16 ms frames a step takes four of them, 64 ms being the first sum past 50. The first
    // pulse enters after about 20 frames, so 30 are enough to see it while it is still near the
    // start of the cable.
    game_.runFrames(30);
    EXPECT_EQ(cables[0]->active, 1);
    EXPECT_FALSE(cables[0]->litPieces().empty()) << "a pulse is on its way";
    EXPECT_EQ(cables[1]->active, 0) << "the other receptacle is not built";
}

TEST_F(PoweredCables, BadPowerLinesLoadWithoutACableAndTheLevelPlaysOn) {
    // The lines mix cells outside the grid, gates and receptacles without a partner, missing
    // numbers, a style that is no number and 99999999999, which does not fit a 32-bit int. None
    // may stop the load or leave a cable hanging from nothing.
    tLevel& level = open(17, STYLE_CAVES,
                         {"gate_1(15,11)", "GatePower_1(40,-3)", "gate_2(16,11)", "bridgePower_4(3,3)",
                          "bridge_0_(18,11)", "bridge_1_5(19,11)", "bridgePower_5(99999999999,2)",
                          "GatePower_(5,5)", "gate_(200,200)", "LevelStyle(x)"});
    EXPECT_TRUE(objectsOf<tSceneryPowerCable>(level.scenery->background).empty());
    game_.runFrames(120);
    EXPECT_EQ(level.levelState, LEVELSTATE_PLAYING);
    // One matching line in the log is enough. The check does not tell which of the bad lines it
    // belongs to.
    bool logged = false;
    for (const std::string& line : game_.logLines())
        logged |= line.find("lies outside the level grid: ignored") != std::string::npos;
    EXPECT_TRUE(logged);
}

// --- the flash -----------------------------------------------------------------------------------------

TEST_F(Effects, TheFlashCoversTheScreenHalfASecondThenFadesOverASecondAndStays) {
    // None of these arguments shows in the result: the flash sits at the middle of the 1024 by 768
    // screen, at full alpha and a fixed scale that stretches its picture over everything.
    auto flash = tSceneryFlash::init("ignored", 5, 5, 3, 0.2f, 40, 2);
    EXPECT_EQ(flash->dx, 512);
    EXPECT_EQ(flash->dy, 384);
    EXPECT_EQ(flash->scale, 26);
    EXPECT_EQ(flash->alpha, 1);
    EXPECT_EQ(flash->key, "bl.blackScreen");
    g.gameDelta = 0.1f;
    struct At {
        int frames;  // of 100 ms
        float alpha;
    };
    int done = 0;
    // After the first 500 ms alpha is 1 - (ms - 500) / 1000: 0.5 at 1000 ms and 0.1 at 1400 ms.
    // The row at 4000 ms checks that it stays at zero long after the fade.
    for (const At& at : {At{4, 1}, At{5, 1}, At{10, 0.5f}, At{14, 0.1f}, At{15, 0}, At{40, 0}}) {
        while (done < at.frames) {
            flash->doEvents();
            ++done;
        }
        // 0.1 has no exact float value, so the sums of many frames drift a little and an exact
        // comparison would fail.
        EXPECT_NEAR(flash->alpha, at.alpha, 1e-4) << "after " << at.frames * 100 << " ms";
    }
    // A faded flash does not ask to be removed. It stays in place with alpha 0, where it draws
    // nothing.
    EXPECT_EQ(flash->remove, 0);
    // A frame that ends it past zero leaves it clear, never below.
    auto uneven = tSceneryFlash::init();
    g.gameDelta = 0.7f;
    // Three frames reach 2100 ms, well past the 1500 ms at which the fade is over, so the last
    // step would take alpha below zero if it were not held there.
    for (int i = 0; i < 3; ++i) {
        uneven->doEvents();
        EXPECT_GE(uneven->alpha, 0);
    }
    EXPECT_EQ(uneven->alpha, 0);
}

// --- the speech bubble -----------------------------------------------------------------------------------

TEST_F(Effects, TheSpeechBubbleStaysForItsTimeOrForeverAndGoesOnItsFirstFrameWithNone) {
    g.gameDelta = 0.1f;
    struct Case {
        int maxTime;
        int framesShown;  // of 100 ms; -1: still there after a long level
    };
    // The time is in milliseconds: -1 means no limit, 0 ends on the first frame, and 2500 lasts
    // for 25 frames and goes on the 26th.
    for (const Case& c : {Case{-1, -1}, Case{0, 0}, Case{2500, 25}}) {
        SCOPED_TRACE(c.maxTime);
        auto bubble = tBreakerSpeachBubble::init2("Breaker|tripped", c.maxTime);
        EXPECT_EQ(bubble->dx, 632);
        EXPECT_EQ(bubble->dy, 94);
        EXPECT_EQ(bubble->key, "breaker.speachBubble");
        int frames = 0;
        // The frame limit ends the loop for the bubble that stays. 100000 frames of 100 ms are
        // 10000 seconds, far longer than a level should take.
        while (bubble->remove == 0 && frames < 100000) {
            bubble->doEvents();
            ++frames;
        }
        // The loop also counts the frame on which the bubble went, so one is taken off to get the
        // frames it was shown.
        if (c.framesShown < 0)
            EXPECT_EQ(bubble->remove, 0);
        else
            EXPECT_EQ(frames - 1, c.framesShown);
    }
}

class DrawnEffects : public HazardLevel {
protected:
    // The object drawn alone over a screen cleared to grey `clear`.
    platform::Pixmap shotOf(tSceneryObject& object, int clear = 0) {
        platform::testing::DrawFrames(true);
        // The grey decides what can be seen in the shot. The bubble is looked for on black, where
        // a pixel with colour belongs to it, and the black flash on grey 200, where it stands out.
        platform::SetClsColor(clear, clear, clear);
        platform::Cls();
        object.draw(0);
        platform::Flip(0);
        platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
        // The shots are saved for a look by eye when LEVEL_SHOTS names a folder. The file is named
        // after the key, so a later shot of the same kind of object replaces the earlier one.
        if (const char* folder = std::getenv("LEVEL_SHOTS"))
            platform::SavePixmapPNG(shot, std::string(folder) + "/effect-" + object.key + ".png");
        return shot;
    }
};

TEST_F(DrawnEffects, TheBubbleShowsItsLinesOverItsPictureAndAnEmptyOneOnlyThePicture) {
    open(20, STYLE_TEMPLE_TOP);
    auto empty = tBreakerSpeachBubble::init2("", -1);
    auto talking = tBreakerSpeachBubble::init2("Breaker|tripped", -1);
    ASSERT_TRUE(empty->img);
    // The empty bubble is the measure for the other one. Both have the same picture and place, so
    // a pixel that differs between the shots comes from the text.
    const platform::Pixmap bare = shotOf(*empty), words = shotOf(*talking);
    const int w = platform::ImageWidth(empty->img), h = platform::ImageHeight(empty->img);
    int bubblePixels = 0, textPixels = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            // Pixels are stored row by row, so (632, 94) is number 94 * 1024 + 632 = 96888. The
            // mask used on them drops the top byte and leaves red, green and blue.
            const size_t i = size_t(y) * 1024 + size_t(x);
            bubblePixels += (bare.pixels[i] & 0xffffff) != 0;
            if (bare.pixels[i] != words.pixels[i]) {
                ++textPixels;
                EXPECT_LT(std::abs(x - 632), w / 2) << "text outside the bubble";
                EXPECT_LT(std::abs(y - 94), h / 2);
            }
        }
    // The picture need not fill its rectangle, so a third of the area is enough to show that it
    // was drawn at all.
    EXPECT_GT(bubblePixels, w * h / 3);
    EXPECT_GT(textPixels, 40);
}

TEST_F(DrawnEffects, TheFlashBlackensTheWholeScreenAndDrawsNothingOnceFaded) {
    open(48, STYLE_CAVES);
    auto flash = tSceneryFlash::init();
    const platform::Pixmap covered = shotOf(*flash, 200);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1023, 767}, std::pair{512, 384}, std::pair{1023, 0}})
        EXPECT_EQ(covered.pixels[size_t(y) * 1024 + size_t(x)] & 0xffffff, 0u) << x << "," << y;
    // Alpha is set by hand instead of playing the fade. The grey must then show through at the
    // middle, which the flash covered before.
    flash->alpha = 0;
    const platform::Pixmap clear = shotOf(*flash, 200);
    EXPECT_NE(clear.pixels[size_t(384) * 1024 + 512] & 0xffffff, 0u);
}

// --- fireworks ----------------------------------------------------------------------------------------------

TEST_F(Effects, FireworksBurstTenStarsOfOneColourAfterHalfASecondAndThenEveryFiftyToFourHundredMs) {
    auto fireworks = tEndingFireworks::init2();
    g.gameDelta = 0.1f;
    // Four frames are 400 ms, short of the 500 ms before the first burst. The fifth reaches it
    // exactly and must already set it off.
    for (int i = 0; i < 4; ++i) fireworks->doEvents();
    EXPECT_TRUE(fireworks->particles->particles.empty());
    fireworks->doEvents();
    ASSERT_EQ(fireworks->particles->particles.size(), 10u);
    std::set<int> colours;
    for (const auto& particle : fireworks->particles->particles) {
        auto* star = dynamic_cast<tParticle_spinningStar*>(particle.get());
        ASSERT_NE(star, nullptr);
        colours.insert(star->colourIndex);
        EXPECT_EQ(star->gravity, 30);
    }
    EXPECT_EQ(colours.size(), 1u);
    // Right after a burst the timer holds the newly drawn pause until the next one, in
    // milliseconds.
    EXPECT_GE(fireworks->timer, 50);
    EXPECT_LE(fireworks->timer, 400);
    // Ten more seconds: a burst at least every 400 ms.
    g.gameDelta = 0.01f;
    // Frames of 10 ms are shorter than the shortest pause of 50 ms, so two bursts cannot fall into
    // one frame. Ten seconds then hold at least 10000 / 400 = 25 bursts and at most 10000 / 50 =
    // 200.
    int bursts = 0;
    size_t before = fireworks->particles->particles.size();
    for (int i = 0; i < 1000; ++i) {
        fireworks->doEvents();
        const size_t now = fireworks->particles->particles.size();
        // A burst is seen as a jump of ten stars within a frame. The size is taken anew each time,
        // because the list may also shrink between bursts.
        if (now >= before + 10) ++bursts;
        before = now;
    }
    EXPECT_GE(bursts, 25);
    EXPECT_LE(bursts, 200);
    EXPECT_EQ(fireworks->remove, 0);
}

TEST_F(Effects, AStarBurstWithoutAPlaceGoesAnywhereOverTheLevelAndTwoFireworksBurstApart) {
    auto fireworks = tEndingFireworks::init2();
    std::set<std::pair<float, float>> places;
    for (int i = 0; i < 20; ++i) {
        fireworks->particles->particles.clear();
        // An x of 0 stands for no place given, and a random one is drawn for both x and y. The
        // list is emptied first so that its front star belongs to this burst, and no frame runs,
        // so the star is still where it started.
        fireworks->createStars(0, 300);
        const auto& star = *fireworks->particles->particles.front();
        EXPECT_GE(star.dx, 70);
        EXPECT_LE(star.dx, 950);
        EXPECT_GE(star.dy, 50);
        EXPECT_LE(star.dy, 500);
        places.insert({star.dx, star.dy});
    }
    EXPECT_GT(places.size(), 10u) << "the y given is ignored too";
    fireworks->particles->particles.clear();
    fireworks->createStars(123, 456);
    EXPECT_EQ(fireworks->particles->particles.front()->dx, 123);
    EXPECT_EQ(fireworks->particles->particles.front()->dy, 456);

    auto one = tEndingFireworks::init2(), other = tEndingFireworks::init2();
    g.gameDelta = 0.1f;
    // Stepping one of the two must leave the other without stars, which would fail if they shared
    // a particle list or a timer.
    for (int i = 0; i < 5; ++i) one->doEvents();
    EXPECT_EQ(one->particles->particles.size(), 10u);
    EXPECT_TRUE(other->particles->particles.empty());
}

class WonLevel : public HazardLevel {};

TEST_F(WonLevel, TheWinSetsOffFireworksWhoseFirstBurstIsHeardHalfASecondLater) {
    // The level starts with 10 wood and asks for 5, so this target is met from the start. The
    // other targets are removed, since each of them would hold up the win, and a single frame then
    // completes the level.
    tLevel& level = open(3, STYLE_FOREST, {"resource_wood(10)", "target_wood(5)"});
    std::erase_if(level.targets->targets, [](const tTargetRef& t) { return t->targetType != TARGET_WOOD; });
    game_.runFrames(1);
    ASSERT_EQ(level.levelState, LEVELSTATE_COMPLETE);
    const auto fireworks = objectsOf<tEndingFireworks>(level.scenery->foreground);
    ASSERT_EQ(fireworks.size(), 1u);
    EXPECT_TRUE(fireworks[0]->particles->particles.empty());
    // Other sounds may be playing at the moment of the win, so their number is taken first and the
    // bang is looked for as an increase.
    const int heard = [] {
        int n = 0;
        for (const auto& channel : soundLib::effectChannels) n += platform::ChannelPlaying(channel) ? 1 : 0;
        return n;
    }();
    // 31 frames are 496 ms, just too few for the first burst; 32 are 512 ms.
    game_.runFrames(32);  // 0.5 s of 16 ms frames
    EXPECT_GE(fireworks[0]->particles->particles.size(), 10u);
    EXPECT_GT(effectsPlaying(), heard) << "a bang";
}

}  // namespace
