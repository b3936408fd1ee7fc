#include "frontend/worldMap/levelSelectAreas.h"

namespace {
// Every board stands on a backdrop of its own area that covers the screen (drawn at its centre), so that nothing
// of the zoomed map or of another area shows round its buttons; its area's picture is a large one of its own,
// never the map's small icon.
constexpr LevelSelectPlace kCentre = {512, 384};
constexpr std::array<LevelSelectPlace, 3> kChallengeRow = {{{120, 700}, {240, 700}, {360, 700}}};
}  // namespace

// Each area's name on the map stands beside its icon, nearer to it than to any other. One area to a few lines:
// clang-format off
const std::array<LevelSelectArea, LEVEL_SELECT_AREAS> kLevelSelectAreas = {{
    {1, "[LevelSelect_IslandTitle]",
     {{{"levelSelect.background.forest", kCentre}, {nullptr, {0, 0}}, {"levelSelect.area.island", {360, 400}}}}, 3,
     "levelSelect.area.island.small", {-372, 121}, {125, 400}, {250, 60}, true, {900, 710}, {700, 100}, 3, 1,
     {700, 700}, 1, {500, 700}, {0, 0}, false, 1, kChallengeRow},
    {16, "[LevelSelect_TempleTitle]",
     {{{"levelSelect.background.temple", kCentre}, {nullptr, {0, 0}}, {"levelSelect.area.temple", {312, 364}}}}, 3,
     "levelSelect.area.temple.small", {0, -150}, {512, 300}, {250, 20}, false, {900, 710}, {700, 100}, 3, 2,
     {700, 700}, 2, {500, 700}, {0, 0}, false, 4, kChallengeRow},
    {31, "[LevelSelect_SeaTitle]",
     {{{"levelSelect.background.sea", kCentre}, {"levelSelect.area.sea", {312, 464}}, {}}}, 2,
     "levelSelect.area.sea.small", {180, 170}, {852, 540}, {260, 30}, false, {900, 710}, {700, 100}, 3, 3,
     {700, 700}, 3, {500, 700}, {0, 0}, false, 7, kChallengeRow},
    {46, "[LevelSelect_UndergroundTitle]",
     {{{"levelSelect.background.caves", kCentre}, {"levelSelect.area.underground", {832, 400}}, {}}}, 2,
     "levelSelect.area.underground.small", {0, 320}, {342, 688}, {820, 60}, false, {900, 710}, {100, 100}, 5, 4,
     {700, 700}, 4, {500, 700}, {0, 0}, false, 10, kChallengeRow},
    {61, "[LevelSelect_SpaceTitle]",
     {{{"scenery.space.background.1.layer.1", kCentre}, {"levelSelect.area.space", {702, 464}}, {}}}, 2,
     "levelSelect.area.space.small", {335, -290}, {847, 162}, {690, 60}, false, {100, 710}, {100, 100}, 3, 5,
     {350, 700}, 5, {500, 700}, {700, 700}, true, 13, {{{935, 480}, {935, 590}, {935, 700}}}},
}};
// clang-format on
