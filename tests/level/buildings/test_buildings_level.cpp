#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildingSawmill.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScreen.h"
#include "level/levelScript.h"
#include "level/levelStyles.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tImages.h"
#include "support/game_harness.h"

namespace {

int opaqueAround(const platform::Pixmap& shot, float cx, float cy, int radius) {
    int lit = 0;
    for (int y = int(cy) - radius; y <= int(cy) + radius; ++y)
        for (int x = int(cx) - radius; x <= int(cx) + radius; ++x)
            if (x >= 0 && y >= 0 && x < shot.width && y < shot.height && (shot.at(x, y) & 0xFFFFFFu) != 0) ++lit;
    return lit;
}

TEST(BuildingsInLevel, FirstLevelLoadsItsBuildingsAndDrawsThem) {
    testsupport::GameHarness game{testsupport::drawn()};
    g.gameState = STATE_LEVEL_INIT;
    g.currentLevelNumber = 1;
    game.runFrames(1);
    ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level && level->buildings);
    const auto& list = level->buildings->buildings;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->buildingType, BUILDING_CHIEFHUT);
    EXPECT_EQ(list[0]->state, BUILDINGSTATE_BUILT);
    EXPECT_EQ(list[1]->buildingType, BUILDING_HOUSE);
    EXPECT_EQ(list[2]->buildingType, BUILDING_HOUSE);
    EXPECT_EQ(level->workers->startingX, 3);
    EXPECT_EQ(level->workers->startingY, 17);
    EXPECT_FALSE(level->buildings->addWorkerText.empty());
    EXPECT_EQ(level->buildings->getBuildingsScore(), 0);
    // The level fetched the images only it draws; the resource icons fly with its stock.
    EXPECT_EQ(level->images.resourceParts, tImages::getImage("rs.parts"));
    EXPECT_NE(level->images.resourceParts, g.imgNoImage);
    EXPECT_NE(level->images.zipWireHook, g.imgNoImage);
    EXPECT_EQ(level->resources->resParticleManager->icons, level->images.resourceParts);

    game.runFrames(400);
    // Three starting workers and no built house yet.
    EXPECT_EQ(level->workers->workerCount, 3);
    const platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    if (const char* dump = std::getenv("BUILDINGS_SHOT")) platform::SavePixmapPNG(shot, dump);
    for (const auto& building : list) {
        SCOPED_TRACE(building->buildingType);
        // Each building's picture stands on its floor and shows on screen around its centre.
        ASSERT_TRUE(building->img);
        float cellX = 0, cellY = 0;
        level->getDrawPos(building->gridX, building->gridY, cellX, cellY);
        EXPECT_FLOAT_EQ(building->dy + float(platform::ImageHeight(building->img) / 2), cellY + 20);
        // Even a ruin has its heap on the floor.
        EXPECT_GT(opaqueAround(shot, building->dx, cellY + 12, 8), 60);
    }
}

// A forest ground of four full floors (rows 16, 12, 8 and 5) with the buildings of a scene placed on them, the
// chief hut at the top left and a crew big enough to work them all.
class SceneLevel : public tLevel {
public:
    std::vector<std::string> extra;
    void loadLevelData() override {
        std::vector<std::string> lines = {"LevelStyle(2)", "building_chiefhut(1,4)", "StartingPeople(20)"};
        for (int y : {16, 12, 8, 5})
            for (int x = 1; x <= 23; ++x)
                lines.push_back("create_platform(" + std::to_string(x) + "," + std::to_string(y) + ")");
        lines.insert(lines.end(), extra.begin(), extra.end());
        useScript(std::move(lines));
        scriptLoaded = 1;
    }
};

struct Placed {
    const char* key;
    int x, y;
};

