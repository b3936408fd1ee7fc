/*
 * Holds the current profile's achievements in one shared list and passes counts to them by id. A
 * change of profile runs init, which replaces every object in the list, so an achievement fetched
 * earlier no longer takes part. While the list is empty, counts find no achievement and are
 * dropped.
 */
#include "level/achievements/tAchievements.h"

#include "level/achievements/achievementKinds.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tUsers.h"

std::vector<tAchievementRef> tAchievements::achievementList;

namespace {
constexpr int kChallengesPerTotem = 3;
}

void tAchievements::init() {
    achievementList.clear();
    for (int id = 1; id <= ACHIEVEMENT_IDS; ++id) achievementList.push_back(tAchievement::init(id));
}

tAchievementRef tAchievements::find(int id) {
    for (const tAchievementRef& achievement : achievementList)
        if (achievement->id == id) return achievement;
    return nullptr;
}

void tAchievements::incrementAchievement(int id, int amount) {
    if (tAchievementRef achievement = find(id)) achievement->incrementByAmount(amount);
}

void tAchievements::houseRebuilt() {
    incrementAchievement(ACHIEVEMENT_HOUSES, 1);
}

void tAchievements::asteroidDestroyed() {
    incrementAchievement(ACHIEVEMENT_ASTEROIDS, 1);
}

void tAchievements::conveyorLeverSwitched() {
    incrementAchievement(ACHIEVEMENT_CONVEYOR_LEVERS, 1);
}

int tAchievements::checkAgainstCompletedLevel(const tLevel* level) {
    for (const tAchievementRef& achievement : achievementList) achievement->checkAgainstCompletedLevel(level);
    return checkForAchievements();
}

void tAchievements::challengeResultRecorded() {
    // The row's count function gets no level here and has to work from the profile alone.
    if (tAchievementRef all = find(ACHIEVEMENT_ALL_CHALLENGES)) all->checkAgainstCompletedLevel(nullptr);
}

int tAchievements::checkForAchievements() {
    int result = 0;
    // There is no early exit: checkProgress also writes the reached mark to the profile, so it
    // must run for each achievement even when the result is already 1.
    for (const tAchievementRef& achievement : achievementList) {
        achievement->checkProgress();
        if (achievement->justAchieved == 1) result = 1;
    }
    for (int t = 1; t <= TOTEMS; ++t)
        if (checkForTotem(t) == 1) result = 1;
    return result;
}

int tAchievements::checkForTotem(int t) {
    if (!tUsers::currentUser || t < 1 || t > TOTEMS) return 0;
    tUser& user = *tUsers::currentUser;
    // A totem already earned or celebrated is not reported a second time.
    if (user.totem[size_t(t)] > TOTEM_NOT_EARNED) return 0;
    // Challenge levels are numbered from 1, three in a row to a totem: totem 2 reads 3 * 2 - 2 = 4
    // up to 6. A single zero among them leaves the totem unearned.
    for (int c = kChallengesPerTotem * t - 2; c <= kChallengesPerTotem * t; ++c)
        if (user.challengeLevelScores[size_t(c)] == 0) return 0;
    user.totem[size_t(t)] = TOTEM_EARNED;
    return 1;
}

void tAchievements::clearJustAchieved() {
    for (const tAchievementRef& achievement : achievementList) achievement->justAchieved = 0;
}

void tAchievements::registerHooks() {
    tUsers::setCurrentUserChanged(init);
    bl::setAchievementCheck(checkForAchievements);
    addProgramReset(reset);
}

void tAchievements::reset() {
    achievementList.clear();
}
