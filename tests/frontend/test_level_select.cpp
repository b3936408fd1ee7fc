// The area boards' buttons and locks for profiles at different points of the campaign, what a click on
// each kind of button starts, and the world map's zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frontend/frontend_support.h"
#include "support/text_fit.h"
#include "support/kept_frames.h"
#include "frontend/worldMap/tAreaSelect.h"
#include "frontend/worldMap/tLevelSelect.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "shell/tUsers.h"

namespace {

using namespace frontendtest;

// One expected button on an area board. area indexes levelAreas, and kind with number is the pair
// handed to findButton, so number counts within its kind: the temple's bonus is bonus 2, not bonus
// 1 of area 1.
struct Look {
    int area;  // 0 forest .. 4 space
    int kind;
    int number;
    int look;  // -1: there is no such button on the board
};

// One row of the table: progress is applied to a blank profile, then the map is built from it.
// openAreas is the complete list, so an area left out of it must be closed, while looks names just
// the buttons worth checking for that row.
struct LookCase {
    const char* what;
    std::function<void(tUser&)> progress;
    std::vector<int> openAreas;
    std::vector<Look> looks;
};

// Marks levels first to last, both included, as scored with the given merit. Level numbers are
// used directly as indexes, so won(u, 1, 5) fills entries 1 to 5 and leaves level 6 as the next
// one to play. The score of 100 just has to be more than nothing; the look comes from the merit.
void won(tUser& user, int first, int last, int merit = 0) {
    for (int n = first; n <= last; ++n) {
        user.levelScores[size_t(n)] = 100;
        user.levelMerits[size_t(n)] = merit;
    }
}

// Stands in the look column for a button that must not exist. It works only while no LEVEL_LOOK_
// value is -1.
const int NONE = -1;

// Most thresholds are checked from both sides: 34 scored levels leave challenge 7 locked and 35
// open it, and 74 leave the space board without its bonus and second film while 75 add both. Each
// row starts from a blank profile, so rows can be added or reordered freely.
const LookCase kLooks[] = {
    {"a new profile",
     [](tUser&) {},
     {0},
     {{0, LEVEL_BUTTON_LEVEL, 1, LEVEL_LOOK_OPEN},
      {0, LEVEL_BUTTON_LEVEL, 2, LEVEL_LOOK_LOCKED},
      {0, LEVEL_BUTTON_LEVEL, 15, LEVEL_LOOK_LOCKED},
      {0, LEVEL_BUTTON_FILM, 1, LEVEL_LOOK_FILM},
      {0, LEVEL_BUTTON_CHALLENGE, 1, LEVEL_LOOK_LOCKED},
      {0, LEVEL_BUTTON_CHALLENGE, 3, LEVEL_LOOK_LOCKED},
      {0, LEVEL_BUTTON_BONUS, 1, NONE}}},
    {"merits 0, 1 and 2 give wood, silver and gold",
     [](tUser& u) {
         // Three one-level ranges give each level its own merit. Level 4 stays without a score,
         // which makes it the open one and level 5 the first locked one.
         won(u, 1, 1, 0);
         won(u, 2, 2, 1);
         won(u, 3, 3, 2);
     },
     {0},
     {{0, LEVEL_BUTTON_LEVEL, 1, LEVEL_LOOK_WOOD},
      {0, LEVEL_BUTTON_LEVEL, 2, LEVEL_LOOK_SILVER},
      {0, LEVEL_BUTTON_LEVEL, 3, LEVEL_LOOK_GOLD},
      {0, LEVEL_BUTTON_LEVEL, 4, LEVEL_LOOK_OPEN},
      {0, LEVEL_BUTTON_LEVEL, 5, LEVEL_LOOK_LOCKED}}},
    {"level 5 scored opens the first challenge",
     [](tUser& u) { won(u, 1, 5); },
     {0},
     {{0, LEVEL_BUTTON_CHALLENGE, 1, LEVEL_LOOK_OPEN},
      {0, LEVEL_BUTTON_CHALLENGE, 2, LEVEL_LOOK_LOCKED},
      {0, LEVEL_BUTTON_LEVEL, 6, LEVEL_LOOK_OPEN}}},
    {"level 15 scored opens the temple and the forest's bonus",
     [](tUser& u) {
         // Challenge arrays are indexed by challenge number, as the level arrays are by level.
         // Challenge 2 has a score and merit 2 and so shows gold, while challenge 3, reached but
         // not played, is merely open.
         won(u, 1, 15);
         u.challengeLevelScores[2] = 300;
         u.challengeLevelMerits[2] = 2;
     },
     {0, 1},
     {{0, LEVEL_BUTTON_BONUS, 1, LEVEL_LOOK_OPEN},
      {0, LEVEL_BUTTON_CHALLENGE, 2, LEVEL_LOOK_GOLD},
      {0, LEVEL_BUTTON_CHALLENGE, 3, LEVEL_LOOK_OPEN},
      {1, LEVEL_BUTTON_LEVEL, 16, LEVEL_LOOK_OPEN},
      {1, LEVEL_BUTTON_LEVEL, 17, LEVEL_LOOK_LOCKED},
      {1, LEVEL_BUTTON_BONUS, 2, NONE}}},
    {"the sea opens its challenges at levels 35, 40 and 45: 34 scored opens none",
     [](tUser& u) { won(u, 1, 34); },
     {0, 1, 2},
     {{2, LEVEL_BUTTON_LEVEL, 35, LEVEL_LOOK_OPEN},
      {2, LEVEL_BUTTON_CHALLENGE, 7, LEVEL_LOOK_LOCKED},
      {2, LEVEL_BUTTON_CHALLENGE, 8, LEVEL_LOOK_LOCKED},
      {2, LEVEL_BUTTON_CHALLENGE, 9, LEVEL_LOOK_LOCKED}}},
    {"level 35 scored opens the sea's first challenge",
     [](tUser& u) { won(u, 1, 35); },
     {0, 1, 2},
     {{2, LEVEL_BUTTON_CHALLENGE, 7, LEVEL_LOOK_OPEN}, {2, LEVEL_BUTTON_CHALLENGE, 8, LEVEL_LOOK_LOCKED}}},
    {"level 40 scored opens the second",
     [](tUser& u) { won(u, 1, 40); },
     {0, 1, 2},
     {{2, LEVEL_BUTTON_CHALLENGE, 8, LEVEL_LOOK_OPEN},
      {2, LEVEL_BUTTON_CHALLENGE, 9, LEVEL_LOOK_LOCKED},
      {2, LEVEL_BUTTON_BONUS, 3, NONE}}},
    {"level 45 scored opens the third, the pair level and the caves",
     [](tUser& u) { won(u, 1, 45); },
     {0, 1, 2, 3},
     {{2, LEVEL_BUTTON_CHALLENGE, 9, LEVEL_LOOK_OPEN},
      {2, LEVEL_BUTTON_BONUS, 3, LEVEL_LOOK_OPEN},
      {2, LEVEL_BUTTON_FILM, 3, LEVEL_LOOK_FILM},
      {3, LEVEL_BUTTON_LEVEL, 46, LEVEL_LOOK_OPEN},
      {3, LEVEL_BUTTON_CHALLENGE, 10, LEVEL_LOOK_LOCKED}}},
    {"the caves open their challenges at levels 50, 55 and 60: 49 scored opens none",
     [](tUser& u) { won(u, 1, 49); },
     {0, 1, 2, 3},
     {{3, LEVEL_BUTTON_LEVEL, 50, LEVEL_LOOK_OPEN},
      {3, LEVEL_BUTTON_CHALLENGE, 10, LEVEL_LOOK_LOCKED},
      {3, LEVEL_BUTTON_CHALLENGE, 11, LEVEL_LOOK_LOCKED},
      {3, LEVEL_BUTTON_CHALLENGE, 12, LEVEL_LOOK_LOCKED}}},
    {"level 50 scored opens the caves' first challenge",
     [](tUser& u) { won(u, 1, 50); },
     {0, 1, 2, 3},
     {{3, LEVEL_BUTTON_CHALLENGE, 10, LEVEL_LOOK_OPEN}, {3, LEVEL_BUTTON_CHALLENGE, 11, LEVEL_LOOK_LOCKED}}},
    {"level 55 scored opens the second",
     [](tUser& u) { won(u, 1, 55); },
     {0, 1, 2, 3},
     {{3, LEVEL_BUTTON_CHALLENGE, 11, LEVEL_LOOK_OPEN},
      {3, LEVEL_BUTTON_CHALLENGE, 12, LEVEL_LOOK_LOCKED},
      {3, LEVEL_BUTTON_BONUS, 4, NONE}}},
    {"level 60 scored opens the third, the binary-switch level and space",
     [](tUser& u) { won(u, 1, 60); },
     {0, 1, 2, 3, 4},
     {{3, LEVEL_BUTTON_CHALLENGE, 12, LEVEL_LOOK_OPEN},
      {3, LEVEL_BUTTON_BONUS, 4, LEVEL_LOOK_OPEN},
      {3, LEVEL_BUTTON_FILM, 4, LEVEL_LOOK_FILM},
      {4, LEVEL_BUTTON_LEVEL, 61, LEVEL_LOOK_OPEN},
      {4, LEVEL_BUTTON_CHALLENGE, 13, LEVEL_LOOK_LOCKED}}},
    {"a won bonus shows its merit",
     [](tUser& u) {
         // The fifteen levels are needed first: without them the forest board has no bonus button
         // at all to show a merit on.
         won(u, 1, 15);
         u.BonusScores[1] = 700;
         u.BonusMerits[1] = 1;
     },
     {0, 1},
     {{0, LEVEL_BUTTON_BONUS, 1, LEVEL_LOOK_SILVER}}},
    {"the whole campaign: the space board adds the ending film to its bonus",
     [](tUser& u) { won(u, 1, 75); },
     {0, 1, 2, 3, 4},
     {{4, LEVEL_BUTTON_BONUS, 5, LEVEL_LOOK_OPEN},
      {4, LEVEL_BUTTON_FILM, 5, LEVEL_LOOK_FILM},
      {4, LEVEL_BUTTON_FILM, 6, LEVEL_LOOK_FILM},
      {3, LEVEL_BUTTON_CHALLENGE, 12, LEVEL_LOOK_OPEN}}},
    {"level 74 scored: the space board has only its own film",
     [](tUser& u) { won(u, 1, 74); },
     {0, 1, 2, 3, 4},
     {{4, LEVEL_BUTTON_FILM, 5, LEVEL_LOOK_FILM},
      {4, LEVEL_BUTTON_FILM, 6, NONE},
      {4, LEVEL_BUTTON_BONUS, 5, NONE},
      {4, LEVEL_BUTTON_LEVEL, 75, LEVEL_LOOK_OPEN}}},
};

// Each test gets its own harness and builds its map by hand, without the main loop. The harness is
// declared before the map, so the map is released first, while the harness still exists.
class LevelSelect : public ::testing::Test {
protected:
    GameHarness game;
    std::shared_ptr<tAreaSelect> map;

