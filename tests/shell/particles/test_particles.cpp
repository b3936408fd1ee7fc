// Particle systems: every kind moves and fades and is gone when its life is over; the system drops a
// particle in the pass it flags itself and goes on with the next one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_Building_PipeSteam.h"
#include "shell/particles/tParticle_Building_Wood.h"
#include "shell/particles/tParticle_Building_bakerySteam.h"
#include "shell/particles/tParticle_Building_vapourCloud.h"
#include "shell/particles/tParticle_airshipSmoke.h"
#include "shell/particles/tParticle_areaSelectCloud.h"
#include "shell/particles/tParticle_building.h"
#include "shell/particles/tParticle_dust.h"
#include "shell/particles/tParticle_explosion.h"
#include "shell/particles/tParticle_seaBubble.h"
#include "shell/particles/tParticle_spinningStar.h"
#include "shell/particles/tParticle_targetStar.h"
#include "shell/particles/tParticle_targetStarSmall.h"
#include "shell/particles/tParticle_text.h"
#include "shell/particles/tParticles.h"

namespace {

// The tests turn frames into milliseconds by assuming 10 ms each, often as a literal 10 or in loop
// counts such as lifeMs / 40, so a new value here means reworking those numbers too.
constexpr float kStep = 0.01f;  // 10 ms frames

// The settings live in the global g, so the program state is reset both before and after each
// test. The fixed seed makes the random choices of the particles the same on every run.
class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        platform::SeedRnd(7);
        // Set after the reset, so that the reset cannot undo it.
        g.gameDelta = kStep;
    }
    void TearDown() override { resetProgramState(); }
};

// How many 10 ms frames a particle lives in a system of its own.
int framesToLive(const tParticleRef& particle, int limit = 100000) {
    tParticles system;
    // The caller shares the particle with this system, so its last position can still be read once
    // the system has dropped it.
    system.add(particle);
    int frames = 0;
    // The limit stops the loop for a particle that does not flag itself; the count returned is
    // then the limit itself, which fails the caller's comparison instead of hanging the run.
    while (!system.particles.empty() && frames < limit) {
        system.doEvents();
        ++frames;
    }
    // The pass that drops the particle is counted too, so one that flags itself in its first
    // update gives 1.
    return frames;
}

struct LifeCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // A function rather than a finished particle: the table is built before any SetUp has run, and
    // the test needs two fresh particles, one to watch and one to time.
    std::function<tParticleRef()> make;
    int lifeMs;          // 0: the kind ends otherwise
    bool fadesIn;        // its alpha rises instead of falling
    bool opaqueAtFirst;  // late fade: full alpha for the first quarter
};

class ParticleLife : public Particles, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(ParticleLife, MovesFadesAndIsGoneWhenItsLifeIsOver) {
    const LifeCase& c = GetParam();
    tParticleRef particle = c.make();
    EXPECT_EQ(particle->LifeTime, float(c.lifeMs));
    EXPECT_EQ(particle->LifeLeft, float(c.lifeMs));
    const float x0 = particle->dx, y0 = particle->dy;
    const float alpha0 = particle->alpha;

    tParticles system;
    system.add(particle);
    // These frames of 10 ms add up to a quarter of the life, rounded down to whole frames: 1600 /
    // 40 = 40 frames, or 400 ms of 1600. That is still inside the time in which the late-fading
    // kinds must be opaque.
    for (int i = 0; i < c.lifeMs / 40; ++i) system.doEvents();  // a tenth of the life
    ASSERT_EQ(system.particles.size(), 1u);
    EXPECT_TRUE(particle->dx != x0 || particle->dy != y0) << "it does not move";
    if (c.fadesIn) {
        EXPECT_GT(particle->alpha, alpha0);
    } else if (c.opaqueAtFirst) {
        EXPECT_GE(particle->alpha, 1.0f);
    } else {
        EXPECT_LT(particle->alpha, alpha0);
        // With a quarter of the life gone, an even fade from 1 would stand near 0.75, so the bound
        // leaves room for other curves.
        EXPECT_GT(particle->alpha, 0.5f);
    }
    // Later in its life it is fading out, whatever the kind.
    for (int i = 0; i < c.lifeMs / 20; ++i) system.doEvents();
    // Half of the life was added to the first quarter: for 1600 ms that is 40 + 80 frames, or 1200
    // ms. By then the late-fading kinds must have dropped below full alpha as well.
    if (!c.fadesIn) {
        EXPECT_LT(particle->alpha, 1.0f);
    }

