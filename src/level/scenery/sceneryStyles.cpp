/*
 * Fills a level's scenery according to its style: a table joins each style to its ambient sounds
 * and to a function that adds the pictures and moving objects. sceneryStyle() finds the row, and
 * the row's builder is given the scenery and the level number. The sea, cave and space builders
 * first ask a placement function where things stand, so that the view shifts from level to level.
 * The order in which a builder adds things matters, as it sets what lies behind what.
 */
#include "level/scenery/sceneryStyles.h"

#include <algorithm>
#include <array>
#include <string>

#include "level/levelStyles.h"
#include "level/scenery/tScenery.h"
#include "level/scenery/tSceneryAsteroidFall.h"
#include "level/scenery/tSceneryCloudLayer.h"
#include "level/scenery/tSceneryLeafCollection.h"
#include "level/scenery/tSceneryObjectMist.h"
#include "level/scenery/tSceneryObjectWaterfall.h"
#include "level/scenery/tSceneryOccasionalBubbles.h"
#include "level/scenery/tSceneryRockFall.h"
#include "level/scenery/tSceneryTemple.h"
#include "level/scenery/tSceneryTempleBottom.h"
#include "shell/globals.h"
#include "shell/particles/tParticle.h"

namespace {
constexpr int kCloudsFrom = 400;  // the temple clouds float below this screen y

// Halved as a whole number, so the centre falls on a whole pixel: a width of 1025 gives 512.
float centreX() {
    return float(g.virtualWidth / 2);
}
float centreY() {
    return float(g.virtualHeight / 2);
}

void addLeaves(tScenery& scenery, int layer) {
    scenery.addBackground(makeSceneryObject<tSceneryLeafCollection>(0, 0, layer));
}

// Three depths of forest with leaves falling between them.
void buildForest(tScenery& scenery, int forest) {
    const std::string prefix = "scenery.forest.background." + std::to_string(forest) + ".layer.";
    for (int depth = 1; depth <= 3; ++depth) {
        // Depths 1, 2 and 3 take the odd layer numbers 1, 3 and 5, each followed by its own
        // leaves.
        scenery.addPicture(prefix + std::to_string(2 * depth - 1), centreX(), centreY());
        addLeaves(scenery, depth);
    }
}

void buildWaterfall(tScenery& scenery, int) {
    // The fall goes in first, behind both forest layers, and the mist between them.
    scenery.addBackground(makeSceneryObject<tSceneryObjectWaterfall>(centreX(), centreY()));
    scenery.addPicture("scenery.forest.background.3.layer.2", centreX(), centreY());
    scenery.addBackground(makeSceneryObject<tSceneryObjectMist>(centreX(), centreY()));
    addLeaves(scenery, 2);
    scenery.addPicture("scenery.forest.background.3.layer.4", centreX(), centreY());
    addLeaves(scenery, 3);
}

// The clouds drift between the sky and the island: they come after it in the list, as the style has them,
// but are drawn behind every part of it (rock, grass, temple and trees, the vents and their steam), as behind
// the village built on it.
void addCloudsBehind(tScenery& scenery, const tSceneryObjectRef& island) {
    scenery.addBackgroundBehind(makeSceneryObject<tSceneryCloudLayer>(0, float(kCloudsFrom)), island);
}

void buildTemple(tScenery& scenery, int) {
    scenery.addPicture("scenery.temple.background.1.layer.1", centreX(), centreY());
    auto island = makeSceneryObject<tSceneryTemple>(centreX(), centreY());
    // The island must be added before the clouds, which are placed by reference to it.
    scenery.addBackground(island);
    addCloudsBehind(scenery, island);
}

void buildTempleBottom(tScenery& scenery, int) {
    scenery.addPicture("scenery.temple.background.2.layer.1", centreX(), centreY());
    auto island = makeSceneryObject<tSceneryTempleBottom>(centreX(), centreY());
    scenery.addBackground(island);
    addCloudsBehind(scenery, island);
}

void buildSea(tScenery& scenery, int levelNumber) {
    const tSeaPlacement at = seaPlacement(levelNumber);
    scenery.addPicture("scenery.sea.background.1", centreX(), float(at.backdropY));
    scenery.addPicture("scenery.sea.satellite", 130, float(at.backdropY - 577));
    // Set before the bubbles are made, as they are given this level.
    scenery.surfaceLevel = float(at.surfaceLevel);
    scenery.addBackground(tSceneryOccasionalBubbles::init2(&scenery, scenery.surfaceLevel));
}

void buildCaves(tScenery& scenery, int levelNumber) {
    const tCavePlacement at = cavePlacement(levelNumber);
    scenery.backdrop =
        scenery.addPicture("scenery.caves.background." + std::to_string(at.index), float(at.x), centreY());
    scenery.addBackground(tSceneryRockFall::init2(scenery));
}

void buildSpace(tScenery& scenery, int levelNumber) {
    const tSpacePlacement at = spacePlacement(levelNumber);
    scenery.addPicture("scenery.space.background.1.layer.1", centreX(), centreY());
    // The station goes in before the planet and the surface, so that these come in front of it.
    if (at.station) {
        scenery.addPicture("scenery.space.station.back", 670, 256);
        scenery.addPicture("scenery.space.station.centre", 800, 256);
    }
    scenery.addPicture("scenery.space.planet", float(at.planetX), float(at.planetY));
    scenery.addPicture("scenery.space.surface", float(at.surfaceX), 622);
    scenery.addBackground(tSceneryAsteroidFall::init2(scenery));
}

void buildAirship(tScenery& scenery, int) {
    scenery.addPicture("airship.background.main", centreX(), centreY());
    scenery.addPicture("airship.hull", float(g.virtualWidth / 4), centreY());
}

// Rows are found by style, so their order is free, but the array's size must match their number.
// The plain forest style shows the same forest as the first one.
const std::array<tSceneryStyle, 10> kStyles{{
    {STYLE_FOREST, {"ambient_forest"}, [](tScenery& s, int) { buildForest(s, 1); }},
    {STYLE_FOREST_1, {"ambient_forest"}, [](tScenery& s, int) { buildForest(s, 1); }},
    {STYLE_FOREST_2, {"ambient_forest"}, [](tScenery& s, int) { buildForest(s, 2); }},
    {STYLE_WATERFALL, {"ambient_forest", "ambient_waterfall"}, buildWaterfall},
    {STYLE_TEMPLE_TOP, {"ambient_wind"}, buildTemple},
    {STYLE_TEMPLE_BOTTOM, {"ambient_wind"}, buildTempleBottom},
    {STYLE_SEA, {"ambient_underwater"}, buildSea},
    {STYLE_CAVES, {"ambient_underground"}, buildCaves},
    {STYLE_SPACE, {"ambient_space"}, buildSpace},
    {STYLE_AIRSHIP, {}, buildAirship},
}};
}  // namespace

