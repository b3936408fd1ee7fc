// What the buildings give off reaches the level's particle systems: each producer's work puff in the system
// and of the kind it belongs to, the sparks of a finished building, and the sea bubbles, with the ceiling
// they burst at.
#include <typeinfo>

#include "level/buildings/tBuildingSawmill.h"
#include "level/buildings/village.h"
#include "level/scenery/tScenery.h"
#include "shell/particles/tParticle_Building_bakerySteam.h"
#include "shell/particles/tParticle_Building_vapourCloud.h"
#include "shell/particles/tParticle_building.h"
#include "shell/particles/tParticle_seaBubble.h"
#include "shell/particles/tParticles.h"

namespace {

using buildingtests::SteppedVillage;

// Used as the scenery's surface level and as the expected ceiling of bubbles that rise to the top.
// It has to differ from the dy of the buildings placed here, or the two kinds of ceiling could not
// be told apart.
constexpr float kSurface = 120;

// Names the three places a particle can land in: the buildings' own system, and the scenery's
// background and foreground systems.
enum System { kOverBuildings, kBehind, kInFront };

class BuildingParticles : public SteppedVillage {
protected:
    void SetUp() override {
        SteppedVillage::SetUp();
        // An empty level is loaded first, then the scenery with its two particle systems is put in
        // by hand.
        load({});
        auto scenery = std::make_shared<tScenery>();
        scenery->backgroundParticles = tParticles::init();
        scenery->foregroundParticles = tParticles::init();
        scenery->surfaceLevel = kSurface;
        level.scenery = scenery;
    }
    // Lets go of the scenery before the base takes down the rest of the level.
    void TearDown() override {
        level.scenery.reset();
        SteppedVillage::TearDown();
    }
    // Two of the three systems belong to the scenery, so this must not be asked for them once
    // level.scenery has been reset.
    tParticles& system(System which) {
        if (which == kOverBuildings) return *level.buildings->buildingParticles;
        return which == kBehind ? *level.scenery->backgroundParticles : *level.scenery->foregroundParticles;
    }
    // Adds up the three systems, so a test can show that a particle went to the right place and to
    // no other.
    size_t total() {
        return system(kOverBuildings).particles.size() + system(kBehind).particles.size() +
               system(kInFront).particles.size();
    }
};

TEST_F(BuildingParticles, EachProducersWorkPuffGoesWhereItsKindBelongs) {
    struct Case {
        const char* key;
        System system;
        // A reference, because std::type_info cannot be copied; the objects behind typeid live as
        // long as the program.
        const std::type_info& particle;
        bool bubbleToTheBuilding;  // a bubble that stops at the building instead of the water's surface
        float wander;              // how far from the point it may start (a vapour cloud is drawn in to it)
    };
    const Case cases[] = {
        {"building_bakery", kOverBuildings, typeid(tParticle_Building_bakerySteam), false, 0},
        {"building_foundry", kBehind, typeid(tParticle_Building_bakerySteam), false, 0},
        {"building_vapourTrap", kBehind, typeid(tParticle_Building_vapourCloud), false, 120},
        {"building_divingShop", kBehind, typeid(tParticle_seaBubble), false, 1},
        {"building_bubbleCatcher", kBehind, typeid(tParticle_seaBubble), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Empties the systems so that the next puff is the only particle and front() is sure to be
        // it.
        for (System s : {kOverBuildings, kBehind, kInFront}) system(s).particles.clear();
        tBuildingRef building = level.buildings->addBuilding(c.key, 10, 5);
        ASSERT_TRUE(building);
        building->emitWorkParticles(200, 300);
        // One particle in total and one in the expected system together rule out a second puff
        // elsewhere.
        ASSERT_EQ(total(), 1u);
        ASSERT_EQ(system(c.system).particles.size(), 1u);
        const tParticle& puff = *system(c.system).particles.front();
        // Applied to a reference to the base class, typeid gives the class the particle was really
        // made as.
        EXPECT_EQ(typeid(puff), c.particle);
        // A wander of 0 asks for the exact point, as for the bakery's and the foundry's steam.
        EXPECT_NEAR(puff.dx, 200, c.wander);
        EXPECT_NEAR(puff.dy, 300, c.wander);
        // Skipped for steam and vapour, which are not sea bubbles. The bubble catcher's stop at
        // the height of the building, the diving shop's at the surface.
        if (const auto* bubble = dynamic_cast<const tParticle_seaBubble*>(&puff)) {
            EXPECT_FLOAT_EQ(bubble->ceiling, c.bubbleToTheBuilding ? building->dy : kSurface);
        }
    }
    // Kinds that give off nothing of their own while worked.
    for (const char* key : {"building_sawmill", "building_windmill", "building_toolshed", "building_helmeteers"}) {
        tBuildingRef building = level.buildings->addBuilding(key, 12, 5);
        ASSERT_TRUE(building) << key;
        // Taken after the building is added and compared as a difference, since the last case
        // above has left its puff behind.
        const size_t before = total();
        building->emitWorkParticles(200, 300);
        EXPECT_EQ(total(), before) << key;
    }
}

// A sawmill that keeps its sounds and gives off its real sparks.
class HeardSawmill : public tBuildingSawmill {
public:
    using tBuildingSawmill::tBuildingSawmill;
    // Does not call the base, so the sound is noted in order and not played.
    void playSound(const std::string& id) override { sounds.push_back(id); }
    std::vector<std::string> sounds;
};

TEST_F(BuildingParticles, AFinishedBuildingSparksInFrontWithOneFinishingSound) {
    // Built by hand because addBuilding() would make the ordinary sawmill class. init_general()
    // and the push into the list do what is needed to make it part of the level.
    auto mill = std::make_shared<HeardSawmill>(findBuildingKind("building_sawmill"));
    mill->init_general(10, 5, level.buildings.get());
    level.buildings->buildings.push_back(mill);
    // Goes one past the target in a single call, so the building finishes here and changes to its
    // producing state.
    mill->rebuilding_add(float(mill->workToDo) + 1);
    ASSERT_EQ(mill->state, BUILDINGSTATE_PRODUCING);
    const auto& sparks = system(kInFront).particles;
    ASSERT_EQ(sparks.size(), 40u);  // two rings of twenty
    for (const auto& spark : sparks) {
        const tParticle& made = *spark;
        EXPECT_EQ(typeid(made), typeid(tParticle_building));
        EXPECT_NEAR(spark->dx, mill->dx, 40);  // each already a step along its ray
        EXPECT_NEAR(spark->dy, mill->dy, 40);
    }
    // The order counts: first the sound of the work, then a single finishing sound.
    EXPECT_EQ(mill->sounds, (std::vector<std::string>{"building", "buildingComplete"}));
}

TEST_F(BuildingParticles, SeaBubblesRiseBehindTheBuildingsToTheSurface) {
    // A chief hut serves as an example of a building that is no bubble producer; the bubble comes
    // from emitSeaBubble() itself.
    tBuildingRef hut = level.buildings->addBuilding("building_chiefhut", 10, 5);
    ASSERT_TRUE(hut);
    hut->emitSeaBubble(150, 400);
    ASSERT_EQ(system(kBehind).particles.size(), 1u);
    const auto* bubble = dynamic_cast<const tParticle_seaBubble*>(system(kBehind).particles.front().get());
    ASSERT_TRUE(bubble);
    // The start may shift sideways by up to 1, but the height is kept exactly.
    EXPECT_NEAR(bubble->dx, 150, 1);
    EXPECT_FLOAT_EQ(bubble->dy, 400);
    EXPECT_FLOAT_EQ(bubble->ceiling, kSurface);
}

TEST_F(BuildingParticles, ALevelWithoutSceneryShowsNoneAndKeepsGoing) {
    // Takes away both scenery systems after setup. The three kinds chosen all send their work
    // puffs behind the buildings, so each has nowhere to put them.
    level.scenery.reset();
    for (const char* key : {"building_foundry", "building_vapourTrap", "building_bubbleCatcher"}) {
        tBuildingRef building = level.buildings->addBuilding(key, 10, 5);
        ASSERT_TRUE(building) << key;
        building->emitWorkParticles(200, 300);
        building->emitSeaBubble(200, 300);
        building->emitFinishedParticles();
    }
    // Reads the buildings' system directly, as the scenery's no longer exist. Empty means that the
    // puffs, bubbles and sparks were dropped and not sent here instead.
    EXPECT_TRUE(level.buildings->buildingParticles->particles.empty());
}

}  // namespace
