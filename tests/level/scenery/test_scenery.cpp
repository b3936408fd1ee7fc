// The scenery: which backdrop each style builds and where the level number puts it, the moving
// decorations' motion, the lists' removal during a frame and the light-up of the dark cave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "level/obstacles/obstacleKinds.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacles.h"
#include "level/scenery/sceneryStyles.h"
#include "level/scenery/tScenery.h"
#include "level/scenery/tSceneryCloudLayer.h"
#include "level/scenery/tSceneryFlash.h"
#include "level/scenery/tSceneryLeafCollection.h"
#include "level/scenery/tSceneryObjectDolphin.h"
#include "level/scenery/tSceneryObjectMist.h"
#include "level/scenery/tSceneryObjectWaterfall.h"
#include "level/scenery/tSceneryOccasionalBubbles.h"
#include "level/scenery/tSceneryTempleBottom.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "support/game_harness.h"

namespace {

// One expected backdrop object, compared with the key, dx and dy that an object has right after
// tScenery::init, before any frame has moved it.
struct Placed {
    std::string key;
    float x;
    float y;
};

// One row of the style table. The style goes into the script's LevelStyle line, while levelNumber
// is set on the level directly and decides where the pictures stand in the sea, cave and space
// styles.
struct StyleCase {
    const char* name;
    int style;
    int levelNumber;
    std::vector<Placed> background;  // back to front
    std::vector<std::string> ambients;
    // What soundLib::areaTune gives for the style and level number. The script's own Music lines
    // have no part in it; they end up in tLevel::musicName.
    std::string tune;
};

const char* const kLeaf1 = "scenery.forest.background.leaf.1";
const char* const kLeaf2 = "scenery.forest.background.leaf.2";
const char* const kLeaf3 = "scenery.forest.background.leaf.3";
const char* const kClouds = "scenery.temple.background.cloud.1";

// The number picks only the picture set: forest(2) starts with
// "scenery.forest.background.2.layer.1". The three leaf collections are the same for both sets and
// lie between the still layers, which is why the list alternates.
std::vector<Placed> forest(int n) {
    const std::string p = "scenery.forest.background." + std::to_string(n) + ".layer.";
    return {{p + "1", 512, 384}, {kLeaf1, 0, 0},      {p + "3", 512, 384},
            {kLeaf2, 0, 0},      {p + "5", 512, 384}, {kLeaf3, 0, 0}};
}

// Besides levels inside a style's range, the rows try numbers outside it. The sea's two pictures
// shift together: from level 31 to its deepest position both move up 795 px (804 to 9, 227 to
// -568). The caves move 55 px left per level, so level 47 stands at 819 and level 60 at 819 - 13 *
// 55 = 104; level 38 continues the line the other way to 819 + 9 * 55 = 1314, whereas 34 and 61
// get level 60's place. Space outside its levels also shows the station.
const std::vector<StyleCase> kStyleCases = {
    {"NoStyleLine", 0, 3, forest(1), {"ambient_forest"}, ""},
    {"Forest", 1, 1, forest(1), {"ambient_forest"}, "DuzovuzeInTheForest"},
    {"SecondForest", 2, 16, forest(2), {"ambient_forest"}, "DuzoConga"},
    {"Waterfall",
     3,
     20,
     {{"scenery.forest.background.3.layer.1.waterfall.1", 512, 384},
      {"scenery.forest.background.3.layer.2", 512, 384},
      {"scenery.forest.background.3.layer.3.Mist", 512, 384},
      {kLeaf2, 0, 0},
      {"scenery.forest.background.3.layer.4", 512, 384},
      {kLeaf3, 0, 0}},
     {"ambient_forest", "ambient_waterfall"},
     "ThoughtfullWaterfall"},
    {"Temple",
     4,
     22,
     {{"scenery.temple.background.1.layer.1", 512, 384},
      {"scenery.temple.background.1.layer.3", 512, 384},
      {kClouds, 0, 400}},
     {"ambient_wind"},
     "SkyChip"},
    {"TempleBottom",
     5,
     27,
     {{"scenery.temple.background.2.layer.1", 512, 384},
      {"scenery.temple.background.2.layer.3", 512, 384},
      {kClouds, 0, 400}},
     {"ambient_wind"},
     "IslandEngine"},
    {"SeaFirst",
     6,
     31,
     {{"scenery.sea.background.1", 512, 804}, {"scenery.sea.satellite", 130, 227}, {"particle.bubble", 0, 0}},
     {"ambient_underwater"},
     "QuietUnderwater"},
    {"SeaBelowItsLevels",
     6,
     10,
     {{"scenery.sea.background.1", 512, 9}, {"scenery.sea.satellite", 130, -568}, {"particle.bubble", 0, 0}},
     {"ambient_underwater"},
     "QuietUnderwater"},
    {"SeaBeyondItsLevelsStaysAtTheDeepest",
     6,
     60,
     {{"scenery.sea.background.1", 512, 9}, {"scenery.sea.satellite", 130, -568}, {"particle.bubble", 0, 0}},
     {"ambient_underwater"},
     "TheCoralMan"},
    {"CavesFirst",
     7,
     47,
     {{"scenery.caves.background.0", 819, 384}, {"particle.rockfall.1", 0, 0}},
     {"ambient_underground"},
     "UnknownUnderground"},
    {"CavesLast",
     7,
     60,
     {{"scenery.caves.background.4", 104, 384}, {"particle.rockfall.1", 0, 0}},
     {"ambient_underground"},
     "UnknownUnderground"},
    {"CavesBelowItsLevels",
     7,
     34,
     {{"scenery.caves.background.4", 104, 384}, {"particle.rockfall.1", 0, 0}},
     {"ambient_underground"},
     "UnknownUnderground"},
    {"CavesAboveItsLevels",
     7,
     61,
     {{"scenery.caves.background.4", 104, 384}, {"particle.rockfall.1", 0, 0}},
     {"ambient_underground"},
     "UnknownUnderground"},
    // The sea's level numbers asked for pictures below 0: they get the first cave.
    {"CavesAmongTheSeaLevels",
     7,
     38,
     {{"scenery.caves.background.0", 1314, 384}, {"particle.rockfall.1", 0, 0}},
     {"ambient_underground"},
     "UnknownUnderground"},
    {"SpaceFirst",
     8,
     61,
     {{"scenery.space.background.1.layer.1", 512, 384},
      {"scenery.space.planet", 955, 301},
      {"scenery.space.surface", 955, 622},
      {"particle.asteroid", 0, 0}},
     {"ambient_space"},
     "BouncySpace"},
    {"SpaceOutsideItsLevels",
     8,
     76,
     {{"scenery.space.background.1.layer.1", 512, 384},
      {"scenery.space.station.back", 670, 256},
      {"scenery.space.station.centre", 800, 256},
      {"scenery.space.planet", 0, 250},
      {"scenery.space.surface", 0, 622},
      {"particle.asteroid", 0, 0}},
     {"ambient_space"},
     "BouncySpace"},
    {"SpaceBeforeItsLevels",
     8,
     59,
     {{"scenery.space.background.1.layer.1", 512, 384},
      {"scenery.space.station.back", 670, 256},
      {"scenery.space.station.centre", 800, 256},
      {"scenery.space.planet", 0, 250},
      {"scenery.space.surface", 0, 622},
      {"particle.asteroid", 0, 0}},
     {"ambient_space"},
     "AsteroidsSometimesFall"},
    {"Airship", 99, 100, {{"airship.background.main", 512, 384}, {"airship.hull", 256, 384}}, {}, ""},
    {"UnknownStyle", 42, 1, {}, {}, ""},
};

// The rows share the program-wide state, so it is reset on both sides: no row starts from what
// another left behind, and neither do the tests that follow.
class SceneryStyle : public ::testing::TestWithParam<StyleCase> {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }
};

