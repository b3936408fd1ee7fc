// The table of achievements: for every id that has one, its text key, the count that reaches it, how a
// finished level adds to the count and where its flag and icon hang on the achievement board. The
// achievements differ only in these values, so they are one class reading its row.
#pragma once

class tLevel;
class tUser;

constexpr int ACHIEVEMENT_IDS = 29;

constexpr int ACHIEVEMENT_UMBRELLAS = 1;
constexpr int ACHIEVEMENT_HOUSES = 2;
constexpr int ACHIEVEMENT_BREAD = 4;
constexpr int ACHIEVEMENT_AIRSHIP = 5;
constexpr int ACHIEVEMENT_SCRAP_METAL = 6;
constexpr int ACHIEVEMENT_PIPES = 8;
constexpr int ACHIEVEMENT_VAPOUR = 9;
constexpr int ACHIEVEMENT_SIGNAL = 10;
constexpr int ACHIEVEMENT_CORAL = 12;
constexpr int ACHIEVEMENT_LAMPS = 13;
constexpr int ACHIEVEMENT_BALLOONS = 14;
constexpr int ACHIEVEMENT_UNDERWATER_BONUS = 15;
constexpr int ACHIEVEMENT_CRYSTALS = 16;
constexpr int ACHIEVEMENT_GATES = 17;
constexpr int ACHIEVEMENT_BRIDGES = 18;
constexpr int ACHIEVEMENT_UNDERGROUND_BONUS = 20;
constexpr int ACHIEVEMENT_SPACE_SUITS = 21;
constexpr int ACHIEVEMENT_ASTEROIDS = 22;
constexpr int ACHIEVEMENT_CONVEYOR_LEVERS = 24;
constexpr int ACHIEVEMENT_FINAL_BONUS = 25;
constexpr int ACHIEVEMENT_CAMPAIGN = 26;
constexpr int ACHIEVEMENT_ALL_CHALLENGES = 27;

// What a finished level adds to an achievement's count; `level` may be null (nothing of it counts then).
using AchievementCount = int (*)(const tLevel* level, const tUser& user, int kind);

struct tAchievementKind {
    int id;
    const char* key;  // texts "[key]" and "[key_description]"
    int target;
    AchievementCount countAtLevelEnd;  // null: counted only while playing
    int countedKind;                   // the building, resource, obstacle kind or bonus level counted
    // The board: the flag's place, colour (0..5) and tilt, and its icon's frame and placement on it.
    float flagX, flagY;
    int flagFrame;
    float flagRotation;
    int iconIndex;
    float iconRotation, iconScale, iconXOffset, iconYOffset;
};

// The row of an id; null for an id without an achievement.
const tAchievementKind* findAchievementKind(int id);

// The counts of a finished level the rows name.
namespace achievementCounts {
// Each building of the kind that is no longer a ruin.
int buildingsStanding(const tLevel* level, const tUser& user, int kind);
// The stock of a resource kind (a stock below zero adds nothing).
int stockHeld(const tLevel* level, const tUser& user, int kind);
// Each obstacle of the kind that was cleared.
int obstaclesCleared(const tLevel* level, const tUser& user, int kind);
// 1 once the bonus level has a score.
int bonusWon(const tLevel* level, const tUser& user, int bonus);
// 1 once every campaign level and every bonus level has a score.
int campaignCompleted(const tLevel* level, const tUser& user, int unused);
// 1 once every challenge level has a score.
int allChallengesCompleted(const tLevel* level, const tUser& user, int unused);
}  // namespace achievementCounts