// Plays the scene's level headless for `frames` frames of 1/60 s, every building built and every producer
// worked by one gatherer already inside, and returns the last frame as a player sees it.
platform::Pixmap playScene(const std::vector<Placed>& scene, int style, int frames, const char* dumpVariable,
                           std::shared_ptr<SceneLevel>& level) {
    level = std::make_shared<SceneLevel>();
    for (const Placed& p : scene)
        level->extra.push_back(std::string(p.key) + "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
    level->init(3);
    level->levelSceneryStyle = style;
    g.gameDelta = 1.0f / 60;
    level->doEvents();  // the walk grid and the routes
    for (const auto& building : level->buildings->buildings) {
        if (building->state != BUILDINGSTATE_REBUILDING) continue;
        building->rebuildingResources->depleteResources();
        building->rebuilding_add(float(building->workToDo) + 1);
    }
    for (const auto& building : level->buildings->buildings) {
        if (building->state != BUILDINGSTATE_PRODUCING) continue;
        auto& crew = *level->workers;
        auto gatherer = tWorker::init(&crew, building->gridX, building->gridY, building->gridX, building->gridY,
                                      WORKERSTATE_GATHERING);
        gatherer->target_building = building.get();
        crew.workers.push_back(gatherer);
    }
    for (int i = 0; i < frames; ++i) {
        level->doEvents();
        platform::Cls();
        level->draw();
        if (i + 1 < frames) platform::Flip(0);
    }
    platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    if (const char* dump = std::getenv(dumpVariable)) platform::SavePixmapPNG(shot, dump);
    return shot;
}

int differingPixels(const platform::Pixmap& a, const platform::Pixmap& b, float cx, float cy, int radius) {
    int differ = 0;
    for (int y = int(cy) - radius; y <= int(cy) + radius; ++y)
        for (int x = int(cx) - radius; x <= int(cx) + radius; ++x)
            if (x >= 0 && y >= 0 && x < a.width && y < a.height && a.at(x, y) != b.at(x, y)) ++differ;
    return differ;
}

const std::vector<Placed> kProducers = {
    {"building_sawmill", 3, 15},     {"building_windmill", 7, 15},      {"building_bakery", 11, 15},
    {"building_foundry", 15, 15},    {"building_toolshed", 19, 15},     {"building_balloonage", 22, 15},
    {"building_vapourTrap", 3, 11},  {"building_divingShop", 7, 11},    {"building_bubbleCatcher", 18, 11},
    {"building_helmeteers", 22, 11}, {"building_crystalCutter", 13, 7}, {"building_astroOutfitters", 13, 4},
};

TEST(BuildingsInLevel, ProducersAtWorkMoveWhereAPlayerLooks) {
    testsupport::GameHarness game{testsupport::drawn()};
    std::shared_ptr<SceneLevel> level;
    const platform::Pixmap before = playScene(kProducers, STYLE_FOREST_2, 90, "PRODUCERS_SHOT", level);
    const auto& list = level->buildings->buildings;
    int worked = 0;
    for (const auto& b : list) worked += b->production_stillProducing();
    EXPECT_EQ(worked, 12) << "every producer has its gatherer at work";
    // A few frames later the moving parts stand elsewhere.
    for (int i = 0; i < 9; ++i) {
        level->doEvents();
        platform::Cls();
        level->draw();
        platform::Flip(0);
    }
    level->doEvents();
    platform::Cls();
    level->draw();
    const platform::Pixmap after = platform::GrabPixmap(0, 0, 1024, 768);
    struct Part {
        int type;
        float ox, oy;
    };
    for (const Part& part : {Part{BUILDING_SAWMILL, 25, -21}, Part{BUILDING_WINDMILL, 0, -40},
                             Part{BUILDING_TOOLSHED, 0, -25}, Part{BUILDING_CRYSTALCUTTER, -44, 0}}) {
        SCOPED_TRACE(part.type);
        tBuildingRef b = level->buildings->firstOfType(part.type);
        ASSERT_TRUE(b);
        EXPECT_GT(differingPixels(before, after, b->dx + part.ox, b->dy + part.oy, 16), 20);
    }
    for (const std::string& line : game.logLines())
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
}

// The mean colour difference of two equal-sized frames over their opaque parts, in 0..255 per channel.
double meanDifference(const platform::Pixmap& a, const platform::Pixmap& b) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint32_t p = a.at(x, y), q = b.at(x, y);
            if ((p & 0xFFFFFFu) == 0 && (q & 0xFFFFFFu) == 0) continue;
            sum += std::abs(int(platform::redOf(p)) - int(platform::redOf(q))) +
                   std::abs(int(platform::greenOf(p)) - int(platform::greenOf(q))) +
                   std::abs(int(platform::blueOf(p)) - int(platform::blueOf(q)));
            n += 3;
        }
    return n ? sum / n : 0;
}

