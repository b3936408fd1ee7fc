// The table of obstacle kinds: for every pile or plant a level script can place, its script word, type
// number, image, clearing work, yield, tool cost, crew limit, texts and the sound clearing starts with.
// The kinds differ only in these values, so they are one class reading its row.
#pragma once

#include <string>
#include <vector>

constexpr int OBSTACLE_WOODPILE = 1;
constexpr int OBSTACLE_ROCKPILE = 2;
constexpr int OBSTACLE_CORAL = 3;
constexpr int OBSTACLE_VINEBUSH = 4;
constexpr int OBSTACLE_SCRAPMETAL = 5;
constexpr int OBSTACLE_RUBBERPLANT = 6;
constexpr int OBSTACLE_CRYSTAL = 7;
// The space weed and the alpha leaf share this number, so no goal counts either.
constexpr int OBSTACLE_SPACEWEED = 8;

struct tObstacleKind {
    const char* key;  // the script line's name: "obstacle_wood(x, y)"
    int obstacleType;
    const char* image;
    int workToDo;
    int yieldKind;
    int yieldAmount;
    int costKind;  // 0: clearing costs nothing
    int costAmount;
    int maxClearers;
    const char* clearingText;
    const char* soundToPlay;
};

// In the order a script line is matched against them.
const std::vector<tObstacleKind>& obstacleKinds();
// The kind a script line's name places, ignoring letter case; null when none does.
const tObstacleKind* findObstacleKind(const std::string& name);
