/*
 * Defines the achievements as a table, each row joining a target and a flag's looks to a function
 * that counts progress. The counting functions share one signature so that any row can hold any of
 * them; each uses the level or the profile and ignores the other. The row's kind is passed on to
 * its function: the umbrella row has a target of 4 and counts standing buildings of type
 * BUILDING_UMBRELLA. A row may have a null function, as those for asteroids and conveyor levers
 * do, so a caller has to test it before calling.
 */
#include "level/achievements/achievementKinds.h"

#include <algorithm>

#include "level/buildings/tBuildings.h"
#include "level/obstacles/obstacleKinds.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "shell/tUser.h"

namespace achievementCounts {

// Without a level or its building list the count is 0, so this can be called outside a level.
int buildingsStanding(const tLevel* level, const tUser&, int kind) {
    if (!level || !level->buildings) return 0;
    int count = 0;
    // Counts buildings as they are at the moment of the call; one that is being rebuilt does not
    // count as standing.
    for (const tBuildingRef& building : level->buildings->buildings)
        if (building && building->buildingType == kind && building->state != BUILDINGSTATE_REBUILDING) ++count;
    return count;
}

// Adds up every entry of the resource type, taking a negative amount as 0: entries of 6, -2 and 5
// give 11.
int stockHeld(const tLevel* level, const tUser&, int kind) {
    if (!level || !level->resources) return 0;
    int amount = 0;
    for (const tResourceRef& entry : level->resources->resources)
        if (entry && entry->resourceType == kind) amount += std::max(entry->amount, 0);
    return amount;
}

// Counts obstacles in the cleared state, which works only as long as they stay in the level's list
// after clearing.
int obstaclesCleared(const tLevel* level, const tUser&, int kind) {
    if (!level || !level->obstacles) return 0;
    int count = 0;
    for (const tObstacleRef& obstacle : level->obstacles->obstacles)
        if (obstacle && obstacle->obstacleType == kind && obstacle->state == OBSTACLE_CLEARED) ++count;
    return count;
}

// Turns a score into 1 or 0 to suit a target of 1. The bonus number is an unchecked index into
// BonusScores; the table passes 1 to 5.
int bonusWon(const tLevel*, const tUser& user, int bonus) {
    return user.BonusScores[size_t(bonus)] > 0 ? 1 : 0;
}

// Needs a score in every campaign level and every bonus level, and returns 0 at the first one
// missing. Numbers start at 1, so slot 0 of the arrays is never looked at. Challenges play no part
// here.
int campaignCompleted(const tLevel*, const tUser& user, int) {
    for (int i = 1; i <= CAMPAIGN_LEVELS; ++i)
        if (user.levelScores[size_t(i)] == 0) return 0;
    for (int i = 1; i <= BONUS_LEVELS; ++i)
        if (user.BonusScores[size_t(i)] == 0) return 0;
    return 1;
}

// Looks at the challenges alone: a profile with a score in each of them gets 1 whatever its
// campaign scores are.
int allChallengesCompleted(const tLevel*, const tUser& user, int) {
    for (int i = 1; i <= CHALLENGE_LEVELS; ++i)
        if (user.challengeLevelScores[size_t(i)] == 0) return 0;
    return 1;
}

}  // namespace achievementCounts

