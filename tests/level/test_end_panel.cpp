// The end-of-level panels and the pause menu: the rating at its edges, the stages cut short by clicks, the
// bonus and challenge variants, and a player's way through level 1 into level 2 and through the pause menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "frontend/worldMap/tLevelSelectButton.h"
#include "level/achievements/achievementKinds.h"
#include "level/achievements/tAchievements.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScreen.h"
#include "level/panels/tEndOfChallengeLevelPanel.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tEndOfLevelPanelBonus.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tButton.h"
#include "shell/tCircleOut.h"
#include "shell/tGameMenu.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"

namespace {

using testsupport::GameHarness;

struct RatingCase {
    int timeScore;
    int merit;
};

TEST(EndPanelRating, GoldFrom1000SilverFrom500ElseBronze) {
    const RatingCase cases[] = {{0, MERIT_BRONZE},   {499, MERIT_BRONZE}, {500, MERIT_SILVER},
                                {999, MERIT_SILVER}, {1000, MERIT_GOLD},  {1024, MERIT_GOLD}};
    for (const RatingCase& c : cases) {
        const float ratio = tEndOfLevelPanel::ratioOfTimeScore(c.timeScore);
        EXPECT_LE(ratio, 1.0f);
        EXPECT_EQ(tEndOfLevelPanel::meritOfRatio(ratio), c.merit) << c.timeScore;
    }
    EXPECT_FLOAT_EQ(tEndOfLevelPanel::ratioOfTimeScore(500), 0.5f);
}

TEST(EndPanelRating, TheTimeScoreAtTheEdgesOfTheGoodAndTheEndTime) {
    tLevelTime clock;
    clock.levelGoodTime = 120'000;
    clock.levelEndTime = 300'000;
    const std::pair<float, int> cases[] = {{95'500, 1024}, {119'999, 1000}, {120'000, 1000},
                                           {210'000, 500}, {299'900, 0},    {300'000, 0}};
    for (auto [t, score] : cases) {
        clock.levelTime = t;
        EXPECT_EQ(clock.getTimerScore(), score) << t;
    }
}

TEST(EndPanelScreenshot, TheFileIsNamedByPrefixLevelDateAndTime) {
    const std::string name = tEndOfLevelPanel::screenshotFileName("Duzovuze_2_Screenshot_Level_", 12);
    EXPECT_TRUE(std::regex_match(
        name, std::regex(R"(Duzovuze_2_Screenshot_Level_12_\d\d-[A-Z][a-z]{2}-\d{4}_\d\d-\d\d-\d\d\.jpg)")))
        << name;
}

// A level read from its script but played by hand, frame by frame, with the panel under test.
class EndPanel : public ::testing::Test {
protected:
    GameHarness game;
    std::shared_ptr<tLevel> level = std::make_shared<tLevel>();
    tEndOfLevelPanel* panel = nullptr;

    void SetUp() override {
        level->init(1);
        ASSERT_EQ(level->scriptLoaded, 1);
        g.frameDelta = g.gameDelta = 0.016f;
        // A time score of 500: silver.
        level->levelTime->levelGoodTime = 100'000;
        level->levelTime->levelEndTime = 300'000;
        level->levelTime->levelTime = 200'000;
        use(level->endLevelPanel.get());
    }
    void use(tEndOfLevelPanel* p) { panel = p; }
    void frame(bool click = false) {
        g.mouseHit = click ? 1 : 0;
        g.mouseX = g.mouseY = 5;
        panel->doEvents();
    }
    void runUntilStage(int stage, int limit = 2000) {
        for (int i = 0; i < limit && panel->substate < stage; ++i) frame();
    }
    void showPanel() {
        panel->activate();
        for (int i = 0; i < 400 && panel->state != PANEL_SHOWN; ++i) frame();
        ASSERT_EQ(panel->state, PANEL_SHOWN);
    }
};

// The rainbow of a partial rating ends along the ray from its centre through the star, wherever the star
// stands: just short of the ray both edges of the band are drawn, just past it neither is.
TEST_F(EndPanel, TheRainbowEndsAlongItsRadiusAtTheStar) {
    platform::testing::DrawFrames(true);
    panel->state = PANEL_SHOWN;
    panel->substate = 6;  // filled to its share
    panel->dx = 512;
    const float R = panel->layout.rainbowRadius;
    const float cx = panel->dx;
    const float cy = panel->dy + float(platform::ImageHeight(panel->img_rainbow) / 2) - 10;
    // The band's inner and outer edges lie 45 px inside and 28 px outside the star's radius.
    const float inner = R - 39, outer = R + 22;
    for (const float share : {0.12f, 0.3f, 0.5f, 0.62f, 0.75f, 0.88f}) {
        SCOPED_TRACE(share);
        panel->rainbow_totalPercentage = share;
        platform::Cls();
        panel->draw_timeRainbow();
        const platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
        if (const char* folder = std::getenv("LEVEL_SHOTS"))
            platform::SavePixmapPNG(shot,
                                    std::string(folder) + "/rainbow" + std::to_string(int(share * 100)) + ".png");
        const float star = 180 * share - 90;
        auto drawnAt = [&](float radius, float degrees) {
            const float a = degrees * float(M_PI) / 180;
            const uint32_t p = shot.at(int(cx + radius * std::sin(a)), int(cy - radius * std::cos(a)));
            return platform::redOf(p) + platform::greenOf(p) + platform::blueOf(p) > 60;
        };
        for (const float radius : {inner, outer}) {
            EXPECT_TRUE(drawnAt(radius, star - 6)) << "short of the star at radius " << radius;
            EXPECT_FALSE(drawnAt(radius, star + 6)) << "past the star at radius " << radius;
        }
    }
}

// At a time score of 0 the star stays at the left foot, and of the rainbow only the lowest 10 rows of the left
// leg show, whole, as the picture has them: nothing above them, nothing right of the leg. The same in the
// campaign, bonus and challenge panels (the challenge panel's star rides a smaller radius). LEVEL_SHOTS=<folder>
// keeps each (rainbow0-<panel>.png).
TEST_F(EndPanel, AtATimeScoreOf0OnlyTheLowestTenRowsOfTheLeftLegShow) {
    platform::testing::DrawFrames(true);
    struct PanelCase {
        const char* name;
        std::shared_ptr<tEndOfLevelPanel> panel;
    };
    const PanelCase cases[] = {{"campaign", level->endLevelPanel},
                               {"bonus", tEndOfLevelPanelBonus::init2(level.get())},
                               {"challenge", tEndOfChallengeLevelPanel::init2(level.get())}};
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        tEndOfLevelPanel& p = *c.panel;
        p.state = PANEL_SHOWN;
        p.substate = 6;
        p.dx = 512;
        p.rainbow_totalPercentage = 0;
        const int h = platform::ImageHeight(p.img_rainbow), w = platform::ImageWidth(p.img_rainbow);
        const int bottom = int(p.dy) + h / 2;  // the picture's lowest row is bottom - 1
        const int legRight = int(p.dx) - 252;  // the left leg lies left of this
        // The rainbow alone (its star left out), then the whole picture to compare with.
        platform::Cls();
        const platform::Pixmap empty = platform::GrabPixmap(0, 0, 1024, 768);
        const platform::ImageRef star = p.img_rainbowStar;
        p.img_rainbowStar = nullptr;
        platform::Cls();
        p.draw_timeRainbow();
        p.img_rainbowStar = star;
        const platform::Pixmap shown = platform::GrabPixmap(0, 0, 1024, 768);
        platform::Cls();
        platform::DrawImage(p.img_rainbow, p.dx, p.dy);
        const platform::Pixmap whole = platform::GrabPixmap(0, 0, 1024, 768);
        if (const char* folder = std::getenv("LEVEL_SHOTS")) {
            platform::Cls();
            p.draw_timeRainbow();
            platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768),
                                    std::string(folder) + "/rainbow0-" + c.name + ".png");
        }
        int outside = 0, footInk = 0, footMissing = 0;
        for (int y = std::max(0, bottom - h); y < std::min(768, bottom); ++y)
            for (int x = std::max(0, int(p.dx) - w / 2); x < std::min(1024, int(p.dx) + w / 2); ++x) {
                const bool inFoot = y >= bottom - 10 && x < legRight;
                if (!inFoot) {
                    outside += shown.at(x, y) != empty.at(x, y);
                    continue;
                }
                footInk += whole.at(x, y) != empty.at(x, y);
                footMissing += shown.at(x, y) != whole.at(x, y);
            }
        EXPECT_EQ(outside, 0) << "pixels of the rainbow above its lowest rows or right of its left leg";
        EXPECT_EQ(footMissing, 0) << "pixels of the left leg's lowest rows not shown as the picture has them";
        EXPECT_GT(footInk, 10 * 40) << "the lowest rows of the left leg hold the leg's bands";
    }
}

TEST_F(EndPanel, ClicksCutEachStageShortAndOneClickInTheFillReachesTheButtons) {
    panel->activate();
    panel->activate();  // a second win changes nothing
    EXPECT_EQ(panel->state, PANEL_ACTIVATED);
    // Clicks during the wait are not looked at.
    for (int i = 0; i < 150; ++i) frame(true);
    EXPECT_EQ(panel->state, PANEL_ACTIVATED);
    for (int i = 0; i < 20 && panel->state == PANEL_ACTIVATED; ++i) frame();
    EXPECT_EQ(panel->state, PANEL_FADE_IN);
    frame(true);  // ends the fade; the stages start in the same frame
    EXPECT_EQ(panel->state, PANEL_SHOWN);
    EXPECT_EQ(panel->alpha, 1);
    EXPECT_EQ(panel->substate, 1);
    EXPECT_EQ(g.mouseHit, 0);
    const int expectedBuildings = level->buildings->getBuildingsScore();
    const int expectedResources = level->resources->getResourceScore();
    for (int stage = 1; stage <= 4; ++stage) {
        frame(true);
        EXPECT_EQ(panel->substate, stage + 1);
        EXPECT_EQ(g.mouseHit, 0) << "stage " << stage << " takes its click";
    }
    EXPECT_EQ(panel->visibleBuildingScore, expectedBuildings);
    EXPECT_EQ(panel->visibleResourceScore, expectedResources);
    EXPECT_FLOAT_EQ(panel->rainbow_totalPercentage, 0.5f);
    EXPECT_FLOAT_EQ(panel->timeToMove, 1500);
    frame(true);  // ends the fill and the rating pause, records, and is left for the buttons
    EXPECT_EQ(panel->substate, 7);
    EXPECT_EQ(panel->visibleTimeScore, 500);
    EXPECT_EQ(panel->totalScore, expectedBuildings + expectedResources + 500);
    EXPECT_EQ(panel->meritScore, MERIT_SILVER);
    EXPECT_EQ(tUsers::currentUser->levelScores[1], panel->totalScore);
    EXPECT_EQ(tUsers::currentUser->levelMerits[1], MERIT_SILVER);
    // Recorded once: a better result later in the same panel is impossible.
    tUsers::currentUser->levelScores[1] = 0;
    for (int i = 0; i < 200; ++i) frame(true);
    EXPECT_EQ(tUsers::currentUser->levelScores[1], 0);
}

TEST_F(EndPanel, WithoutClicksTheStagesTakeTheirTimesAndTheFillRunsFasterInCampaignLevels) {
    level->levelTime->levelTime = 50'000;  // 1050: gold, full fill of 3000 ms of fill clock
    showPanel();
    int frames = 0;
    runUntilStage(5);
    while (panel->substate == 5 && frames < 1000) {
        frame();
        ++frames;
    }
    // 3000 / 1.1 ms of real time is about 170 frames of 16 ms.
    EXPECT_NEAR(frames, 171, 2);
    EXPECT_EQ(panel->meritScore, 0);  // not yet recorded
    runUntilStage(7);
    EXPECT_EQ(panel->meritScore, MERIT_GOLD);
    EXPECT_EQ(panel->visibleTimeScore, 1050);
}

TEST_F(EndPanel, ATimeScoreOf0EndsTheFillInItsFirstFrame) {
    level->levelTime->levelTime = 400'000;
    showPanel();
    runUntilStage(5);
    frame();
    EXPECT_EQ(panel->substate, 6);
    EXPECT_EQ(panel->visibleTimeScore, 0);
    runUntilStage(7);
    EXPECT_EQ(panel->meritScore, MERIT_BRONZE);
}

TEST_F(EndPanel, TheCampaignButtonsRetryGoToTheMapAndGoOn) {
    showPanel();
    runUntilStage(7);
    g.gameState = STATE_LEVEL_RUN;
    g.currentLevelNumber = 1;
    panel->buttonNext->hasBeenClicked = 1;
    frame();
    EXPECT_EQ(g.gameState, STATE_LEVEL_INIT);
    EXPECT_EQ(g.currentLevelNumber, 2);
    panel->buttonMenu->hasBeenClicked = 1;
    frame();
    EXPECT_EQ(g.gameState, STATE_AREA_SELECT_INIT);
    panel->buttonRetry->hasBeenClicked = 1;
    frame();
    EXPECT_EQ(g.gameState, STATE_LEVEL_INIT);
    EXPECT_EQ(g.currentLevelNumber, 2);
}

// Save a Picture writes to the documents folder. A relative XDG_DOCUMENTS_DIR or XDG_CONFIG_HOME names no
// folder of the player's and is passed over as if it were not set: the picture goes where user-dirs.dirs in
// ~/.config says, never under the folder the game runs in.
TEST_F(EndPanel, ARelativeDocumentsOrConfigFolderIsPassedOver) {
    const std::string home = game.temp().file("home");
    std::filesystem::create_directories(home + "/Papers");
    testsupport::writeFile(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    // What a relative config folder would have found, read from the working folder.
    testsupport::TempDir working;
    testsupport::writeFile(working.file("config/user-dirs.dirs"),
                           "XDG_DOCUMENTS_DIR=\"" + working.path() + "\"\n");
    const std::shared_ptr<void> workedIn(
        nullptr, [was = std::filesystem::current_path()](void*) { std::filesystem::current_path(was); });
    std::filesystem::current_path(working.path());
    showPanel();
    runUntilStage(7);
    struct Case {
        std::optional<std::string> documents, config;
    };
    for (const Case& c :
         {Case{"Pictures", std::nullopt}, Case{std::nullopt, "config"}, Case{"./Pictures", "config/"}}) {
        SCOPED_TRACE(c.documents.value_or("-") + " " + c.config.value_or("-"));
        testsupport::EnvOverride documents("XDG_DOCUMENTS_DIR", c.documents);
        testsupport::EnvOverride config("XDG_CONFIG_HOME", c.config);
        panel->buttonScreenshot->hasBeenClicked = 1;
        frame();
        EXPECT_EQ(std::filesystem::path(g.screenshotPath).parent_path(), home + "/Papers");
        g.screenshotPending = 0;
        const std::vector<std::string> lines = game.logLines();
        for (const auto& [variable, value] :
             {std::pair{"XDG_DOCUMENTS_DIR", c.documents}, std::pair{"XDG_CONFIG_HOME", c.config}}) {
            if (!value) continue;
            EXPECT_NE(std::find(lines.begin(), lines.end(),
                                std::string("The variable ") + variable + " holds the relative path \"" + *value +
                                    "\"; it is ignored, as if it were not set."),
                      lines.end());
        }
    }
}

TEST_F(EndPanel, TheBonusPanelShowsOnlyTheTimeButRecordsTheWholeTotalAsABonusLevel) {
    auto bonus = tEndOfLevelPanelBonus::init2(level.get());
    use(bonus.get());
    level->levelNumber = 2;
    g.gameState = STATE_SIGNALLER_RUN;
    g.currentLevelNumber = 30;
    showPanel();
    EXPECT_EQ(panel->substate, 4);  // stages 1 to 3 are skipped
    const float before = panel->rainbowStarRotation;
    runUntilStage(7);
    EXPECT_EQ(panel->rainbowStarRotation, before);  // the bonus star does not turn
    const int total = level->buildings->getBuildingsScore() + level->resources->getResourceScore() + 500;
    EXPECT_EQ(tUsers::currentUser->BonusScores[2], total);
    EXPECT_EQ(tUsers::currentUser->BonusMerits[2], MERIT_SILVER);
    EXPECT_EQ(tUsers::currentUser->levelScores[2], 0);
    // Retry plays the bonus level again and keeps the campaign's place, so it still leads on to the story.
    panel->buttonRetry->hasBeenClicked = 1;
    frame();
    EXPECT_EQ(g.gameState, STATE_SIGNALLER_INIT);
    EXPECT_EQ(g.currentLevelNumber, 30);
    g.gameState = STATE_SIGNALLER_RUN;
    panel->buttonNext->hasBeenClicked = 1;
    frame();
    // Winning the signal bonus level is an achievement, celebrated before the story goes on.
    EXPECT_EQ(g.gameState, STATE_ACHIEVEMENTS_INIT);
    EXPECT_EQ(g.stateAfterAchievements, STATE_STORYBOARD_INIT);
    EXPECT_EQ(g.currentStoryboardNumber, 3);
    EXPECT_EQ(tUsers::currentUser->achievements[ACHIEVEMENT_SIGNAL], 1);
}

// A bonus level can be won after its time ran out, with nothing else to score: its total is 0, and yet it
// is won for the map, the level board and the achievements.
TEST_F(EndPanel, ABonusLevelWonAfterItsTimeCountsAsWon) {
    auto bonus = tEndOfLevelPanelBonus::init2(level.get());
    use(bonus.get());
    level->levelNumber = 2;
    level->buildings->buildings.clear();
    level->resources->resources.clear();
    level->levelTime->levelTime = 400'000;
    g.gameState = STATE_SIGNALLER_RUN;
    g.currentLevelNumber = 30;
    showPanel();
    runUntilStage(7);
    EXPECT_EQ(panel->totalScore, 0);
    EXPECT_EQ(panel->meritScore, MERIT_BRONZE);
    const tUser& user = *tUsers::currentUser;
    EXPECT_GT(user.BonusScores[2], 0);
    EXPECT_EQ(tLevelSelectButton::lookFor(LEVEL_BUTTON_BONUS, 2, &user), LEVEL_LOOK_WOOD);
    panel->buttonNext->hasBeenClicked = 1;
    frame();
    EXPECT_EQ(g.gameState, STATE_ACHIEVEMENTS_INIT);
    EXPECT_EQ(user.achievements[ACHIEVEMENT_SIGNAL], 1);
    EXPECT_NE(testsupport::readFile(game.userFile("User0.txt")).find("\r\nbonusScore(2,1)\r\n"),
              std::string::npos);
}

TEST_F(EndPanel, TheChallengePanelHasNoNextAndItsMenuButtonLeadsOnThroughTheFlow) {
    auto challenge = tEndOfChallengeLevelPanel::init2(level.get());
    use(challenge.get());
    level->levelNumber = 15;
    g.gameState = STATE_CHALLENGE_RUN;
    EXPECT_FALSE(panel->buttonNext);
    EXPECT_EQ(panel->buttonRetry->dx, 312);
    EXPECT_EQ(panel->buttonMenu->dx, 712);
    showPanel();
    runUntilStage(7);
    EXPECT_EQ(tUsers::currentUser->challengeLevelScores[15], panel->totalScore);
    panel->buttonMenu->hasBeenClicked = 1;
    frame();
    EXPECT_EQ(g.gameState, STATE_AREA_SELECT_INIT);  // challenge 15 goes to the map, not to the airship
    panel->buttonRetry->hasBeenClicked = 1;
    frame();
    EXPECT_EQ(g.gameState, STATE_CHALLENGE_INIT);
}

TEST_F(EndPanel, TheLastChallengeRecordedReachesEveryChallengeAndItsTotemOnTheWayToTheMap) {
    for (int c = 1; c <= 14; ++c) tUsers::currentUser->challengeLevelScores[size_t(c)] = 100;
    auto challenge = tEndOfChallengeLevelPanel::init2(level.get());
    use(challenge.get());
    level->levelNumber = 15;
    g.gameState = STATE_CHALLENGE_RUN;
    showPanel();
    runUntilStage(7);
    // Recorded with the result, though a challenge's panel has no Next to count the level's end.
    EXPECT_EQ(tUsers::currentUser->achievements[ACHIEVEMENT_ALL_CHALLENGES], 1);
    panel->buttonMenu->hasBeenClicked = 1;
    frame();
    EXPECT_EQ(g.gameState, STATE_ACHIEVEMENTS_INIT);
    EXPECT_EQ(g.stateAfterAchievements, STATE_AREA_SELECT_INIT);
    EXPECT_EQ(tUsers::currentUser->totem[5], TOTEM_EARNED);
}

// ---- Played as a player plays: clicks through the real main loop --------------------------------------------

void click(GameHarness& game, float x, float y) {
    platform::testing::ClickMouse(int(x), int(y));
    game.runFrames(1);
}

// Opens the level and clicks through its opening scene.
void startLevel(GameHarness& game, int number) {
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openLevel(number));
    ASSERT_TRUE(player.passConversation());
}

// Saves the frame just drawn when GAME_TEST_FRAMES names a folder, to look at as a player.
void grabFrame(const std::string& name) {
    const char* folder = std::getenv("GAME_TEST_FRAMES");
    if (!folder) return;
    platform::SavePixmapJPeg(platform::GrabPixmap(0, 0, 1024, 768), std::string(folder) + "/" + name + ".jpg", 90);
}

class PlayedLevel : public ::testing::Test {
protected:
    GameHarness game;
    std::string documents = game.temp().file("documents");
    std::string oldDocuments;
    bool hadDocuments = false;

