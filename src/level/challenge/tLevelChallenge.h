// A challenge level: an ordinary level read from its own script, opened by the challenge's intro card
// instead of a scene, closed by the challenge result panel, with a particle system of its own. The
// pause menu may open while the card is still shown.
#pragma once

#include "level/tLevel.h"
#include "shell/particles/tParticles.h"

class tLevelChallenge : public tLevel {
public:
    tParticlesRef parts;

    // Its run and draw are a campaign level's with the particles after the scenery.
    void init(int challengeNumber) override;
    void loadLevelData() override;

protected:
    void leaveUnplayable() override;
    void doEvents_ownParts() override;
    void draw_ownParts() override;
    bool menuOpensDuringConversation() const override { return true; }
};