const tSceneryStyle* sceneryStyle(int style) {
    auto row =
        std::find_if(kStyles.begin(), kStyles.end(), [style](const tSceneryStyle& s) { return s.style == style; });
    // The pointer leads into the constant table, so the caller must not delete it; a style without
    // a row gives null.
    return row == kStyles.end() ? nullptr : &*row;
}

tSeaPlacement seaPlacement(int levelNumber) {
    constexpr int kFirstSeaLevel = 31;
    constexpr int kDeepest = 15;
    int k = levelNumber - kFirstSeaLevel;
    if (levelNumber > 1000 || levelNumber < kFirstSeaLevel) k = kDeepest;
    // Beyond the last sea level the backdrop would leave the screen: it stays at the deepest.
    k = std::clamp(k, 0, kDeepest);
    // Each level moves the backdrop up 53 px, with the surface 464 px above its position: level 31
    // gives 804 and 340, level 35 gives 592 and 128. From level 46 on, and below 31, it stays at 9
    // and -455.
    const int base = 804 - 53 * k;
    return {base, base - 464};
}

tCavePlacement cavePlacement(int levelNumber) {
    constexpr int kLastPicture = 4;
    // Whole-number division: a screen 1024 wide gives 834 / 15 = 55 px a level. Level 50 then
    // shows picture 1 at x = 929 - 5 * 55 = 654. Levels outside 35 to 60 look like level 60, with
    // picture 4 at x = 104.
    const int step = (1858 - g.virtualWidth) / 15;
    int index = (levelNumber - 46) / 3;
    int x = 929 - (levelNumber - 45) * step;
    if (levelNumber < 35 || levelNumber > 60) {
        x = 929 - 15 * step;
        index = kLastPicture;
    }
    // Levels 35 to 45 would ask for pictures below 0: they show the first cave.
    return {std::clamp(index, 0, kLastPicture), x};
}

tSpacePlacement spacePlacement(int levelNumber) {
    // t runs from 0 at level 60 to 1 at level 75. The planet moves from the right edge to the
    // left, sinking from y 250 to 500 halfway and rising again: on a screen 1024 wide, level 65
    // puts it at 682, 466. Levels outside that range take the end position and get the station.
    float t = float(levelNumber - 60) / 15.0f;
    const bool outside = levelNumber > 75 || levelNumber < 60;
    if (outside) t = 1;
    const float width = float(g.virtualWidth);
    return {outside, int(width - width * t), int(250 + 250 * sinDegrees(180 * t)), int(1024 - 1024 * t)};
}