    void SetUp() override {
        std::filesystem::create_directories(documents);
        if (const char* old = std::getenv("XDG_DOCUMENTS_DIR")) {
            hadDocuments = true;
            oldDocuments = old;
        }
        setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    }
    void TearDown() override {
        if (hadDocuments)
            setenv("XDG_DOCUMENTS_DIR", oldDocuments.c_str(), 1);
        else
            unsetenv("XDG_DOCUMENTS_DIR");
    }
};

TEST_F(PlayedLevel, Level1IsWonItsPanelCountsUpAndNextLeadsIntoLevel2WithTheResultOnDisk) {
    startLevel(game, 1);
    ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
    tLevel* level = levelScreen::current().get();
    const testsupport::AutoplayResult result = testsupport::Autoplayer(game).play();
    ASSERT_TRUE(result.won) << result.failure;
    tEndOfLevelPanel& panel = *level->endLevelPanel;
    EXPECT_EQ(panel.state, PANEL_ACTIVATED);

    // The panel waits, fades in and counts up by itself.
    game.runFrames(2500 / GameHarness::kFrameMillis + 40);
    ASSERT_EQ(panel.state, PANEL_SHOWN);
    EXPECT_EQ(panel.substate, 1);
    game.runFrames(20);
    EXPECT_GT(panel.visibleBuildingScore, 0);
    EXPECT_LT(panel.visibleBuildingScore, panel.buildingScore);
    for (int i = 0; i < 1000 && panel.substate < 7; ++i) game.runFrames(1);
    ASSERT_EQ(panel.substate, 7);
    EXPECT_EQ(panel.visibleBuildingScore, panel.buildingScore);
    EXPECT_EQ(panel.visibleResourceScore, panel.resourceScore);
    EXPECT_EQ(panel.visibleTimeScore, panel.timeScore);
    EXPECT_GT(panel.timeScore, 0);
    const int total = panel.totalScore;
    const int merit = panel.meritScore;
    EXPECT_EQ(total, panel.buildingScore + panel.resourceScore + panel.timeScore);
    game.runFrames(2);
    grabFrame("end_panel");

    const std::string profile = testsupport::readFile(game.userFile("User0.txt"));
    EXPECT_NE(profile.find("\r\nlevelScore(1," + std::to_string(total) + ")\r\nlevelMerit(1," +
                           std::to_string(merit) + ")\r\n"),
              std::string::npos);

    // The screenshot: asked for in one frame, without a message in it, and written after that frame; the
    // message follows the write from the next frame on and tells how it went.
    auto takeScreenshot = [&] {
        click(game, 512, 580);
        for (int i = 0; i < 20 && panel.awaitedScreenshot.empty(); ++i) game.runFrames(1);
        ASSERT_FALSE(panel.awaitedScreenshot.empty());
        EXPECT_EQ(g.screenshotPending, 0);
        EXPECT_EQ(panel.screenshotTextAlpha, 0);
        EXPECT_EQ(g.screenshotPath, panel.awaitedScreenshot);
        game.runFrames(1);
        EXPECT_TRUE(panel.awaitedScreenshot.empty());
        EXPECT_GT(panel.screenshotTextAlpha, 0);
        EXPECT_LT(panel.screenshotTextAlpha, 3);
    };
    takeScreenshot();
    EXPECT_TRUE(std::filesystem::exists(g.screenshotPath)) << g.screenshotPath;
    EXPECT_EQ(std::filesystem::path(g.screenshotPath).parent_path(), documents);
    EXPECT_EQ(panel.saveScreenshotText, "Picture saved to:|" + g.screenshotPath);
    game.runFrames(2);
    grabFrame("end_panel_screenshot_message");

    // Without the documents folder the picture cannot be written, and the panel says so.
    std::filesystem::remove_all(documents);
    game.runFrames(20);
    takeScreenshot();
    EXPECT_FALSE(std::filesystem::exists(g.screenshotPath));
    EXPECT_EQ(panel.saveScreenshotText, "The picture could not be saved to:|" + g.screenshotPath);
    const std::vector<std::string> lines = game.logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Could not save the screenshot " + g.screenshotPath),
              lines.end());
    game.runFrames(2);
    grabFrame("end_panel_screenshot_failed");

