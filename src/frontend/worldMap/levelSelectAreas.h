// The five campaign areas as the world map shows them: where each area's icon sits on the map, and how its
// level-select board is laid out. One row per area, in campaign order.
#pragma once

#include <array>

struct LevelSelectPlace {
    float x;
    float y;
};

struct LevelSelectDecoration {
    const char* image;  // null: the drifting board clouds
    LevelSelectPlace at;
};

struct LevelSelectArea {
    int firstLevel;
    const char* titleId;  // the board's title and the name on the map
    std::array<LevelSelectDecoration, 3> decorations;
    int decorationCount;
    const char* iconKey;  // its hover look adds ".highlight"
    LevelSelectPlace icon;  // a map point, relative to the map centre
    LevelSelectPlace mapName;
    LevelSelectPlace title;
    bool selectInstruction;  // the hint under the title
    LevelSelectPlace back;
    LevelSelectPlace grid;
    int columns;
    int bonus;
    LevelSelectPlace bonusAt;
    int film;
    LevelSelectPlace filmAt;
    LevelSelectPlace endingAt;  // the ending film, which joins the last area's bonus
    bool hasEnding;
    int firstChallenge;
    std::array<LevelSelectPlace, 3> challengesAt;
};

constexpr int LEVEL_SELECT_AREAS = 5;
constexpr int LEVELS_PER_AREA = 15;

extern const std::array<LevelSelectArea, LEVEL_SELECT_AREAS> kLevelSelectAreas;