TEST_P(SceneryStyle, BuildsItsBackdropPlaysItsAmbientAndPicksItsTune) {
    const StyleCase& c = GetParam();
    tLevel level;
    // Has to be set before init, which places the backdrop by it.
    level.levelNumber = c.levelNumber;
    // The style line stands between two Music lines, the last of which holds only a blank. Keeping
    // the first one would leave "Old" in musicName, and not trimming the second would leave " ".
    level.useScript({"Music(Old)", "LevelStyle(" + std::to_string(c.style) + ")", "Music( )"});
    const tSceneryRef scenery = tScenery::init(&level);
    EXPECT_EQ(level.levelSceneryStyle, c.style);
    EXPECT_EQ(level.musicName, "") << "the last Music line wins, trimmed";

    // An assertion rather than an expectation, because the loop below indexes the scenery's list
    // by the expected size and would read past its end if the list were shorter.
    ASSERT_EQ(scenery->background.size(), c.background.size());
    for (size_t i = 0; i < c.background.size(); ++i) {
        const tSceneryObject& object = *scenery->background[i];
        EXPECT_EQ(object.key, c.background[i].key) << "object " << i;
        EXPECT_FLOAT_EQ(object.dx, c.background[i].x) << object.key;
        EXPECT_FLOAT_EQ(object.dy, c.background[i].y) << object.key;
        // The sea's bubble object is the one entry that starts fully transparent; the other
        // objects start opaque.
        EXPECT_FLOAT_EQ(object.alpha, object.key == "particle.bubble" ? 0.0f : 1.0f) << object.key;
    }
    EXPECT_TRUE(scenery->foreground.empty());
    // The row pointer can be null. The list then stays empty, which matches a case that expects no
    // ambients.
    const tSceneryStyle* row = sceneryStyle(c.style);
    std::vector<std::string> ambients;
    if (row) ambients.assign(row->ambients.begin(), row->ambients.end());
    EXPECT_EQ(ambients, c.ambients);
    EXPECT_EQ(soundLib::areaTune(c.style, c.levelNumber), c.tune);
}

