/*
 * Tells the main loop how to make each kind of level: every registration pairs a create state with
 * a run state and gives a function that builds the level and initialises it. current then looks
 * for a live level under the campaign and challenge run states only, so it does not return the
 * tutorial.
 */
#include "level/levelScreen.h"

#include "level/achievements/tAchievements.h"
#include "level/challenge/tLevelChallenge.h"
#include "level/tutorial/tLevelTutorial.h"
#include "level/world/TPathfinder.h"
#include "shell/globals.h"
#include "shell/screens.h"

tLevelRef levelScreen::current() {
    // Each kind lets its level go when its run state is left, so at most one of them is live.
    if (tLevelRef campaign = liveScreen<tLevel>(STATE_LEVEL_RUN)) return campaign;
    return liveScreen<tLevel>(STATE_CHALLENGE_RUN);
}

void levelScreen::registerScreens() {
    // The function reads the level number when it is called, not when it is registered, so
    // g.currentLevelNumber must be set before the level is made.
    screens.registerKind(
        STATE_LEVEL_INIT, STATE_LEVEL_RUN,
        [] {
            auto level = std::make_shared<tLevel>();
            level->init(g.currentLevelNumber);
            return level;
        },
        true);
    screens.registerKind(
        STATE_CHALLENGE_INIT, STATE_CHALLENGE_RUN,
        [] {
            auto level = std::make_shared<tLevelChallenge>();
            level->init(g.currentChallengeNumber);
            return level;
        },
        true);
    screens.registerKind(
        STATE_TUTORIAL_INIT, STATE_TUTORIAL_RUN,
        [] {
            auto tutorial = std::make_shared<tLevelTutorial>();
            tutorial->init(0);
            return tutorial;
        },
        true);
    // The pathfinder is reset with the program, apart from any single level.
    addProgramReset([] { TPathfinder::reset(); });
    tAchievements::registerHooks();
}