    // Gone after its life, not before.
    EXPECT_NEAR(float(framesToLive(c.make())) * kStep * 1000, float(c.lifeMs), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ParticleLife,
    ::testing::Values(
        LifeCase{"text", [] { return tParticle_text::init("Hello", 100, 100, "standard.24"); }, 1600, false,
                 false},
        LifeCase{"spark", [] { return tParticle_building::init(100, 100, 45, 20); }, 1600, false, false},
        LifeCase{"smallStar", [] { return tParticle_targetStarSmall::init(100, 100); }, 800, false, true},
        LifeCase{"spinningStar", [] { return tParticle_spinningStar::init(100, 100, 30, 50); }, 3000, false, true},
        LifeCase{"chip", [] { return tParticle_Building_Wood::init(100, 100, 3); }, 3500, false, false},
        LifeCase{"bakerySteam", [] { return tParticle_Building_bakerySteam::init(100, 100); }, 1500, false, false},
        LifeCase{"pipeSteam", [] { return tParticle_Building_PipeSteam::init(100, 100); }, 1500, false, false},
        LifeCase{"burnedSteam", [] { return tParticle_Building_BurnedSteam::init(100, 100); }, 1500, false, false},
        LifeCase{"vapourCloud", [] { return tParticle_Building_vapourCloud::init(100, 100); }, 1000, true, false},
        LifeCase{"dust", [] { return tParticle_dust::init(100, 100); }, 1500, false, true}),
    [](const ::testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.name); });

TEST_F(Particles, KindsWithoutALifeEndWhereTheyAreMeantTo) {
    // Smoke sinks below the screen; a bubble bursts at its ceiling; an explosion after its sixteenth frame.
    auto smoke = tParticle_airshipSmoke::init(100, float(g.virtualHeight));
    // The smoke starts at the lower edge of the screen, and y grows downwards, so it has to sink
    // more than 100 further within two seconds.
    const int smokeFrames = framesToLive(smoke);
    EXPECT_GT(smoke->dy, float(g.virtualHeight) + 100);
    EXPECT_LT(smokeFrames, 200);

    auto bubble = tParticle_seaBubble::init2(100, 300, 100);
    EXPECT_EQ(bubble->alpha, 1);
    EXPECT_LT(framesToLive(bubble), 600);
    EXPECT_LT(bubble->dy, 100);
    // Born above its ceiling: invisible, and gone at its first update.
    auto high = tParticle_seaBubble::init2(100, 50, 100);
    EXPECT_EQ(high->alpha, 0);
    EXPECT_EQ(framesToLive(high), 1);

    auto bang = tParticle_explosion::init(100, 100, 0);
    tParticles system;
    system.add(bang);
    system.doEvents();
    EXPECT_EQ(bang->madeSound, 1) << "no delay: it sounds on its first update";
    // The explosion has already had one update in the other system, and framesToLive carries it on
    // from there; the 1 adds that first pass.
    const int frames = framesToLive(bang) + 1;
    // Sixteen pictures shown for 40 to 60 ms each on average give a total from 640 up to 960 ms.
    EXPECT_GE(frames * 10, 16 * 40);
    EXPECT_LT(frames * 10, 16 * 60);

    auto late = tParticle_explosion::init(100, 100, 200);
    system.add(late);
    // 15 frames are 150 ms, still short of the 200 ms delay; the ten after them bring it to 250
    // ms, past the delay.
    for (int i = 0; i < 15; ++i) system.doEvents();
    EXPECT_EQ(late->madeSound, 0);
    EXPECT_EQ(late->frame, 0);
    for (int i = 0; i < 10; ++i) system.doEvents();
    EXPECT_EQ(late->madeSound, 1);
}

