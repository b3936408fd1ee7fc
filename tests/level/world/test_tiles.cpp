#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "level/levelStyles.h"
#include "level/tLevel.h"
#include "level/world/tTiles.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "support/game_harness.h"

namespace {

using TileInfo = std::tuple<int, int, int, std::string, int>;  // type, x, y, image, xScale

class Tiles : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }

    tTilesRef build(std::vector<std::string> lines, int style = STYLE_FOREST) {
        level.useScript(std::move(lines));
        level.levelSceneryStyle = style;
        level.tiles = tTiles::init(&level);
        return level.tiles;
    }
    static std::vector<TileInfo> describe(const tTilesRef& map) {
        std::vector<TileInfo> out;
        for (const tTileRef& t : map->tiles)
            out.emplace_back(t->tileType, t->gridx, t->gridy, t->imageKey, t->xScale);
        return out;
    }

    tLevel level;
};

TEST_F(Tiles, RunsOfPlatformsGetCapsAtBothEnds) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<TileInfo> tiles;
    };
    const std::string p = "lv.wood.platform", e = "lv.wood.platform.end", c = "lv.space.conveyer";
    const std::vector<Case> cases = {
        {{"create_platform(3,5)", "create_platform(4,5)", "create_platform(5,5)"},
         {{TILE_PLATFORM, 3, 5, p, 1},
          {TILE_PLATFORM, 4, 5, p, 1},
          {TILE_PLATFORM, 5, 5, p, 1},
          {TILE_END, 2, 5, e, -1},
          {TILE_END, 6, 5, e, 1}}},
        // A one-cell gap gets a cap from each side.
        {{"create_platform(3,5)", "create_platform(5,5)"},
         {{TILE_PLATFORM, 3, 5, p, 1},
          {TILE_PLATFORM, 5, 5, p, 1},
          {TILE_END, 2, 5, e, -1},
          {TILE_END, 4, 5, e, 1},
          {TILE_END, 4, 5, e, -1},
          {TILE_END, 6, 5, e, 1}}},
        // A conveyor beside a platform suppresses that cap and never gets caps itself; a ladder does not.
        {{"create_platform(3,5)", "create_conveyer(4,5)", "create_ladder(2,5)"},
         {{TILE_PLATFORM, 3, 5, p, 1},
          {TILE_CONVEYER, 4, 5, c, 1},
          {TILE_LADDER, 2, 5, "lv.wood.ladder", 1},
          {TILE_END, 2, 5, e, -1}}},
        // A platder is a platform and then a ladder on the same cell; bad lines make nothing.
        {{"create_platder(7,2)", " create_platform(1,1)", "create_platform=(1,1)", "nonsense"},
         {{TILE_PLATFORM, 7, 2, p, 1},
          {TILE_LADDER, 7, 2, "lv.wood.ladder", 1},
          {TILE_END, 6, 2, e, -1},
          {TILE_END, 8, 2, e, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(build(c.lines)), c.tiles) << c.lines.front();
}

TEST_F(Tiles, MapIsCentredOnItsBoundingBox) {
    tTilesRef map = build({"create_platform(3,5)", "create_platform(4,5)", "create_platform(5,5)"});
    // Columns 2..6 with the ends, centre column 4; a single row 5 sits 60 px below the screen's middle.
    EXPECT_FLOAT_EQ(map->originx, 512 - 160);
    EXPECT_FLOAT_EQ(map->originy, 384 - 40 * 5 + 60);
    EXPECT_FLOAT_EQ(map->tiles[0]->dx, map->originx + 120);
    EXPECT_FLOAT_EQ(map->tiles[0]->dy, map->originy + 200);

    float x = 0, y = 0;
    level.getDrawPos(0, 0, x, y);
    EXPECT_FLOAT_EQ(x, map->originx);
    EXPECT_FLOAT_EQ(y, map->originy);
    level.getDrawPos(3, 2, x, y);
    EXPECT_FLOAT_EQ(x, map->originx + 120);
    EXPECT_FLOAT_EQ(y, map->originy + 80);

    map->updatePositioning(1);
    EXPECT_FLOAT_EQ(map->originx, 256 - 160);

    tTilesRef empty = build({});
    EXPECT_FLOAT_EQ(empty->originx, 512 - 40 * 50.5f);
    EXPECT_FLOAT_EQ(empty->originy, 384 - 40 * 50.5f + 60);
}

TEST_F(Tiles, ImagesFollowTheSceneryStyleAndRow) {
    // Both caps of a run share one image; the left one is mirrored.
    struct Case {
        int style, x, y;
        std::string platform, ladder, end;
    };
    const std::vector<Case> cases = {
        {STYLE_FOREST_2, 3, 9, "lv.wood.platform", "lv.wood.ladder", "lv.wood.platform.end"},
        {STYLE_AIRSHIP, 3, 9, "lv.wood.platform", "lv.wood.ladder", "lv.wood.platform.end"},
        {STYLE_TEMPLE_TOP, 3, 9, "lv.temple.platform", "lv.temple.ladder", "lv.temple.platform.end"},
        {STYLE_TEMPLE_BOTTOM, 3, 5, "lv.temple.platform", "lv.temple.ladder", "lv.temple.platform.end"},
        {STYLE_TEMPLE_BOTTOM, 3, 6, "lv.temple.platform.metal", "lv.temple.ladder.metal",
         "lv.temple.platform.metal.end"},
        {STYLE_SEA, 3, 7, "lv.sea.platform", "lv.sea.ladder", "lv.sea.platform.end"},
        {STYLE_SEA, 3, 8, "lv.sea.platform.rock", "lv.sea.ladder", "lv.sea.platform.rock.end"},
        {STYLE_CAVES, 3, 6, "lv.sea.platform.rock", "lv.caves.ladder", "lv.sea.platform.rock.end"},
        {STYLE_SPACE, 7, 9, "lv.space.platform.1", "lv.caves.ladder", "lv.space.platform.end"},
        {STYLE_SPACE, 8, 9, "lv.space.platform.2", "lv.caves.ladder", "lv.space.platform.end"},
    };
    for (const Case& c : cases) {
        const std::string cell = "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
        tTilesRef map = build({"create_platform" + cell, "create_ladder" + cell}, c.style);
        SCOPED_TRACE("style " + std::to_string(c.style) + " " + cell);
        ASSERT_EQ(map->tiles.size(), 4u);
        EXPECT_EQ(map->tiles[0]->imageKey, c.platform);
        EXPECT_EQ(map->tiles[1]->imageKey, c.ladder);
        EXPECT_EQ(map->tiles[2]->imageKey, c.end);
        EXPECT_EQ(map->tiles[2]->xScale, -1);
        EXPECT_EQ(map->tiles[3]->imageKey, c.end);
    }
}

TEST_F(Tiles, CavesUpperRowsHaveTheirOwnLeftCapAndASecondPlatformLook) {
    tTilesRef map = build({"create_platform(3,2)"}, STYLE_CAVES);
    ASSERT_EQ(map->tiles.size(), 3u);
    EXPECT_EQ(map->tiles[1]->imageKey, "lv.caves.platform.end.2");
    EXPECT_EQ(map->tiles[1]->xScale, 1);
    EXPECT_EQ(map->tiles[2]->imageKey, "lv.caves.platform.end");

    std::vector<std::string> lines;
    for (int x = 1; x < 25; ++x) lines.push_back("create_platform(" + std::to_string(x) + ",3)");
    int variants = 0;
    for (const tTileRef& t : build(lines, STYLE_CAVES)->tiles) variants += t->imageKey == "lv.caves.platform.2";
    EXPECT_GT(variants, 0);
    EXPECT_LT(variants, 24);
}

TEST_F(Tiles, TempleLaddersHangingFromStoneStayStone) {
    std::vector<std::string> lines = {"create_platder(7,2)"};
    for (int y = 3; y <= 9; ++y) lines.push_back("create_ladder(7," + std::to_string(y) + ")");
    lines.push_back("create_platform(7,10)");
    lines.push_back("create_ladder(9,8)");  // a metal ladder not hanging from stone
    tTilesRef map = build(lines, STYLE_TEMPLE_BOTTOM);
    for (int y = 3; y <= 9; ++y) EXPECT_EQ(map->getLadderat(7, y)->imageKey, "lv.temple.ladder") << y;
    EXPECT_EQ(map->getLadderat(9, 8)->imageKey, "lv.temple.ladder.metal");
}

TEST_F(Tiles, ConveyorStepsItsFramesTenTimesASecondEitherWay) {
    tTilesRef map = build({"create_conveyer(4,5)"});
    tTileRef belt = map->tiles[0];
    g.gameDelta = 0.05f;
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
        map->doEvents();
        frames.push_back(belt->convFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0}));

    map->reverseConveyerAt(4, 5);
    EXPECT_EQ(belt->convDir, -1);
    frames.clear();
    for (int i = 0; i < 10; ++i) {
        map->doEvents();
        if (i % 2 == 1) frames.push_back(belt->convFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{3, 2, 1, 0, 3}));
}