TEST(BuildingsInLevel, TheSawBladeTurnsEvenlyThroughEveryAngleItPasses) {
    testsupport::GameHarness game{testsupport::drawn()};
    std::shared_ptr<SceneLevel> level;
    playScene({{"building_sawmill", 10, 15}}, STYLE_FOREST_2, 2, "SAWMILL_SHOT", level);
    auto* mill = dynamic_cast<tBuildingSawmill*>(level->buildings->firstOfType(BUILDING_SAWMILL).get());
    ASSERT_NE(mill, nullptr);
    ASSERT_EQ(mill->production_stillProducing(), 1);
    ASSERT_FALSE(mill->bladeTurns.empty());
    // The angles the worked blade passes through in a second, each drawn from its ready turns beside the
    // blade really turned that far: they must look alike, whatever the angle.
    constexpr float kX = 100, kY = 100;
    constexpr int kBox = 44;
    double worst = 0;
    float worstAt = 0;
    for (int i = 0; i < 60; ++i) {
        level->doEvents();
        const float angle = mill->sawRotation;
        platform::Cls();
        mill->bladeTurns.draw(kX, kY, angle);
        const platform::Pixmap ready = platform::GrabPixmap(int(kX) - kBox / 2, int(kY) - kBox / 2, kBox, kBox);
        platform::Cls();
        platform::SetRotation(angle);
        platform::DrawImage(mill->sawBlade, kX, kY, 0);
        platform::SetRotation(0);
        const platform::Pixmap turned = platform::GrabPixmap(int(kX) - kBox / 2, int(kY) - kBox / 2, kBox, kBox);
        const double difference = meanDifference(ready, turned);
        if (difference > worst) worst = difference, worstAt = angle;
    }
    // A turn off by up to half a ready step shows only at the teeth's edges (below 10 here); half a tooth off
    // shows all round (above 25).
    EXPECT_LT(worst, 16) << "at " << worstAt << " degrees";
}

// The blade's angle as a frame drew it, within the 30 degrees after which its teeth look the same: the
// ready turn drawn (they span those 30 degrees) and any rotation it was drawn with; -1 when it was not drawn.
float drawnBladeAngle(const std::vector<platform::DrawnItem>& items, const tBuildingSawmill& mill) {
    constexpr float kTeethRepeat = 30;
    for (const platform::DrawnItem& item : items) {
        if (item.kind != platform::DrawnKind::Picture || item.image == mill.img) continue;
        if (item.x != mill.dx + 25 || item.y != mill.dy - 21) continue;
        const float turn = kTeethRepeat * float(item.frame) / float(platform::ImageFrames(item.image));
        return std::fmod(std::fmod(item.rotation + turn, kTeethRepeat) + kTeethRepeat, kTeethRepeat);
    }
    return -1;
}

struct PacingCase {
    const char* name;
    std::vector<int> frameMillis;  // the clock's moves before each frame, in turn
};