TEST_F(Particles, CloudsNeverEndAndWrapBackToTheLeft) {
    auto cloud = tParticle_areaSelectCloud::init();
    cloud->angularSpeed = 100;  // fast, for the test
    cloud->angle = 19;
    tParticles system;
    system.add(cloud);
    system.doEvents();
    // Taken after one pass, so that both positions compared come from the cloud's own update.
    const float startX = cloud->dx;
    for (int i = 0; i < 1000; ++i) system.doEvents();
    EXPECT_EQ(system.particles.size(), 1u);
    // The angle stays in a half-open range: it may equal the first angle but must wrap before it
    // reaches the last.
    EXPECT_GE(cloud->angle, tParticle_areaSelectCloud::kFirstAngle);
    EXPECT_LT(cloud->angle, tParticle_areaSelectCloud::kLastAngle);
    EXPECT_NE(cloud->dx, startX);
    system.setAllAlpha(0.25f);
    EXPECT_EQ(cloud->alpha, 0.25f);
}

// A particle that records its updates and draws, and flags itself on its n-th update.
class Probe : public tParticle {
public:
    Probe(std::vector<std::string>* log, std::string name, int removeOnUpdate)
        : log_(log), name_(std::move(name)), removeOn_(removeOnUpdate) {}
    void doEvents() override {
        log_->push_back("update " + name_);
        // The count is raised before it is compared, so its first value is 1 and a removeOnUpdate
        // of 0 means the probe does not flag itself.
        if (++updates_ == removeOn_) remove = 1;
    }
    void draw() override { log_->push_back("draw " + name_); }

private:
    // Not owned: the log must outlive the probe.
    std::vector<std::string>* log_;
    std::string name_;
    int removeOn_;
    int updates_ = 0;
};

TEST_F(Particles, AParticleFlaggedInItsUpdateIsDroppedAtOnceAndTheNextStillRuns) {
    std::vector<std::string> log;
    tParticles system;
    system.add(std::make_shared<Probe>(&log, "a", 0));
    system.add(std::make_shared<Probe>(&log, "b", 1));
    system.add(std::make_shared<Probe>(&log, "c", 0));
    system.doEvents();
    system.draw();
    // The missing "draw b" shows that b was gone before drawing. "update c" shows that dropping b
    // did not make the loop step over the particle that moved up into its place.
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "update b", "update c", "draw a", "draw c"}));
}

TEST_F(Particles, KindNumbersMakeTheirParticleAndOtherNumbersNothing) {
    const struct {
        int kind;
        size_t made;
    } cases[] = {{PARTICLE_BUILDING_WOOD, 1},
                 {PARTICLE_BAKERY_STEAM, 1},
                 {PARTICLE_AREA_SELECT_CLOUD, 1},
                 {PARTICLE_FOREST_CLOUD, 1},
                 {PARTICLE_TARGET_STAR_SMALL, 1},
                 {PARTICLE_AIRSHIP_SMOKE, 1},
                 {0, 0},
                 {2, 0},
                 {999, 0}};
    for (const auto& c : cases) {
        tParticles system;
        system.createParticle(10, 20, c.kind);
        EXPECT_EQ(system.particles.size(), c.made) << c.kind;
    }
    tParticles system;
    system.createParticle(10, 20, PARTICLE_BUILDING_WOOD);
    // The system keeps ownership, so this pointer is good only while the system holds the chip.
    // The cast gives null for another kind, hence the check before use.
    auto* chip = dynamic_cast<tParticle_Building_Wood*>(system.particles.front().get());
    ASSERT_NE(chip, nullptr);
    EXPECT_GE(chip->frame, 0);
    EXPECT_LE(chip->frame, 2);
}

TEST_F(Particles, ChipsOfEachKindDrawFromTheirOwnThreeFrames) {
    for (int kind = 0; kind < CHIP_KINDS; ++kind) {
        for (int i = 0; i < 20; ++i) {
            tParticles system;
            system.createChip(0, 0, kind);
            auto* chip = dynamic_cast<tParticle_Building_Wood*>(system.particles.front().get());
            ASSERT_NE(chip, nullptr);
            // Each kind owns a block of three frames, so kind 1 must give 3, 4 or 5. Repeating it
            // 20 times makes a stray frame more likely to show.
            EXPECT_GE(chip->frame, 3 * kind);
            EXPECT_LE(chip->frame, 3 * kind + 2);
        }
    }
}