// A belt seen as a player sees it: its chevrons point the way it carries and move that way, before and
// after a lever reverses it.
TEST(ConveyorPicture, ItsArrowsPointAndMoveTheWayItCarries) {
    testsupport::GameHarness game;
    platform::testing::DrawFrames(true);
    tLevel level;
    level.useScript({"create_conveyer(10,5)", "create_conveyer(11,5)", "create_conveyer(12,5)"});
    level.levelSceneryStyle = STYLE_SPACE;
    level.tiles = tTiles::init(&level);
    const tTileRef middle = level.tiles->tiles[1];
    // The chevrons' rows in the belt picture: the upper ends, and the points half way down the belt.
    const int endRow = int(middle->dy) - 20 + 7;
    const int pointRow = int(middle->dy) - 20 + 11;
    auto accent = [](uint32_t p) { return platform::greenOf(p) > 170 && platform::redOf(p) < 160; };
    auto draw = [&]() {
        platform::Cls();
        level.tiles->draw();
        return platform::GrabPixmap(0, 0, 1024, 768);
    };
    // +1 when the chevrons' points stand right of their ends (">"), -1 when left ("<").
    auto pointing = [&](const platform::Pixmap& shot) {
        int right = 0, left = 0;
        for (int x = int(middle->dx) - 20; x < int(middle->dx) + 20; ++x) {
            if (!accent(shot.at(x, endRow))) continue;
            right += accent(shot.at(x + 5, pointRow));
            left += accent(shot.at(x - 5, pointRow));
        }
        return right > left ? 1 : left > right ? -1 : 0;
    };
    // The step, of the two the strip's frames can take, that carries one picture's chevrons onto the next.
    auto moving = [&](const platform::Pixmap& from, const platform::Pixmap& to) {
        int best = 0, bestMiss = 1 << 30;
        for (int step : {-5, 5}) {
            int miss = 0;
            for (int x = int(middle->dx) - 20; x < int(middle->dx) + 20; ++x)
                miss += accent(from.at(x, pointRow)) != accent(to.at(x + step, pointRow));
            if (miss < bestMiss) best = step, bestMiss = miss;
        }
        return best > 0 ? 1 : -1;
    };
    g.gameDelta = 0.101f;  // one frame of the belt's animation a call
    for (const int dir : {1, -1}) {
        SCOPED_TRACE(dir);
        if (dir != middle->convDir)
            for (int x = 10; x <= 12; ++x) level.tiles->reverseConveyerAt(x, 5);
        ASSERT_EQ(middle->convDir, dir);
        for (int step = 0; step < 4; ++step) {
            const platform::Pixmap before = draw();
            level.tiles->doEvents();
            const platform::Pixmap after = draw();
            EXPECT_EQ(pointing(before), dir);
            EXPECT_EQ(moving(before, after), dir);
        }
    }
    g.gameDelta = 0;
}