    // Set the profile before calling this. The table test looks at the buttons straight afterwards
    // with no frame in between, so areas and locks must already be settled when init returns. A
    // second call replaces the map of the previous row.
    void openMap() {
        map = std::make_shared<tAreaSelect>();
        map->init();
    }
};

TEST_F(LevelSelect, LooksAndLocksFollowTheProfile) {
    for (const LookCase& c : kLooks) {
        *tUsers::currentUser = tUser{};
        // The blank profile is written into the current one in place, so currentUser still points
        // at the same object and nothing of the previous row's progress remains.
        c.progress(*tUsers::currentUser);
        openMap();
        for (int area = 0; area < LEVEL_SELECT_AREAS; ++area) {
            const bool open = std::find(c.openAreas.begin(), c.openAreas.end(), area) != c.openAreas.end();
            EXPECT_EQ(map->levelAreas[size_t(area)]->isAvailable, open ? 1 : 0) << c.what << ", area " << area;
        }
        for (const Look& look : c.looks) {
            const auto button = map->levelAreas[size_t(look.area)]->findButton(look.kind, look.number);
            // An absent button has nothing more to check, and the lines below would follow a null
            // pointer.
            if (look.look == NONE) {
                EXPECT_EQ(button, nullptr) << c.what << ": kind " << look.kind << " " << look.number;
                continue;
            }
            // This has to be an ASSERT because the next lines use the button. A failure here ends
            // the whole test, so later rows are not tried.
            ASSERT_NE(button, nullptr) << c.what << ": kind " << look.kind << " " << look.number;
            EXPECT_EQ(button->look, look.look) << c.what << ": kind " << look.kind << " " << look.number;
            // Holds in both directions: a locked button must be disabled, and a button with
            // another look must not be.
            EXPECT_EQ(button->state == BUTTON_DISABLED, look.look == LEVEL_LOOK_LOCKED) << c.what;
        }
    }
}

// kind and number describe the button to start; the other four are the globals expected
// afterwards: the game state, then the level, storyboard and challenge numbers.
struct StartCase {
    int kind;
    int number;
    int state;
    int level;
    int story;
    int challenge;
};

TEST_F(LevelSelect, EachKindOfButtonStartsItsOwnScreenWhateverItsCaption) {
    const StartCase cases[] = {
        {LEVEL_BUTTON_LEVEL, 7, STATE_LEVEL_INIT, 7, 0, 0},
        {LEVEL_BUTTON_BONUS, 1, STATE_AIRSHIP_INIT, 1, 0, 0},
        {LEVEL_BUTTON_BONUS, 5, STATE_FINAL_BONUS_INIT, 5, 0, 0},
        {LEVEL_BUTTON_FILM, 1, STATE_STORYBOARD_INIT, 1, 1, 0},
        {LEVEL_BUTTON_FILM, 6, STATE_STORYBOARD_INIT, 6, 6, 0},
        {LEVEL_BUTTON_CHALLENGE, 15, STATE_CHALLENGE_INIT, 15, 0, 15},
    };
    for (const StartCase& c : cases) {
        // Cleared for each row so that an earlier one can't supply the answer: the film row before
        // the challenge leaves storyboard 6 behind, and the challenge row expects 0. The level
        // number needs no clearing, since neighbouring rows expect different ones.
        g.currentStoryboardNumber = 0;
        g.currentChallengeNumber = 0;
        g.storyboardInFlow = 0;
        tLevelSelectButton button;
        button.kind = c.kind;
        button.levelNumber = c.number;
        // A caption that would fool a dispatch by text.
        button.txt = "Challenge 1";
        button.start();
        EXPECT_EQ(g.gameState, c.state) << c.kind << " " << c.number;
        EXPECT_EQ(g.currentLevelNumber, c.level);
        EXPECT_EQ(g.currentStoryboardNumber, c.story);
        EXPECT_EQ(g.currentChallengeNumber, c.challenge);
        // A film started from its button stays outside the story flow, unlike the opening story
        // that Play starts with this flag at 1.
        EXPECT_EQ(g.storyboardInFlow, 0);
    }
}

TEST_F(LevelSelect, AZoomEndsExactlyOnItsTargetClampedToTheMapAndTheBoardFadesInItsSecondSecond) {
    openMap();
    EXPECT_EQ(g.stateAfterAchievements, 0);
    tLevelSelect& forest = *map->levelAreas[0];
    // Each doEvents now counts 300 ms, and 2000 is no multiple of that: the seventh step would
    // reach 2100, so the zoom has to stop at its end by itself.
    g.gameDelta = 0.3f;  // frames that overshoot the end
    forest.state = LEVEL_SELECT_APPEARING;
    map->setZoomIn(forest.iconX, forest.iconY);
    for (int i = 0; i < 3; ++i) map->doEvents();
    EXPECT_EQ(map->state, AREA_SELECT_ZOOMING);
    EXPECT_FLOAT_EQ(forest.alpha, 0);  // 900 ms: the board has not begun to show
    map->doEvents();
    // The fourth step stands at 1200 ms, which is 200 ms into the board's one-second fade, hence
    // 0.2.
    EXPECT_NEAR(forest.alpha, 0.2f, 1e-4);
    for (int i = 0; i < 3; ++i) map->doEvents();
    EXPECT_EQ(map->state, AREA_SELECT_ZOOMED);
    EXPECT_FLOAT_EQ(map->zoomTime, 2000);
    EXPECT_FLOAT_EQ(map->scale, 2);
    EXPECT_FLOAT_EQ(map->x, -256);  // -372 clamped: the map's left edge stays on screen
    EXPECT_FLOAT_EQ(map->y, 121);
    EXPECT_EQ(forest.state, LEVEL_SELECT_SHOWN);
    EXPECT_FLOAT_EQ(forest.alpha, 1);
    EXPECT_LE(map->areaSelectClouds->particles[0]->alpha, 0);

    // Back: one zoom out, the board gone after 2 s and the clouds whole again.
    forest.button_back->hasBeenClicked = 1;
    // No mouse input runs here, so the click is written straight into the button and the next
    // doEvents acts on it.
    forest.button_back->state = BUTTON_NORMAL;
    map->doEvents();
    EXPECT_EQ(forest.state, LEVEL_SELECT_DISAPPEARING);
    // Eight steps make 2400 ms, enough to pass the 2000 ms of the zoom out with a step to spare.
    for (int i = 0; i < 8; ++i) map->doEvents();
    EXPECT_EQ(map->state, AREA_SELECT_MAP);
    EXPECT_EQ(forest.state, LEVEL_SELECT_HIDDEN);
    EXPECT_FLOAT_EQ(map->scale, 1);
    EXPECT_FLOAT_EQ(map->x, 0);
    EXPECT_FLOAT_EQ(map->areaSelectClouds->particles[0]->alpha, 1);
}

// The map's title and instruction are drawn with the clouds' alpha: a click on an area's icon fades them out
// with the clouds in the first half of the zoom, the open board has them hidden, and the zoom back out
// brings them back over its whole length.
TEST(WorldMapZoom, TheTitleAndInstructionFadeWithTheCloudsBothWays) {
    GameHarness game;
    g.gameState = STATE_AREA_SELECT_INIT;
    game.runFrames(120);  // the fade from black
    auto map = liveScreen<tAreaSelect>(STATE_AREA_SELECT_RUN);
    ASSERT_TRUE(map);
    // The alpha each of the two texts is drawn with in the next frame; -1 when it is not drawn.
    struct Seen {
        float title = -1, instruction = -1;
    };
    // Recording must start before the frame and be taken right after it. Each call therefore also
    // moves the game on by one frame, which matters to the zoom times read around it.
    auto look = [&] {
        textfit::record();
        game.runFrames(1);
        const textfit::Frame frame = textfit::take();
        Seen seen;
        for (const tDrawnText& text : frame.texts) {
            // A text is drawn as a run of items, from firstItem up to but not including lastItem,
            // and counts as faint as its faintest one: alphas of 1, 1 and 0.5 give 0.5.
            float alpha = 1;
            for (size_t i = text.firstItem; i < text.lastItem && i < frame.items.size(); ++i)
                alpha = std::min(alpha, frame.items[i].alpha);
            if (text.text == map->titleText) seen.title = alpha;
            if (text.text == map->instructionText) seen.instruction = alpha;
        }
        return seen;
    };
    Seen plain = look();
    EXPECT_FLOAT_EQ(plain.title, 1);
    EXPECT_FLOAT_EQ(plain.instruction, 1);

    tLevelSelect& forest = *map->levelAreas[0];
    // The icon's position is on the map, so it is converted to the place on the screen where the
    // click has to land.
    click(game, map->getXoffset(forest.iconX), map->getYoffset(forest.iconY));
    ASSERT_EQ(map->state, AREA_SELECT_ZOOMING);
    // A quarter of the way in, half faded.
    while (map->zoomTime < map->maxZoomTime / 4) game.runFrames(1);
    Seen quarter = look();
    // Read after look(), whose frame moved the zoom on; a value taken before would be one frame
    // behind the alphas compared with it.
    const float p = map->zoomTime / map->maxZoomTime;
    testsupport::saveLevelShot(game, "world-map-zoom-in-quarter");
    // The fade takes the first half of the zoom, so it runs at twice its pace: at p = 0.25 the
    // alpha is 0.5, and at p = 0.5 it is 0.
    EXPECT_NEAR(quarter.title, 1 - 2 * p, 0.02f);
    EXPECT_NEAR(quarter.instruction, 1 - 2 * p, 0.02f);
    // Makes sure the sample was taken in mid-fade. Near the halfway point the formula would also
    // hold, but with almost nothing left to see.
    EXPECT_GT(quarter.title, 0.3f);
    // From the halfway point on, nothing of them shows, and not on the open board either.
    while (map->zoomTime < map->maxZoomTime / 2) game.runFrames(1);
    Seen half = look();
    // At most 0 covers both a text drawn fully transparent and one not drawn at all, which look()
    // reports as -1.
    EXPECT_LE(half.title, 0);
    EXPECT_LE(half.instruction, 0);
    // The frame limit lets a zoom that never finishes fail at the check below instead of looping
    // forever.
    for (int i = 0; i < kZoomFrames && map->state != AREA_SELECT_ZOOMED; ++i) game.runFrames(1);
    ASSERT_EQ(map->state, AREA_SELECT_ZOOMED);
    Seen zoomed = look();
    EXPECT_LE(zoomed.title, 0);
    EXPECT_LE(zoomed.instruction, 0);

    // The board's back button: the texts come back as the clouds do, over the whole zoom out.
    for (int i = 0; i < kZoomFrames && forest.state != LEVEL_SELECT_SHOWN; ++i) game.runFrames(1);
    press(game, forest.button_back->dx, forest.button_back->dy);
    ASSERT_EQ(map->state, AREA_SELECT_ZOOMING);
    while (map->state == AREA_SELECT_ZOOMING && map->zoomTime < map->maxZoomTime * 3 / 4) game.runFrames(1);
    Seen out = look();
    const float q = map->zoomTime / map->maxZoomTime;
    testsupport::saveLevelShot(game, "world-map-zoom-out-three-quarters");
    // zoomTime counts up from 0 again on the way out, and the alpha follows it directly: 0.75 at
    // three quarters. A return squeezed into the second half would give 0.5 here, so this point
    // tells the two apart.
    EXPECT_NEAR(out.title, q, 0.02f);
    EXPECT_NEAR(out.instruction, q, 0.02f);
    for (int i = 0; i < kZoomFrames && map->state != AREA_SELECT_MAP; ++i) game.runFrames(1);
    ASSERT_EQ(map->state, AREA_SELECT_MAP);
    Seen back = look();
    EXPECT_FLOAT_EQ(back.title, 1);
    EXPECT_FLOAT_EQ(back.instruction, 1);
}

}  // namespace