TEST_F(Particles, FinishedRingsAndStarFanStartWhereTheAnglesSay) {
    tParticles rings;
    rings.createFinishedBuildingParticles(100, 100);
    ASSERT_EQ(rings.particles.size(), 40u);
    // The 10th spark of the inner ring points straight up (180 degrees, 0 is down), half a second out.
    EXPECT_FLOAT_EQ(rings.particles[9]->dx, 100);
    EXPECT_FLOAT_EQ(rings.particles[9]->dy, 90);
    // With 18 degrees from spark to spark, the 20th has come full circle and points down, 10 below
    // the centre: 100 + 10.
    EXPECT_FLOAT_EQ(rings.particles[19]->dy, 110);

    tParticles fan;
    fan.createStarSemi(100, 100);
    ASSERT_EQ(fan.particles.size(), 8u);
    auto* first = dynamic_cast<tParticle_spinningStar*>(fan.particles.front().get());
    auto* last = dynamic_cast<tParticle_spinningStar*>(fan.particles.back().get());
    EXPECT_FLOAT_EQ(first->vx, -50);  // -90 degrees: straight left
    EXPECT_FLOAT_EQ(first->vy, 0);
    // Eight stars 25 degrees apart run from -90 to 85. At a speed of 50 the last one has vx = 50 *
    // sin(85), about 49.8, and still rises slightly.
    EXPECT_GT(last->vx, 49);  // 85 degrees
    EXPECT_LT(last->vy, 0);
}

class RecordingLine : public tStarTarget {
public:
    float length = 0;
    int arrived = 0;
    void starReached(float l) override { length = l; }
    void starArrived() override { ++arrived; }
};

TEST_F(Particles, AGoalStarStrikesItsLineDropsSmallStarsAndBurstsAtTheEnd) {
    tParticles panel;
    RecordingLine line;
    auto star = tParticle_targetStar::init(100, 50, 40, 80);
    // The star adds its small stars to the very system that is updating it, so that system's loop
    // must cope with its list growing during a pass.
    star->parent = &panel;
    star->target = &line;
    panel.add(star);
    panel.doEvents();
    // One frame at 80 px a second: 80 * 0.01 = 0.8 px.
    EXPECT_NEAR(line.length, 0.8f, 1e-4);
    // The 40 px line takes 0.5 s, or 50 frames, so 61 in all pass its end. They also stay below
    // the 800 ms a small star lives; many more passes and the first ones would be gone before they
    // are counted.
    for (int i = 0; i < 60; ++i) panel.doEvents();
    EXPECT_EQ(line.arrived, 1);
    int small = 0, burst = 0;
    for (const auto& p : panel.particles) {
        if (dynamic_cast<tParticle_targetStarSmall*>(p.get())) ++small;
        if (dynamic_cast<tParticle_spinningStar*>(p.get())) ++burst;
    }
    EXPECT_GE(small, 4);  // one every 10 px of a 40 px line
    EXPECT_EQ(burst, 5);

    // Without a parent it drops nothing and bursts into nothing.
    tParticles quiet;
    // No target is set either, so the star must also reach the end with no line to tell.
    auto lone = tParticle_targetStar::init(100, 50, 40, 80);
    quiet.add(lone);
    for (int i = 0; i < 60; ++i) quiet.doEvents();
    EXPECT_TRUE(quiet.particles.empty());
}

class RecordingVictims : public tSteamVictims {
public:
    int calls = 0;
    void scaldWalkersWithin(float, float, float distance) override {
        ++calls;
        // Checked inside the call, so a wrong distance fails whichever test is running the steam.
        EXPECT_EQ(distance, 20);
    }
};

TEST_F(Particles, PipeSteamScaldsOnlyWhileThickAndOnlyWithALevel) {
    RecordingVictims victims;
    auto puff = tParticle_Building_PipeSteam::init(100, 100);
    puff->level = &victims;
    tParticles pipe;
    pipe.add(puff);
    int thickFrames = 0;
    while (!pipe.particles.empty()) {
        // Comparing the count before and after the pass counts frames with a scald, however many
        // calls one frame makes.
        const int before = victims.calls;
        pipe.doEvents();
        if (victims.calls > before) ++thickFrames;
    }
    // alpha above 0.3: the first 1050 ms of its 1500.
    EXPECT_NEAR(thickFrames * 10, 1050, 10);

    auto burned = tParticle_Building_BurnedSteam::init(100, 100);
    // Steam of this kind starts without a level, so it has nobody to scald, and without sideways
    // speed.
    EXPECT_EQ(burned->level, nullptr);
    EXPECT_EQ(burned->xSpeed, 0);
}

}  // namespace