// The case name becomes the end of the test's name, as in ".../SeaFirst". GoogleTest wants these
// names unique and without spaces or punctuation, so a new row needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Styles, SceneryStyle, ::testing::ValuesIn(kStyleCases),
                         [](const ::testing::TestParamInfo<StyleCase>& info) { return info.param.name; });

// Sweeps far past both ends of the cave levels, since the index picks one of the pictures 0 to 4.
// The assertions stop at the first bad number and print it.
TEST(SceneryPlacement, TheCaveIndexStaysInRangeForEveryLevelNumber) {
    for (int n = -100; n <= 2000; ++n) {
        const tCavePlacement at = cavePlacement(n);
        ASSERT_GE(at.index, 0) << n;
        ASSERT_LE(at.index, 4) << n;
    }
    EXPECT_EQ(cavePlacement(46).x, 874);
    EXPECT_EQ(cavePlacement(52).index, 2);
    EXPECT_EQ(cavePlacement(58).index, 4);
}

class SceneryMotion : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        // A fixed seed after the reset makes the random counts, heights and speeds the same on
        // each run. The tests still check ranges where a value is drawn at random, so they don't
        // depend on this seed's picks.
        platform::SeedRnd(7);
        g.gameDelta = 0.1f;
    }
    void TearDown() override { resetProgramState(); }
};

TEST_F(SceneryMotion, TheWaterfallAndMistRepeatSeamlessly) {
    auto fall = makeSceneryObject<tSceneryObjectWaterfall>(512, 384);
    auto mist = makeSceneryObject<tSceneryObjectMist>(512, 384);
    float lowestTop = 2000, lowestBottom = 2000;
    for (int i = 0; i < 200; ++i) {
        fall->doEvents();
        mist->doEvents();
        // Checked after each frame, so the wrap has to happen in the same doEvents that reaches
        // the limit; a position at or past it is never left for drawing.
        ASSERT_LT(fall->top_y, tSceneryObjectWaterfall::kWrapAt);
        ASSERT_GE(fall->top_y, 384.0f);
        ASSERT_LT(mist->dx, tSceneryObjectMist::kWrapAt);
        lowestTop = std::min(lowestTop, fall->top_y);
        lowestBottom = std::min(lowestBottom, fall->bot_y);
    }
    // 20 s: the front layer fell 4600 px, the back one 2000 px, each wrapped by 768; the mist drifted
    // 2000 px and stays within 512..1536.
    EXPECT_NEAR(fall->top_y, 384 + 4600 - 5 * 768, 0.1);
    // The front layer ends at 1144, this one at 848 and the mist at 1488. The tolerance of 0.1
    // leaves room for the rounding that 200 float additions build up.
    EXPECT_NEAR(fall->bot_y, 384 + 2000 - 2 * 768, 0.1);
    EXPECT_NEAR(mist->dx, 512 + 2000 - 1024, 0.1);
}

TEST_F(SceneryMotion, ALeafFallingOutOfTheBottomStartsAgainAboveKeepingItsSpeeds) {
    auto leaves = makeSceneryObject<tSceneryLeafCollection>(0, 0, 2);
    ASSERT_GE(leaves->leafs.size(), 4u);
    ASSERT_LE(leaves->leafs.size(), 10u);
    tSceneryLeaf& leaf = *leaves->leafs.front();
    // Just below the screen's lower edge, so that the one-second step carries the leaf well out.
    // It must restart at exactly -50, with nothing of the step left over, and be the same leaf
    // moved rather than a new one with new speeds.
    leaf.dy = float(g.virtualHeight) + 19;
    const float fall = leaf.fallSpeed, sway = leaf.floatSpeed;
    g.gameDelta = 1.0f;
    leaves->doEvents();
    EXPECT_EQ(leaf.dy, -50.0f);
    EXPECT_EQ(leaf.fallSpeed, fall);
    EXPECT_EQ(leaf.floatSpeed, sway);
}

