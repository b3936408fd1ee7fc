// The scenery styles a level script picks with its LevelStyle line: they choose the backdrop and the
// look of the tiles.
#pragma once

constexpr int STYLE_FOREST = 0;
constexpr int STYLE_FOREST_1 = 1;
constexpr int STYLE_FOREST_2 = 2;
constexpr int STYLE_WATERFALL = 3;
constexpr int STYLE_TEMPLE_TOP = 4;
constexpr int STYLE_TEMPLE_BOTTOM = 5;
constexpr int STYLE_SEA = 6;
constexpr int STYLE_CAVES = 7;
constexpr int STYLE_SPACE = 8;
constexpr int STYLE_AIRSHIP = 99;