namespace {

using namespace achievementCounts;

// clang-format off
const tAchievementKind kAchievementKinds[] = {
    // id, key, target, count at level end, kind,
    //     flag x, y, colour, tilt, icon frame, icon tilt, scale, x and y offset (the outer flags of each row hang
    //     far enough in for their cloth, tilted, to clear the screen's edges)
    {ACHIEVEMENT_UMBRELLAS, "ach_type_Umbrellas", 4, buildingsStanding, BUILDING_UMBRELLA,
        54, 163, 0, 3, 6, 0, 1, 0, -10},
    {ACHIEVEMENT_HOUSES, "ach_type_Houses", 20, buildingsStanding, BUILDING_HOUSE,
        150, 172, 1, 2, 12, 0, 1, 0, -22},
    {ACHIEVEMENT_BREAD, "ach_type_Bread", 10, stockHeld, RESOURCE_BREAD,
        260, 178, 2, 0, 4, -60, 1, 0, -15},
    {ACHIEVEMENT_AIRSHIP, "ach_type_Airship", 1, bonusWon, 1,
        370, 182, 3, -1, 1, 0, 0.7f, -3, -15},
    {ACHIEVEMENT_SCRAP_METAL, "ach_type_scrapMetal", 10, obstaclesCleared, OBSTACLE_SCRAPMETAL,
        970, 164, 0, -3, 13, 0, 1, 0, -10},
    {ACHIEVEMENT_PIPES, "ach_type_pipes", 10, buildingsStanding, BUILDING_PIPES,
        870, 167, 2, -1, 14, 0, 1, 8, -14},
    {ACHIEVEMENT_VAPOUR, "ach_type_vapour", 10, stockHeld, RESOURCE_VAPOUR,
        760, 178, 4, 0, 21, 0, 0.5f, 0, -17},
    {ACHIEVEMENT_SIGNAL, "ach_type_signal", 1, bonusWon, 2,
        650, 183, 5, 0, 18, 0, 0.8f, 2, -10},
    {ACHIEVEMENT_CORAL, "ach_type_Coral", 10, obstaclesCleared, OBSTACLE_CORAL,
        56, 360, 2, 3, 8, 0, 0.8f, -5, -14},
    {ACHIEVEMENT_LAMPS, "ach_type_Lamps", 10, buildingsStanding, BUILDING_CORALLAMP,
        155, 373, 1, 2, 7, 0, 1, 0, 0},
    {ACHIEVEMENT_BALLOONS, "ach_type_Balloons", 30, stockHeld, RESOURCE_BALLOONS,
        265, 380, 3, 3, 3, 0, 1, 0, -3},
    {ACHIEVEMENT_UNDERWATER_BONUS, "ach_type_UnderwaterBonus", 1, bonusWon, 3,
        375, 387, 0, -1, 11, 63, 1, -10, -9},
    {ACHIEVEMENT_CRYSTALS, "ach_type_CrystalDeposits", 8, obstaclesCleared, OBSTACLE_CRYSTAL,
        655, 393, 5, 2, 9, 0, 0.8f, 3, -10},
    {ACHIEVEMENT_GATES, "ach_type_Gates", 5, buildingsStanding, BUILDING_GATE,
        765, 390, 3, 2, 2, 0, 0.7f, 0, 0},
    {ACHIEVEMENT_BRIDGES, "ach_type_Bridges", 4, buildingsStanding, BUILDING_BRIDGE,
        875, 387, 4, -2, 5, 0, 0.6f, 0, -25},
    {ACHIEVEMENT_UNDERGROUND_BONUS, "ach_type_UnderGroundBonus", 1, bonusWon, 4,
        972, 379, 0, -2, 15, 0, 1, 2, -5},
    {ACHIEVEMENT_SPACE_SUITS, "ach_type_SpaceSuits", 30, stockHeld, RESOURCE_SPACESUITS,
        150, 595, 2, -1, 0, 0, 1, 2, -5},
    {ACHIEVEMENT_ASTEROIDS, "ach_type_Asteroids", 5, nullptr, 0,
        54, 590, 4, 0, 20, 0, 0.8f, 3, -15},
    {ACHIEVEMENT_CONVEYOR_LEVERS, "ach_type_ConveyerBelts", 10, nullptr, 0,
        260, 598, 1, -2, 16, 0, 0.6f, -2, -10},
    {ACHIEVEMENT_FINAL_BONUS, "ach_type_finalBonus", 1, bonusWon, 5,
        370, 601, 3, -2, 17, 0, 0.8f, 0, -30},
    {ACHIEVEMENT_CAMPAIGN, "ach_type_campaignCompleted", 1, campaignCompleted, 0,
        700, 591, 5, -1, 10, 30, 0.8f, -7, -15},
    {ACHIEVEMENT_ALL_CHALLENGES, "ach_type_100percent", 1, allChallengesCompleted, 0,
        900, 580, 2, -3, 19, 0, 0.8f, 3, -23},
};
// clang-format on

}  // namespace

// Searches by id, so the table's order does not matter here. The pointer leads into the constant
// table: it stays valid for the whole run and must not be freed. An unknown id gives null, which
// callers have to expect.
const tAchievementKind* findAchievementKind(int id) {
    for (const tAchievementKind& kind : kAchievementKinds)
        if (kind.id == id) return &kind;
    return nullptr;
}