TEST_F(SceneryMotion, ACloudLeavingOnTheRightComesBackOnTheLeftAtItsHeight) {
    auto layer = makeSceneryObject<tSceneryCloudLayer>(0, 400);
    ASSERT_EQ(layer->clouds->clouds.size(), 6u);
    tSceneryCloud& cloud = *layer->clouds->clouds.front();
    EXPECT_GE(cloud.dy, 400.0f);
    // Far off the right side, so a single frame is enough to trigger the return whatever the
    // cloud's speed. The height is noted to show that only dx is set anew.
    cloud.dx = 5000;
    const float height = cloud.dy;
    layer->doEvents();
    EXPECT_LE(cloud.dx, 0.0f);
    EXPECT_EQ(cloud.dy, height);
}

TEST_F(SceneryMotion, TheTempleVentsStartPuffingAndANewPuffGoesBehind) {
    auto bottom = makeSceneryObject<tSceneryTempleBottom>(512, 384);
    for (const auto& puffer : {bottom->puffer1, bottom->puffer2, bottom->puffer3}) {
        EXPECT_GE(puffer->puffs.size(), 2u);
        EXPECT_LE(puffer->puffs.size(), 6u);
    }
    tSceneryTemplePuffer& vent = *bottom->puffer1;
    // 200 frames of 16 ms make 3.2 s. A puff every 570 ms falls due about every 36 frames, and 36
    // goes into 200 five times, the count expected at the end.
    g.gameDelta = 0.016f;
    int newPuffs = 0;
    for (int i = 0; i < 200; ++i) {
        const auto front = vent.puffs.empty() ? nullptr : vent.puffs.front();
        bottom->doEvents();
        for (const auto& puff : vent.puffs) ASSERT_LT(puff->ang, 90.0f) << "a finished puff stays";
        // New puffs go in at the front, so a changed first element means one was added in this
        // frame.
        if (!vent.puffs.empty() && vent.puffs.front() != front) {
            ++newPuffs;
            // The new puff has already been moved in the frame that made it: 60 degrees a second
            // for 16 ms is 0.96. At that rate it reaches the 90 degrees that end it after 1.5 s.
            EXPECT_FLOAT_EQ(vent.puffs.front()->ang, 60.0f * 0.016f) << "the newest puff is first";
        }
    }
    EXPECT_EQ(newPuffs, 5) << "one every 570 ms for 3.2 s";
}

TEST_F(SceneryMotion, TheDolphinTurnsToItsHeadingAndStopsOffScreen) {
    auto dolphin = makeSceneryObject<tSceneryObjectDolphin>(500, 400);
    dolphin->angleTarget = 30;
    g.gameDelta = 0.1f;
    for (int i = 0; i < 5; ++i) dolphin->doEvents();
    // Five frames of 0.1 s at 50 degrees a second. The sixth reaches 30, and without a stop at the
    // target the seventh would give 35.
    EXPECT_NEAR(dolphin->rotation, 25, 1e-4);
    dolphin->doEvents();
    dolphin->doEvents();
    EXPECT_EQ(dolphin->rotation, 30.0f) << "no overshoot";
    // Ten more seconds take it past the left edge. From there doEvents must leave its position
    // alone, which the one further call checks.
    for (int i = 0; i < 100; ++i) dolphin->doEvents();
    const float x = dolphin->dx, y = dolphin->dy;
    EXPECT_LT(x, -200.0f);
    dolphin->doEvents();
    EXPECT_EQ(dolphin->dx, x);
    EXPECT_EQ(dolphin->dy, y);
}

