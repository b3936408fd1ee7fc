// The program-wide values every screen shares: the state machine, per-frame timing and mouse,
// the settings held in memory and the six images compiled into the program. They live in one
// object so that a test can put the whole program back to its starting values.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics.h"

class tCircleOut;

constexpr int APP_RUNNING = 1;
constexpr int APP_QUIT = 3;

constexpr int LANGUAGE_ENGLISH = 0;

// What became of the screenshot last asked for.
constexpr int SCREENSHOT_NONE = 0;  // none asked for yet, or not yet written
constexpr int SCREENSHOT_SAVED = 1;
constexpr int SCREENSHOT_FAILED = 2;

constexpr int STATE_START = 0;
constexpr int STATE_MAIN_MENU_RUN = 1;
constexpr int STATE_AREA_SELECT_INIT = 2;
constexpr int STATE_AREA_SELECT_RUN = 3;
constexpr int STATE_LEVEL_INIT = 6;
constexpr int STATE_LEVEL_RUN = 7;
constexpr int STATE_STORYBOARD_INIT = 8;
constexpr int STATE_STORYBOARD_RUN = 9;
constexpr int STATE_MAIN_MENU_INIT = 10;
constexpr int STATE_QUIT = 11;
constexpr int STATE_CREDITS_INIT = 14;
constexpr int STATE_CREDITS_RUN = 15;
constexpr int STATE_BRANDINGS_INIT = 18;
constexpr int STATE_BRANDINGS_RUN = 19;
constexpr int STATE_ACHIEVEMENTS_INIT = 20;
constexpr int STATE_ACHIEVEMENTS_RUN = 21;
constexpr int STATE_WORKLOG_INIT = 24;
constexpr int STATE_WORKLOG_RUN = 25;
constexpr int STATE_AIRSHIP_INIT = 26;
constexpr int STATE_AIRSHIP_RUN = 27;
constexpr int STATE_SIGNALLER_INIT = 28;
constexpr int STATE_SIGNALLER_RUN = 29;
constexpr int STATE_FISH_INIT = 30;
constexpr int STATE_FISH_RUN = 31;
constexpr int STATE_BINARY_CALCULATOR_INIT = 32;
constexpr int STATE_BINARY_CALCULATOR_RUN = 33;
constexpr int STATE_FINAL_BONUS_INIT = 34;
constexpr int STATE_FINAL_BONUS_RUN = 35;
constexpr int STATE_TUTORIAL_INIT = 36;
constexpr int STATE_TUTORIAL_RUN = 37;
constexpr int STATE_TUTORIAL_QUESTION_INIT = 38;
constexpr int STATE_TUTORIAL_QUESTION_RUN = 39;
constexpr int STATE_CHALLENGE_INIT = 40;
constexpr int STATE_CHALLENGE_RUN = 41;

struct Globals {
    // state machine
    int appState = APP_RUNNING;
    int gameState = STATE_START;
    int language = LANGUAGE_ENGLISH;
    int currentLevelNumber = 0;  // the campaign level to play next
    int currentChallengeNumber = 0;
    int currentStoryboardNumber = 0;
    int storyboardInFlow = 0;        // 1: the story screen continues into the campaign
    int stateAfterAchievements = 0;  // where the achievement screen leads; 0 the world map
    int tutorialOffered = 0;         // 1 once the main menu has asked about the tutorial in this run

    // per frame
    float gameDelta = 0;
    float frameDelta = 0;
    int64_t lastFrameMillis = 0;
    int mouseHit = 0;
    float mouseX = 0;
    float mouseY = 0;

    // screen
    int virtualWidth = 1024;
    int virtualHeight = 768;
    int screenWidth = 1024;
    int screenHeight = 768;
    float fadeTime = 0;
    std::shared_ptr<tCircleOut> circleTransition;
    int screenshotPending = 0;
    std::string screenshotPath;
    int screenshotResult = SCREENSHOT_NONE;

    // settings in memory (the values before the settings file is read)
    std::string settingsFolder;
    int forceDirectX7 = 0;
    int forceDirectX9 = 0;
    int forceOpenGL = 0;
    int overrideColourDepth = 0;
    int overrideFreq = 0;
    int musicVolume = 0;
    int soundVolume = 5;
    int lastUserId = 0;
    int screenMode = 0;
    int escapeExits = 0;
    int useFurryCursor = 0;
    int skipConversations = 0;
    // A new profile of exactly this name starts with every campaign and bonus level completed.
    std::string unlockAllName = "p4rsn1p";

    // the images compiled into the program
    platform::ImageRef imgNoImage;
    platform::ImageRef imgPointer;
    platform::ImageRef imgLoadingScreen;
    platform::ImageRef imgLoadingBarTop;
    platform::ImageRef imgLoadingBarBottom;
    platform::ImageRef imgCursorArrow;

    // the images many screens share, fetched by key once the image table is read
    platform::ImageRef imgButtonBacking, imgBuildButton, imgAddButton, imgSubButton, imgClearButton;
    platform::ImageRef imgGatherButton, imgGatherButtonTop, imgConstructButton, imgFlagPole;
    platform::ImageRef imgTinyDuzo, imgTinyDuzoO, imgProgressBar, imgBigProgressTop, imgBigProgressBottom;
    platform::ImageRef imgBlackScreen, imgShowCircle, imgGlowDot, imgParticleBuilding, imgSteamParticle;
    platform::ImageRef imgParticleGlowDot;
};

// The one instance. resetProgramState() puts it and every service table back to their starting values.
extern Globals g;
void resetProgramState();
// What a layer above the shell keeps program-wide, put back by resetProgramState() too.
void addProgramReset(std::function<void()> reset);