    click(game, 817, 500);
    for (int i = 0; i < 30 && !(g.gameState == STATE_LEVEL_RUN && g.currentLevelNumber == 2); ++i)
        game.runFrames(1);
    EXPECT_EQ(g.gameState, STATE_LEVEL_RUN);
    EXPECT_EQ(g.currentLevelNumber, 2);
    ASSERT_TRUE(levelScreen::current());
    EXPECT_EQ(levelScreen::current()->levelNumber, 2);
    for (const std::string& line : game.logLines())
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
}

TEST_F(PlayedLevel, ThePauseMenuStopsTheClockAndRestartsAndLeavesTheLevelByClicks) {
    startLevel(game, 1);
    std::shared_ptr<tLevel> first = levelScreen::current();
    ASSERT_TRUE(first);
    // The menu button slides up with the clock; a click on it opens the menu.
    game.runFrames(80);
    ASSERT_NEAR(first->menuButton->dy, 720, 1);
    click(game, first->menuButton->dx, first->menuButton->dy);
    game.runFrames(12);
    EXPECT_EQ(first->menuPanel->state, PANEL_MOVE_IN);
    game.runFrames(40);
    ASSERT_EQ(first->menuPanel->state, PANEL_SHOWN);
    EXPECT_EQ(first->menuPanel->dx, 512);
    grabFrame("pause_menu");
    const float clock = first->levelTime->levelTime;
    const float moveTimer = first->levelTime->moveTimer;
    game.runFrames(30);
    EXPECT_EQ(first->levelTime->levelTime, clock);
    EXPECT_EQ(first->levelTime->moveTimer, moveTimer);

    // Continue slides it out and the level goes on.
    click(game, 512, 284);
    game.runFrames(50);
    EXPECT_EQ(first->menuPanel->state, PANEL_IDLE);
    EXPECT_EQ(first->menuPanel->dx, -512);

    // Escape opens it again; restart builds the level anew.
    platform::testing::PressKey(platform::KEY_ESCAPE);
    game.runFrames(45);
    ASSERT_EQ(first->menuPanel->state, PANEL_SHOWN);
    click(game, 512, 359);
    game.runFrames(15);
    std::shared_ptr<tLevel> second = levelScreen::current();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->levelNumber, 1);
    EXPECT_EQ(g.gameState, STATE_LEVEL_RUN);

    // Leave level: the world map, coming up out of black.
    first.reset();
    for (int i = 0; i < 600 && g.circleTransition && g.circleTransition->active; ++i) game.runFrames(1);
    ASSERT_TRUE(testsupport::Autoplayer(game).passConversation()) << "the restarted level opens with its scene";
    platform::testing::PressKey(platform::KEY_SPACE);
    game.runFrames(45);
    ASSERT_EQ(second->menuPanel->state, PANEL_SHOWN);
    click(game, 512, 434);
    game.runFrames(15);
    EXPECT_EQ(g.gameState, STATE_AREA_SELECT_RUN);
    EXPECT_GT(g.fadeTime, 0);
    EXPECT_FALSE(levelScreen::current());
    for (const std::string& line : game.logLines()) EXPECT_EQ(line.find("There is no screen"), std::string::npos);
}