TEST_F(SceneryMotion, OccasionalBubblesFillTheSeaAtOnceThenAddOneNowAndThen) {
    tLevel level;
    level.levelNumber = 31;
    level.useScript({"LevelStyle(6)"});
    const tSceneryRef scenery = tScenery::init(&level);
    EXPECT_EQ(scenery->surfaceLevel, 340.0f);
    EXPECT_EQ(scenery->backgroundParticles->particles.size(), 20u);
    // y grows downwards, so this means that no bubble starts above the water line.
    for (const auto& bubble : scenery->backgroundParticles->particles) EXPECT_GE(bubble->dy, 340.0f);
    // Three frames add up to 600 ms, which does not yet exceed the interval; the fourth makes 800
    // ms and does. The new bubble is appended, so a different last element shows it. The count
    // alone would not, since old bubbles may leave meanwhile.
    g.gameDelta = 0.2f;
    scenery->doEvents();
    scenery->doEvents();
    scenery->doEvents();  // 600 ms: not above
    EXPECT_LE(scenery->backgroundParticles->particles.size(), 20u);
    const auto last = scenery->backgroundParticles->particles.back();
    scenery->doEvents();
    ASSERT_NE(scenery->backgroundParticles->particles.back(), last);
    EXPECT_GT(scenery->backgroundParticles->particles.back()->dy, float(g.virtualHeight - 20)) << "from below";
}

// An object that leaves after its first frame, and one that adds another behind it as it goes.
class OneFrameObject : public tSceneryObject {
public:
    // The tests keep their own pointers to these objects, so both counters can still be read after
    // the scenery has dropped them.
    int frames = 0;
    int draws = 0;
    void doEvents() override {
        ++frames;
        // Only marks the object; taking it out of the list is left to the scenery's walk.
        remove = 1;
    }
    void draw(int) override { ++draws; }
};

TEST(SceneryLists, AnObjectThatLeavesIsNotDrawnAndTheWalkGoesOn) {
    resetProgramState();
    tLevel level;
    // A style without a backdrop, so the lists hold nothing but what the test adds.
    level.useScript({"LevelStyle(42)"});
    const tSceneryRef scenery = tScenery::init(&level);
    auto first = std::make_shared<OneFrameObject>();
    // Two leaving objects side by side: a walk that stepped on after erasing the first would skip
    // this one, and its frame count would stay 0.
    auto second = std::make_shared<OneFrameObject>();
    auto stays = std::make_shared<tSceneryObject>();
    scenery->addBackground(first);
    scenery->addBackground(second);
    scenery->addBackground(stays);
    scenery->addForeground(std::make_shared<OneFrameObject>());
    scenery->doEvents();
    EXPECT_EQ(first->frames, 1);
    EXPECT_EQ(second->frames, 1) << "the object after a removed one still runs";
    ASSERT_EQ(scenery->background.size(), 1u);
    EXPECT_EQ(scenery->background.front(), stays);
    EXPECT_TRUE(scenery->foreground.empty());
    scenery->draw_background();
    EXPECT_EQ(first->draws + second->draws, 0);
}

TEST(SceneryLevel48, TheLastRockPileLightsOnlyTheCavePictureOnce) {
    resetProgramState();
    tLevel level;
    level.levelNumber = 48;
    level.useScript({"LevelStyle(7)"});
    level.scenery = tScenery::init(&level);
    // A pipe piece in the same list keeps its picture.
    auto pipe = level.scenery->addPicture("building.pipes", 100, 100);
    level.obstacles = std::make_shared<tObstacles>();
    auto pile = std::make_shared<tObstacle>();
    pile->obstacleType = OBSTACLE_ROCKPILE;
    pile->state = OBSTACLE_PRESENT;
    pile->darkness = 0.8f;
    level.obstacles->obstacles.push_back(pile);

    // With the pile still present a frame changes nothing. Once it is cleared, a single frame sets
    // the flag, swaps the cave picture, takes the darkness off the pile and adds the flash.
    level.scenery->doEvents();
    EXPECT_EQ(level.scenery->level48Flag, 0);
    EXPECT_EQ(level.scenery->background.front()->key, "scenery.caves.background.0");
    EXPECT_TRUE(level.scenery->foreground.empty()) << "no flash yet";

    pile->state = OBSTACLE_CLEARED;
    level.scenery->doEvents();
    EXPECT_EQ(level.scenery->level48Flag, 1);
    EXPECT_EQ(level.scenery->background.front()->key, kLitCaveKey);
    EXPECT_EQ(pipe->key, "building.pipes");
    EXPECT_EQ(pile->darkness, 0.0f);
    ASSERT_EQ(level.scenery->foreground.size(), 1u);
    EXPECT_NE(dynamic_cast<tSceneryFlash*>(level.scenery->foreground[0].get()), nullptr) << "the flash";

    // Once only: a picture changed after the light-up stays as it is.
    level.scenery->background.front()->useImage("scenery.caves.background.0");
    level.scenery->doEvents();
    EXPECT_EQ(level.scenery->background.front()->key, "scenery.caves.background.0");
    EXPECT_EQ(level.scenery->foreground.size(), 1u) << "and one flash";

    tLevel other;
    other.levelNumber = 47;
    other.useScript({"LevelStyle(7)"});
    other.scenery = tScenery::init(&other);
    other.scenery->doEvents();
    EXPECT_EQ(other.scenery->level48Flag, 0);
}

