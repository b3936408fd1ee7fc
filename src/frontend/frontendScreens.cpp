/*
 * Gives the main loop one maker function per front-end screen. Each maker builds a new screen
 * object, runs its init and returns it as a tScreen, and registerScreens ties it to an INIT and a
 * RUN state. What a maker needs to know comes from the globals, such as the storyboard number, and
 * three of them also set the global fade time.
 */
#include "frontend/frontendScreens.h"

#include <memory>

#include "frontend/achievements/tAchievementScreen.h"
#include "frontend/mainMenu/tMainMenu.h"
#include "frontend/story/TStoryboard.h"
#include "frontend/story/tCredits.h"
#include "frontend/tutorialQuestion/tTutorialQuestion.h"
#include "frontend/worldMap/tAreaSelect.h"
#include "shell/globals.h"
#include "shell/screens.h"

namespace {
constexpr float kFadeMillis = 1500;

std::shared_ptr<tScreen> makeMainMenu() {
    auto menu = std::make_shared<tMainMenu>();
    // Has to run before the menu is handed out: its doEvents and draw use the boards and scenery
    // made here without a null check.
    menu->init();
    return menu;
}

std::shared_ptr<tScreen> makeWorldMap() {
    // The map comes up out of black.
    g.fadeTime = kFadeMillis;
    auto map = std::make_shared<tAreaSelect>();
    map->init();
    return map;
}

std::shared_ptr<tScreen> makeStoryScreen() {
    g.fadeTime = kFadeMillis;
    auto story = std::make_shared<TStoryboard>();
    // The number is read at this moment, so g.currentStoryboardNumber must be set before the maker
    // is called.
    story->init(TStoryboard::scriptName(g.currentStoryboardNumber));
    return story;
}

std::shared_ptr<tScreen> makeTutorialQuestion() {
    auto question = std::make_shared<tTutorialQuestion>();
    question->init();
    return question;
}

std::shared_ptr<tScreen> makeCredits() {
    auto credits = std::make_shared<tCredits>();
    credits->init();
    return credits;
}

std::shared_ptr<tScreen> makeAchievementScreen() {
    auto board = std::make_shared<tAchievementScreen>();
    board->init();
    // The board comes up out of black too.
    g.fadeTime = kFadeMillis;
    return board;
}
}  // namespace

void frontendScreens::registerScreens() {
    // The makers are passed on, not called, so registering builds no screen and loads no image.
    screens.registerKind(STATE_MAIN_MENU_INIT, STATE_MAIN_MENU_RUN, makeMainMenu);
    screens.registerKind(STATE_AREA_SELECT_INIT, STATE_AREA_SELECT_RUN, makeWorldMap);
    screens.registerKind(STATE_STORYBOARD_INIT, STATE_STORYBOARD_RUN, makeStoryScreen);
    screens.registerKind(STATE_CREDITS_INIT, STATE_CREDITS_RUN, makeCredits);
    screens.registerKind(STATE_TUTORIAL_QUESTION_INIT, STATE_TUTORIAL_QUESTION_RUN, makeTutorialQuestion);
    screens.registerKind(STATE_ACHIEVEMENTS_INIT, STATE_ACHIEVEMENTS_RUN, makeAchievementScreen);
}