TEST_F(PlayedLevel, AClickDuringTheSlideEndsItAndPressesNoButton) {
    startLevel(game, 1);
    tLevel* level = levelScreen::current().get();
    game.runFrames(80);
    platform::testing::PressKey(platform::KEY_ESCAPE);
    game.runFrames(3);
    ASSERT_EQ(level->menuPanel->state, PANEL_MOVE_IN);
    // Where the continue button will be once the menu is in.
    click(game, 512, 284);
    EXPECT_EQ(level->menuPanel->state, PANEL_SHOWN);
    EXPECT_EQ(level->menuPanel->buttonContinue->state, BUTTON_NORMAL);
    game.runFrames(20);
    EXPECT_EQ(level->menuPanel->state, PANEL_SHOWN);
}

// A key that opens the menu, pressed again while the menu is up, does nothing then and nothing later: one click
// on Continue closes the menu, and it stays closed (the press is not kept to reopen it). Pressed while the menu
// stands shown and while it still slides in. LEVEL_SHOTS=<folder> keeps the menu after the second press and the
// level once it is closed (menu-key-<case>-*.png).
TEST_F(PlayedLevel, AMenuKeyPressedWhileTheMenuIsUpDoesNotReopenItAfterContinue) {
    struct KeyCase {
        const char* name;
        const char* shot;
        int key;
        int framesBeforeSecondPress;
    };
    const KeyCase cases[] = {{"Escape while shown", "escape-shown", platform::KEY_ESCAPE, 45},
                             {"Escape while sliding in", "escape-sliding", platform::KEY_ESCAPE, 5},
                             {"Space while shown", "space-shown", platform::KEY_SPACE, 45}};
    startLevel(game, 1);
    tLevel* level = levelScreen::current().get();
    game.runFrames(80);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(level->menuPanel->state, PANEL_IDLE);
        platform::testing::PressKey(platform::KEY_ESCAPE);
        game.runFrames(c.framesBeforeSecondPress);
        ASSERT_NE(level->menuPanel->state, PANEL_IDLE);
        platform::testing::PressKey(c.key);
        game.runFrames(45);
        ASSERT_EQ(level->menuPanel->state, PANEL_SHOWN) << "the second press leaves the menu as it is";
        testsupport::saveLevelShot(game, std::string("menu-key-") + c.shot + "-open");

        click(game, 512, 284);  // continue, once
        game.runFrames(50);
        EXPECT_EQ(level->menuPanel->state, PANEL_IDLE);
        game.runFrames(60);
        EXPECT_EQ(level->menuPanel->state, PANEL_IDLE) << "the menu came back by itself after Continue";
        EXPECT_EQ(level->menuPanel->dx, -512);
        testsupport::saveLevelShot(game, std::string("menu-key-") + c.shot + "-closed");
        if (level->menuPanel->state != PANEL_IDLE) return;
    }
}