TEST(SceneryDivingSuits, TheMessageComesAtMostOnceASecond) {
    resetProgramState();
    tLevel level;
    level.useScript({"LevelStyle(6)"});
    const tSceneryRef scenery = tScenery::init(&level);
    const size_t bubbles = scenery->foregroundParticles->particles.size();
    scenery->displayNoDivingSuits();
    EXPECT_EQ(scenery->foregroundParticles->particles.size(), bubbles) << "not in the first second";
    // Two frames make 1.2 s, more than the one-second wait that also runs from the start of the
    // level. Of the two calls that follow, the first shows the message and begins a new wait, so
    // the second adds nothing.
    g.gameDelta = 0.6f;
    scenery->doEvents();
    scenery->doEvents();
    scenery->displayNoDivingSuits();
    scenery->displayNoDivingSuits();
    EXPECT_EQ(scenery->foregroundParticles->particles.size(), bubbles + 1);
}

}  // namespace

// The two copies of a repeating layer meet without a seam, wherever between pixels the drift has put them:
// no line of pixels where they meet stands out from its neighbours.
TEST(SceneryPicture, TheMistAndTheWaterfallRepeatWithoutASeam) {
    testsupport::GameHarness game;
    platform::testing::DrawFrames(true);
    // A plain sum of the three channels, 0 to 765, without weights; it is only compared with
    // itself.
    auto luminance = [](uint32_t p) {
        return int(platform::redOf(p)) + platform::greenOf(p) + platform::blueOf(p);
    };
    // How far the line at `at` (a column, or a row) steps out of line with the two beside it, against the
    // most any other line in `from`..`to` does.
    struct Step {
        int seam, elsewhere;
    };
    auto stepAt = [&](const platform::Pixmap& shot, bool columns, int at, int from, int to, int across) {
        // Adds up 40 pixels along the line, so that a single bright or dark detail of the picture
        // counts for little and a seam running along the whole line stands out.
        auto value = [&](int line) {
            int sum = 0;
            for (int k = 0; k < 40; ++k)
                sum += columns ? luminance(shot.at(line, across + k)) : luminance(shot.at(across + k, line));
            return sum;
        };
        // The second difference, which ignores an even gradient: 100, 110, 120 gives 0, while a
        // dark line in 100, 60, 100 gives 80.
        auto bend = [&](int line) { return std::abs(value(line - 1) - 2 * value(line) + value(line + 1)); };
        Step step{0, 0};
        for (int line = from; line < to; ++line) {
            // The lines on either side count as seam too: between pixels the join can spread over
            // two lines, and a line's bend includes its neighbours. `to` itself is not measured.
            if (std::abs(line - at) <= 1)
                step.seam = std::max(step.seam, bend(line));
            else
                step.elsewhere = std::max(step.elsewhere, bend(line));
        }
        return step;
    };
    // Whole positions would not mix neighbouring pixels, so the layers are placed a quarter, a
    // half and three quarters of the way between them.
    for (const float fraction : {0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(fraction);
        auto mist = makeSceneryObject<tSceneryObjectMist>(700 + fraction, 384);
        platform::Cls();
        mist->draw(0);
        // The copies meet where the one drawn at dx - 1024 ends: 188 px in from the left.
        const Step m = stepAt(platform::GrabPixmap(0, 0, 1024, 768), true, 188, 150, 230, 620);
        // Judged against the picture's own roughness near the join. The allowance of 8 is spread
        // over 40 pixels, a fifth of a brightness step each.
        EXPECT_LE(m.seam, m.elsewhere + 8) << "mist";

        auto fall = makeSceneryObject<tSceneryObjectWaterfall>(512, 384);
        // Both layers get the same height, so their joins fall on the same row and one measurement
        // covers both.
        fall->top_y = fall->bot_y = 600 + fraction;
        platform::Cls();
        fall->draw(0);
        // Both layers' copies meet 216 px down from the top.
        const Step w = stepAt(platform::GrabPixmap(0, 0, 1024, 768), false, 216, 180, 250, 492);
        EXPECT_LE(w.seam, w.elsewhere + 8) << "waterfall";
    }
}
