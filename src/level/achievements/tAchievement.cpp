/*
 * Turns a row of the achievement table into a live achievement and keeps its count and reached
 * mark in step with the current profile. Amounts arrive through incrementByAmount, which writes
 * the new count to the profile and then lets checkProgress compare it with the target. Without a
 * current profile the object still counts, but nothing is stored.
 */
#include "level/achievements/tAchievement.h"

#include <climits>

#include "level/achievements/achievementKinds.h"
#include "shell/tUsers.h"
#include "shell/tss.h"

std::shared_ptr<tAchievement> tAchievement::init(int id) {
    auto achievement = std::make_shared<tAchievement>();
    achievement->id = id;
    achievement->setup();
    return achievement;
}

void tAchievement::setup() {
    // The reset below wipes the id together with all other members, so it is kept aside: both the
    // row and the profile's slot are found by it.
    const int ownId = id;
    *this = tAchievement{};
    id = ownId;
    kind_ = findAchievementKind(id);
    if (kind_) {
        target = kind_->target;
        flagX = kind_->flagX;
        flagY = kind_->flagY;
        flagFrame = kind_->flagFrame;
        flagRotation = kind_->flagRotation;
        iconIndex = kind_->iconIndex;
        iconRotation = kind_->iconRotation;
        iconScale = kind_->iconScale;
        iconXOffset = kind_->iconXOffset;
        iconYOffset = kind_->iconYOffset;
        name = tss::gettxt(std::string("[") + kind_->key + "]");
        description = tss::gettxt(std::string("[") + kind_->key + "_description]");
    }
    loadProgress();
}

void tAchievement::checkAgainstCompletedLevel(const tLevel* level) {
    // Once reached, finished levels add nothing more, while incrementByAmount called directly
    // still raises the count.
    if (achieved == 1 || !kind_ || !kind_->countAtLevelEnd || !tUsers::currentUser) return;
    const int count = kind_->countAtLevelEnd(level, *tUsers::currentUser, kind_->countedKind);
    if (count != 0) incrementByAmount(count);
}

void tAchievement::loadProgress() {
    if (!tUsers::currentUser || id < 1 || id > ACHIEVEMENT_SLOTS) return;
    progress = tUsers::currentUser->achievementCounter[size_t(id)];
    achieved = tUsers::currentUser->achievements[size_t(id)];
}

// Calling it again after the target is reached changes nothing, so justAchieved is raised once and
// stays down after the celebration.
void tAchievement::checkProgress() {
    // An id without an achievement is never reached, whatever a profile holds for it.
    if (!kind_ || achieved == 1 || progress < target) return;
    achieved = 1;
    justAchieved = 1;
    if (tUsers::currentUser) tUsers::currentUser->achievements[size_t(id)] = 1;
}

void tAchievement::incrementByAmount(int amount) {
    if (!kind_) return;
    // A count stops at the largest number a profile can hold.
    const long long sum = static_cast<long long>(progress) + amount;
    progress = sum > INT_MAX ? INT_MAX : int(sum);
    if (tUsers::currentUser) tUsers::currentUser->achievementCounter[size_t(id)] = progress;
    checkProgress();
}
