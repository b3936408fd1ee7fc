// Every campaign level as a player first sees it: no picture of one area's own art (its backdrops, tiles,
// huts and area-built houses and sawmills) is drawn in a level of another area, in the opening scene or in
// the village as the scene leaves it, no round gather button there is a blank disc (a lever's shows the
// lever thrown), and the temple's clouds drift behind the village, never over its ruins and buttons. LEVEL_SHOTS=<folder> keeps, for every level, the opening scene, the
// village as the scene leaves it and a busy moment of play (the autoplayer a minute into the level):
// level<N>-scene.png, level<N>-open.png and level<N>-busy.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/levelScreen.h"
#include "level/levelStyles.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "shell/tImages.h"
#include "support/autoplayer.h"
#include "support/button_faces.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"
#include "support/shipped_levels.h"
#include "support/text_fit.h"

namespace {

enum class Area { None, Forest, Temple, Sea, Caves, Space };

const char* nameOf(Area area) {
    switch (area) {
        case Area::Forest: return "forest";
        case Area::Temple: return "temple";
        case Area::Sea: return "sea";
        case Area::Caves: return "caves";
        case Area::Space: return "space";
        default: return "none";
    }
}

Area areaOfStyle(int style) {
    switch (style) {
        case STYLE_FOREST:
        case STYLE_FOREST_1:
        case STYLE_FOREST_2:
        case STYLE_WATERFALL: return Area::Forest;
        case STYLE_TEMPLE_TOP:
        case STYLE_TEMPLE_BOTTOM: return Area::Temple;
        case STYLE_SEA: return Area::Sea;
        case STYLE_CAVES: return Area::Caves;
        case STYLE_SPACE: return Area::Space;
        default: return Area::None;
    }
}

// The pictures drawn in one area's style, by the start of their image key. What several areas share (the
// buttons, stock bar, workers, obstacles, crates, the houses, the drifting clouds of the menus and the
// airship) is in no row.
struct AreaArt {
    const char* keyStart;
    std::vector<Area> areas;  // where it may be drawn
};
// First match counts: the tiles the caves borrow from the sea (their rock below row 6) and space from the
// caves (the ladders) come before their areas' own rows.
const std::vector<AreaArt> kAreaArt = {
    {"lv.sea.platform.rock", {Area::Sea, Area::Caves}},
    {"lv.caves.ladder", {Area::Caves, Area::Space}},
    {"scenery.forest.", {Area::Forest}},
    {"lv.wood.", {Area::Forest}},
    {"scenery.temple.background.1.", {Area::Temple}},
    {"scenery.temple.background.2.", {Area::Temple}},
    {"lv.temple.", {Area::Temple}},
    {"building.hut.temple", {Area::Temple, Area::Caves}},
    {"scenery.sea.", {Area::Sea}},
    {"lv.sea.", {Area::Sea}},
    {"building.hut.sea", {Area::Sea}},
    {"building.house.sea", {Area::Sea}},
    {"scenery.caves.", {Area::Caves}},
    {"lv.caves.", {Area::Caves}},
    {"scenery.space.", {Area::Space}},
    {"lv.space.", {Area::Space}},
    {"building.hut.space", {Area::Space}},
    {"building.sawmill.space", {Area::Space}},
};

// The row of a picture's key; null for art every area shares.
const AreaArt* rowOf(const std::string& key) {
    for (const AreaArt& row : kAreaArt)
        if (key.rfind(row.keyStart, 0) == 0) return &row;
    return nullptr;
}

std::string keyOf(const platform::ImageRef& image) {
    for (const auto& entry : tImages::imageList)
        if (entry->img && entry->img == image) return entry->id;
    return "";
}

// A line for every picture of another area's art in the frame.
std::string strayArt(const textfit::Frame& frame, Area area) {
    std::string faults;
    for (const platform::DrawnItem& item : frame.items) {
        if (item.kind != platform::DrawnKind::Picture) continue;
        const std::string key = keyOf(item.image);
        const AreaArt* row = rowOf(key);
        if (row && std::find(row->areas.begin(), row->areas.end(), area) == row->areas.end())
            faults += "\n  " + key + " (" + nameOf(row->areas.front()) + ") at " + std::to_string(int(item.x)) +
                      "," + std::to_string(int(item.y));
    }
    return faults;
}

// In the temple the clouds drift behind the village: a line for every cloud drawn after the first tile.
std::string cloudsInFront(const textfit::Frame& frame) {
    std::string faults;
    bool tilesBegun = false;
    for (const platform::DrawnItem& item : frame.items) {
        if (item.kind != platform::DrawnKind::Picture) continue;
        const std::string key = keyOf(item.image);
        tilesBegun = tilesBegun || key.rfind("lv.", 0) == 0;
        if (tilesBegun && key.rfind("scenery.temple.background.cloud.", 0) == 0)
            faults += "\n  " + key + " at " + std::to_string(int(item.x)) + "," + std::to_string(int(item.y));
    }
    return faults;
}

textfit::Frame recordFrame(testsupport::GameHarness& game) {
    textfit::record();
    game.runFrames(1);
    return textfit::take();
}

class LevelFrames : public ::testing::TestWithParam<int> {};

TEST_P(LevelFrames, ShowOnlyTheirOwnAreasArt) {
    const int number = GetParam();
    // A frame played without pictures leaves the backdrop and the tiles out.
    testsupport::GameHarness game{testsupport::drawn()};
    // A minute of play at most, for the busy frame.
    testsupport::Autoplayer player(game, {.frameBudget = 60 * 60});
    ASSERT_TRUE(player.openLevel(number));
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level);
    const Area area = areaOfStyle(level->levelSceneryStyle);
    ASSERT_NE(area, Area::None) << "style " << level->levelSceneryStyle;
    const std::string name = "level" + std::to_string(number);

    game.runFrames(90);  // the first scene's speakers walk in
    EXPECT_EQ(strayArt(recordFrame(game), area), "") << "in the opening scene of a " << nameOf(area) << " level";
    testsupport::saveLevelShot(game, name + "-scene");

    ASSERT_TRUE(player.passConversation());
    game.runFrames(30);
    const textfit::Frame village = recordFrame(game);
    EXPECT_EQ(strayArt(village, area), "") << "in the village of a " << nameOf(area) << " level";
    EXPECT_EQ(testsupport::blankGatherButtons(village), "");
    EXPECT_EQ(cloudsInFront(village), "") << "clouds over the village";
    testsupport::saveLevelShot(game, name + "-open");

    if (!std::getenv("LEVEL_SHOTS")) return;
    // A minute of play: workers out on errands, buildings going up, buttons and counters in use.
    player.play();
    testsupport::saveLevelShot(game, name + "-busy");
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelFrames, ::testing::Range(1, testsupport::kShippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
