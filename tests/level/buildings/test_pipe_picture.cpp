// The steam pipes' lines as a player sees them: they run behind the level's platforms, ladders, buildings,
// buttons and workers, which cover them wherever they cross; and they stay in the background, thinner and
// darker than the break a player is to mend. LEVEL_SHOTS=<folder> keeps the frame (pipes.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/buildings/tBuildingPipes.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScreen.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "level/world/tTiles.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tImages.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"

namespace {

constexpr int kLevel = 23;

// Three floors joined by ladders in many columns, two pipes among them, houses and workers on every floor:
// a line in any direction crosses some of them.
std::vector<std::string> crowdedTemple() {
    std::vector<std::string> lines = {"LevelStyle(4)", "StartingPeople(9)", "LevelTime(300)", "GoodTime(100)"};
    for (int row : {6, 11, 16})
        for (int x = 2; x <= 23; ++x)
            lines.push_back("create_platform(" + std::to_string(x) + "," + std::to_string(row) + ")");
    for (int x : {4, 9, 14, 19})
        for (int y = 7; y <= 15; ++y)
            if (y != 11) lines.push_back("create_ladder(" + std::to_string(x) + "," + std::to_string(y) + ")");
    lines.insert(lines.end(), {"building_chiefhut(3,15)", "building_house(7,10)", "building_house(17,5)",
                               "building_house(21,15)", "building_pipes(12,10)", "building_pipes(16,15)",
                               "resource_sheetmetal(20)", "target_houses(3)"});
    return lines;
}

platform::Pixmap frameOf(tLevel& level, bool withScenery) {
    platform::Cls();
    if (withScenery) level.scenery->draw_background();
    level.tiles->draw();
    level.buildings->draw();
    level.workers->draw();
    return platform::GrabPixmap(0, 0, 1024, 768);
}

bool isPipePiece(const tSceneryObjectRef& object) {
    return object->key == "building.pipes";
}

TEST(PipeLines, RunBehindWhatTheLevelStandsOnAndWhoWalksThere) {
    testsupport::TempDir data;
    testsupport::linkBuiltData(data);
    testsupport::writeLevelScript(data, kLevel, crowdedTemple());
    testsupport::GameHarness game{testsupport::HarnessOptions{data.path()}};
    platform::SeedRnd(11);
    testsupport::Autoplayer player(game, {.drawFrames = true});
    ASSERT_TRUE(player.openLevel(kLevel));
    ASSERT_TRUE(player.passConversation());
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level);
    // Workers standing on every floor, at the ladders and between them.
    for (int row : {5, 10, 15})
        for (int x = 3; x <= 22; x += 2) {
            auto worker = tWorker::init(level->workers.get(), x, row, x, row, WORKERSTATE_HOME);
            worker->state = WORKERSTATE_BUILDING;
            level->workers->workers.push_back(worker);
        }
    platform::testing::DrawFrames(true);

    // What the tiles, buildings, their buttons and the workers cover: the same over black and over white.
    platform::SetClsColor(0, 0, 0);
    const platform::Pixmap overBlack = frameOf(*level, false);
    platform::SetClsColor(255, 255, 255);
    const platform::Pixmap overWhite = frameOf(*level, false);
    platform::SetClsColor(0, 0, 0);

    const platform::Pixmap withPipes = frameOf(*level, true);
    if (const char* folder = std::getenv("LEVEL_SHOTS"))
        platform::SavePixmapPNG(withPipes, std::string(folder) + "/pipes.png");
    auto& background = level->scenery->background;
    std::vector<tSceneryObjectRef> kept;
    std::copy_if(background.begin(), background.end(), std::back_inserter(kept),
                 [](const tSceneryObjectRef& object) { return !isPipePiece(object); });
    ASSERT_LT(kept.size(), background.size());
    background.swap(kept);
    const platform::Pixmap withoutPipes = frameOf(*level, true);
    background.swap(kept);

    int pipeShows = 0, crossings = 0, pipeOnTop = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const bool pipeHere = withPipes.at(x, y) != withoutPipes.at(x, y);
            const bool covered = overBlack.at(x, y) == overWhite.at(x, y);
            pipeShows += pipeHere;
            if (!covered) continue;
            // Under a covering pixel the pipe must not show: the pictures agree there.
            const bool underThePipe =
                std::any_of(background.begin(), background.end(), [&](const tSceneryObjectRef& o) {
                    return isPipePiece(o) && std::abs(o->dx - float(x)) < 30 && std::abs(o->dy - float(y)) < 30;
                });
            crossings += underThePipe;
            pipeOnTop += pipeHere;
        }
    EXPECT_GT(pipeShows, 500) << "the lines are drawn";
    EXPECT_GT(crossings, 200) << "the lines cross things of the level";
    EXPECT_EQ(pipeOnTop, 0)
        << "pixels where a pipe shows over a platform, a ladder, a building, a button or a worker";
}

// The line's pieces are thinner and darker than the pipe's own section, so the line reads as background and
// the break as the thing to mend.
TEST(PipeLines, ThePiecesOfTheLineAreThinnerAndDarkerThanThePipesOwnSection) {
    testsupport::GameHarness game;
    const platform::ImageRef pieces = tImages::getImage("building.pipes");
    ASSERT_NE(pieces, g.imgNoImage);
    struct Look {
        int thickness = 0;   // opaque rows down the piece's middle
        int brightness = 0;  // mean over those rows, of the three channels summed
    };
    auto lookOf = [&](int frame) {
        const platform::Pixmap p = platform::ImageFramePixels(pieces, frame);
        Look look;
        int sum = 0;
        for (int y = 0; y < p.height; ++y) {
            const uint32_t c = p.at(p.width / 2 - 8, y);
            if (platform::alphaOf(c) < 128) continue;
            ++look.thickness;
            sum += platform::redOf(c) + platform::greenOf(c) + platform::blueOf(c);
        }
        look.brightness = look.thickness ? sum / look.thickness : 0;
        return look;
    };
    for (int line : {0, 1})
        for (int own : {tBuildingPipes::kMendedFrame, tBuildingPipes::kBrokenFrame}) {
            SCOPED_TRACE(std::to_string(line) + " against " + std::to_string(own));
            EXPECT_LE(lookOf(line).thickness * 3, lookOf(own).thickness * 2);
            EXPECT_LT(lookOf(line).brightness, lookOf(own).brightness);
        }
}

}  // namespace