TEST_F(Tiles, CellQuestionsAndBridgeChanges) {
    tTilesRef map = build({"create_platform(3,5)", "create_ladder(4,5)", "create_conveyer(8,5)"});
    EXPECT_EQ(map->isPlatformAt(3, 5), 1);
    EXPECT_EQ(map->isTileAt(3, 5), 1);
    EXPECT_EQ(map->isTileAt(4, 5), 0);  // ladders and ends do not count
    EXPECT_EQ(map->isTileAt(2, 5), 0);
    EXPECT_EQ(map->isTileAt(8, 5), 1);
    EXPECT_EQ(map->isConveyerAt(8, 5), 1);
    EXPECT_EQ(map->isConveyerAt(3, 5), 0);
    EXPECT_NE(map->getLadderat(4, 5), nullptr);
    EXPECT_EQ(map->getLadderat(3, 5), nullptr);

    map->removeEndAt(4, 5);
    map->removeEndAt(2, 5);
    for (const tTileRef& t : map->tiles) EXPECT_NE(t->tileType, TILE_END);
    map->createInvisibleTile(4, 5);
    EXPECT_EQ(map->tiles.back()->img, nullptr);
    EXPECT_EQ(map->isPlatformAt(4, 5), 1);
    map->draw();  // an invisible tile draws nothing and must not fail
}

