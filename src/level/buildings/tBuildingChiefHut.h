// The chief hut: the crew's home. Its look follows the area, its door is a frame of its own over the hut,
// it never shows worker buttons, and placing it makes its cell the home workers leave from. Under the sea
// it gives off bubbles; in space its red beacon turns while an asteroid shower comes, is on or has just
// passed, and an alarm sounds as each warning starts.
#pragma once

#include <vector>

#include "level/buildings/tBuilding.h"

// What the beacon reads of an asteroid fall of the level's scenery.
struct tAsteroidFallPhase {
    int active = -1;    // 1 while it showers, -1 while it waits for the next shower
    float theTime = 0;  // ms into the current phase
};

class tBuildingChiefHut : public tBuilding {
public:
    float bubbleTime = 0;     // ms
    float lightRotation = 0;  // degrees
    int lightOn = 0;
    int alarmSounded = 0;  // the current warning's alarm has played

    static constexpr float kWarningFromMs = 57000;  // a wait's last 3 s warn of the shower
    static constexpr float kAfterGlowMs = 3000;     // the beacon stays lit this long after a shower
    static constexpr float kNoAfterGlowBeforeMs = 30000;

    using tBuilding::tBuilding;

    std::string imageFor(int sceneryStyle) const override;
    // With several huts the last one placed is home.
    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
    void doEvents_other() override;
    void draw_specific() override;
    void underwaterEvents();
    void spaceEvents();
    // The asteroid falls of the level's scenery; a level without a backdrop has none.
    virtual std::vector<tAsteroidFallPhase> asteroidFalls() const;
};
