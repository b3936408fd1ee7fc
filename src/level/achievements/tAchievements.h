// The achievements and totems of the current profile: one tAchievement per id, rebuilt whenever another
// profile becomes current; the counts made while playing, at the end of a level and when a challenge
// result is recorded; and the check the campaign flow makes before it goes on, which tells whether the
// achievement screen has something new to celebrate.
#pragma once

#include <vector>

#include "level/achievements/tAchievement.h"

class tLevel;

// A totem's state in the profile.
constexpr int TOTEM_NOT_EARNED = 0;
constexpr int TOTEM_EARNED = 1;      // not shown yet
constexpr int TOTEM_CELEBRATED = 2;  // shown on the achievement screen

struct tAchievements {
    // One per id 1..29, in id order.
    static std::vector<tAchievementRef> achievementList;

    static void init();
    // Adds `amount` to the achievement of that id; an id without an achievement changes nothing.
    static void incrementAchievement(int id, int amount);

    // The counts made while playing, one per event.
    static void houseRebuilt();
    static void asteroidDestroyed();
    static void conveyorLeverSwitched();

    // Lets every achievement not yet reached count the finished level, then checkForAchievements.
    static int checkAgainstCompletedLevel(const tLevel* level);
    // A challenge's result was recorded: the all-challenges achievement counts it at once.
    static void challengeResultRecorded();
    // 1 when an achievement is reached and not yet celebrated, or a totem was earned by this call.
    static int checkForAchievements();
    // 1 when totem t (1..5) is earned by this call: its three challenge levels all have a score.
    static int checkForTotem(int t);
    static void clearJustAchieved();

    // The achievement of an id; null outside 1..29.
    static tAchievementRef find(int id);

    // Ties the achievements to the profiles and the campaign flow of the shell.
    static void registerHooks();
    static void reset();
};