// With the pause menu standing shown, nothing in the level moves until the player does: left alone, it is
// shown at every third refresh like the other screens that wait; while it slides, and once the player is
// back or the level plays on, at every refresh.
TEST_F(PlayedLevel, ThePauseMenuLeftAloneIsShownAtALowerFrameRate) {
    startLevel(game, 1);
    tLevel* level = levelScreen::current().get();
    game.runFrames(80);
    EXPECT_EQ(bl::refreshesThisFrame(), 1) << "the level plays on";
    platform::testing::PressKey(platform::KEY_ESCAPE);
    game.runFrames(3);
    ASSERT_EQ(level->menuPanel->state, PANEL_MOVE_IN);
    EXPECT_EQ(bl::refreshesThisFrame(), 1) << "the slide";
    game.runFrames(40);
    ASSERT_EQ(level->menuPanel->state, PANEL_SHOWN);
    EXPECT_EQ(bl::refreshesThisFrame(), 1) << "the player was here within the second";
    game.runFrames(30);
    EXPECT_EQ(bl::refreshesThisFrame(), 3);
    platform::testing::MoveMouse(300, 300);
    game.runFrames(1);
    EXPECT_EQ(bl::refreshesThisFrame(), 1);
    game.runFrames(70);
    EXPECT_EQ(bl::refreshesThisFrame(), 3);
    click(game, 512, 284);  // continue
    game.runFrames(50);
    ASSERT_EQ(level->menuPanel->state, PANEL_IDLE);
    game.runFrames(70);
    EXPECT_EQ(bl::refreshesThisFrame(), 1);
}

}  // namespace