TEST_F(Tiles, TileLinesFarOffTheMapAreLeftOut) {
    // Other lines with large fields are no tile lines and are not looked at.
    tTilesRef map = build({"create_platform(2147483647,5)", "create_ladder(3,-99999999999)",
                           "create_platform(3,5)", "LevelTime(20000)", "create_conveyer(10000,5)"});
    EXPECT_EQ(describe(map), (std::vector<TileInfo>{{TILE_PLATFORM, 3, 5, "lv.wood.platform", 1},
                                                    {TILE_CONVEYER, 10000, 5, "lv.space.conveyer", 1},
                                                    {TILE_END, 2, 5, "lv.wood.platform.end", -1},
                                                    {TILE_END, 4, 5, "lv.wood.platform.end", 1}}));
}

}  // namespace

namespace {

class TileSetUp : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }
};

// How long the set-up takes as the script grows is measured by bench_tiles; here, that a long script of
// platforms in rows makes each of its tiles once, and one cap at each end of every row.
TEST_F(TileSetUp, ALongScriptMakesEveryTileAndTheCapsOfEveryRow) {
    constexpr int kLines = 40000, kRow = 200;
    std::vector<std::string> script;
    for (int i = 0; i < kLines; ++i)
        script.push_back("create_platform(" + std::to_string(i % kRow) + "," + std::to_string(i / kRow * 2) + ")");
    tLevel level;
    level.useScript(script);
    tTilesRef map = tTiles::init(&level);
    int platforms = 0, ends = 0;
    for (const tTileRef& tile : map->tiles) (tile->tileType == TILE_END ? ends : platforms) += 1;
    EXPECT_EQ(platforms, kLines);
    EXPECT_EQ(ends, 2 * kLines / kRow);
}

TEST_F(TileSetUp, ARepeatedCellMakesOneTile) {
    tLevel level;
    level.useScript({"create_platform(3,5)", "create_platform(3,5)", "CREATE_PLATFORM(3, 5)", "create_ladder(3,5)",
                     "create_platder(3,5)", "create_ladder(3,5)"});
    tTilesRef map = tTiles::init(&level);
    std::vector<int> types;
    for (const tTileRef& tile : map->tiles) types.push_back(tile->tileType);
    // One platform and one ladder on the cell, and one cap on each side of it.
    EXPECT_EQ(types, (std::vector<int>{TILE_PLATFORM, TILE_LADDER, TILE_END, TILE_END}));
}

}  // namespace
