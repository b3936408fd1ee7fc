// The tutorial: an ordinary level read from its own script, whose dialogue teaches the controls one step
// at a time and points at things with the bobbing arrow. The dialogue has no skip button and runs even
// when the player has turned the opening scenes off. The clock keeps counting for the result panel's time
// score but neither the clock nor the goals are shown, and no key opens the pause menu: only the menu
// button does, also in the middle of the dialogue.
#pragma once

#include "level/tLevel.h"

class tLevelTutorial : public tLevel {
public:
    // Whatever number it is given, the tutorial plays its own script, the one of level 100.
    static constexpr int kScriptNumber = 100;

    void init(int levelNumber) override;
    void doEvents() override;
    void draw() override;
    void loadLevelData() override;
};