// With the clock moved on as a refresh would move it and the frame time taken as the main loop takes it, the
// worked blade is drawn each frame turned on by 500 degrees a second times that frame's time, to the
// hundredth of a degree: at a steady rate every step is the same, and at 60 frames a second read in whole
// milliseconds (16, 17, 17) the steps are 8 and 8.5 degrees, never the 6 or 9 of a coarser ready turn.
TEST(BuildingsInLevel, TheSawBladeStepsByTheTimeOfEachFrame) {
    const std::vector<PacingCase> cases = {
        {"the harness's steady 16 ms", {16}},
        {"60 frames a second read in whole ms", {16, 17, 17}},
        {"a steady 100 frames a second", {10}},
        {"75 frames a second read in whole ms", {13, 13, 14}},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::GameHarness game;
        std::shared_ptr<SceneLevel> level;
        playScene({{"building_sawmill", 10, 15}}, STYLE_FOREST_2, 2, "SAWMILL_SHOT", level);
        auto* mill = dynamic_cast<tBuildingSawmill*>(level->buildings->firstOfType(BUILDING_SAWMILL).get());
        ASSERT_NE(mill, nullptr);
        ASSERT_EQ(mill->production_stillProducing(), 1);
        platform::RecordDrawing(true);
        float last = -1;
        std::string steps;
        int uneven = 0;
        for (int i = 0; i < 240; ++i) {
            const int millis = c.frameMillis[size_t(i) % c.frameMillis.size()];
            platform::testing::AdvanceClock(millis);
            bl::calculateDeltaTime();
            level->doEvents();
            platform::Cls();
            level->draw();
            const float angle = drawnBladeAngle(platform::TakeDrawingRecord(), *mill);
            ASSERT_GE(angle, 0) << "the worked blade is drawn";
            if (last >= 0) {
                const float step = std::fmod(angle - last + 30, 30.0f);
                if (std::fabs(step - 0.5f * float(millis)) > 0.01f) ++uneven;
                if (i < 13) steps += " " + std::to_string(step).substr(0, 4);
            }
            last = angle;
        }
        platform::RecordDrawing(false);
        EXPECT_EQ(uneven, 0) << "frames off their step; the first steps:" << steps;
    }
}

TEST(BuildingsInLevel, OneShotsStandBuiltAndALitLampIsNeverDark) {
    testsupport::GameHarness game{testsupport::drawn()};
    const std::vector<Placed> scene = {
        {"building_house", 3, 15},
        {"building_umbrella", 7, 15},
        {"building_balloonHook", 10, 15},
        {"building_dragonShelter", 13, 15},
        {"building_weatherStation", 17, 15},
        {"building_shield", 21, 15},
        {"building_trappedDolphin", 4, 11},
        {"building_umbrella_finished", 19, 11},
        {"building_coralLamp_finished", 7, 11},
        {"building_coralLamp", 22, 11},
    };
    std::shared_ptr<SceneLevel> level;
    // The very first frame: the finished lamp is lit, not drawn black before the dark is worked out.
    const platform::Pixmap first = playScene(scene, STYLE_FOREST_2, 1, "ONESHOTS_FIRST_SHOT", level);
    ASSERT_EQ(level->pathfinder->itsDark, 1);
    tBuildingRef lamp;
    for (const auto& b : level->buildings->buildings)
        if (b->buildingType == BUILDING_CORALLAMP && b->gridX == 7) lamp = b;
    ASSERT_TRUE(lamp);
    int bright = 0;
    for (int y = int(lamp->dy) - 40; y < int(lamp->dy); ++y)
        for (int x = int(lamp->dx) - 12; x <= int(lamp->dx) + 12; ++x) {
            const uint32_t p = first.at(x, y);
            if (((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) > 180 && (p & 0xFF) > 180) ++bright;
        }
    EXPECT_GT(bright, 40) << "the lit lamp's glass";
    // Without lamps, in daylight: everything stands built and keeps its looks.
    std::vector<Placed> daylight;
    for (const Placed& p : scene)
        if (std::string(p.key).rfind("building_coralLamp", 0) != 0) daylight.push_back(p);
    playScene(daylight, STYLE_FOREST_2, 90, "ONESHOTS_SHOT", level);
    EXPECT_EQ(level->pathfinder->itsDark, 0);
    for (const auto& b : level->buildings->buildings) {
        if (b->buildingType != BUILDING_CHIEFHUT) {
            EXPECT_EQ(b->state, BUILDINGSTATE_BUILT) << b->buildingType;
        }
    }
    for (const std::string& line : game.logLines())
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
}

}  // namespace
