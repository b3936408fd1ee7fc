// A power receptacle built in the running game, as a player builds it: the moment its crystal is in, its
// gate opens, and it shows and sounds finished like any building, with its own power-up sound besides.
// LEVEL_SHOTS=<folder> keeps the frame of the sparks (power-finished.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "level/buildings/tBuildingGate.h"
#include "level/buildings/tBuildingPowerReceptical.h"
#include "level/buildings/tBuildings.h"
#include "level/levelStyles.h"
#include "level/scenery/hazard_level.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/particles/tParticle_building.h"
#include "shell/particles/tParticles.h"

namespace {

class PowerPlay : public testsupport::HazardLevel {
protected:
    void shot(const std::string& name) {
        const char* folder = std::getenv("LEVEL_SHOTS");
        if (!folder) return;
        game_.drawnFrame();
        platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768),
                                std::string(folder) + "/power-" + name + ".png");
    }
    int sparks() {
        int n = 0;
        for (const auto& particle : foreground().particles)
            n += dynamic_cast<const tParticle_building*>(particle.get()) ? 1 : 0;
        return n;
    }
};

TEST_F(PowerPlay, AFinishedReceptacleOpensItsGateWithTheFinishedSparksAndBothSounds) {
    tLevel& lv = open(20, STYLE_TEMPLE_TOP, {"resource_crystals(1)", "gate_1(16,11)", "GatePower_1(9,11)"});
    tBuildingPowerReceptical* receptacle = nullptr;
    tBuildingGate* gate = nullptr;
    for (const auto& b : lv.buildings->buildings) {
        if (auto* r = dynamic_cast<tBuildingPowerReceptical*>(b.get())) receptacle = r;
        if (auto* d = dynamic_cast<tBuildingGate*>(b.get())) gate = d;
    }
    ASSERT_NE(receptacle, nullptr);
    ASSERT_NE(gate, nullptr);
    bool clicked = false;
    for (const auto& action : player_.offered())
        if (action.cellX == receptacle->gridX && action.cellY == receptacle->gridY &&
            action.label.rfind("build ", 0) == 0) {
            platform::testing::ClickMouse(int(action.x), int(action.y));
            clicked = true;
        }
    ASSERT_TRUE(clicked) << "the receptacle offers its build button";

    // Up to the frame its one unit of work is done; from the first stroke on nothing else is to be heard.
    int before = 0, sparksBefore = 0;
    for (int i = 0; i < 20 * 60 && receptacle->state == BUILDINGSTATE_REBUILDING; ++i) {
        if (receptacle->workDone > 0) soundLib::stopAllSounds();
        before = effectsPlaying();
        sparksBefore = sparks();
        game_.runFrames(1);
    }
    ASSERT_NE(receptacle->state, BUILDINGSTATE_REBUILDING);
    EXPECT_EQ(gate->state, BUILDINGSTATE_BUILT);
    EXPECT_EQ(sparks() - sparksBefore, 40) << "two rings of twenty, as every finished building gives";
    EXPECT_EQ(effectsPlaying() - before, 2) << "the power-up and the finished building's sound";
    shot("finished");
    for (const std::string& line : game_.logLines()) EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
}

}  // namespace
