// One achievement of the current profile: its name and description, its place on the achievement board,
// and its count against its target, which it keeps in step with the profile's arrays so that it is saved
// with the profile. Reached is final; `justAchieved` holds until the achievement screen has celebrated it.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics.h"

class tLevel;
struct tAchievementKind;

class tAchievement {
public:
    std::string name;
    std::string description;
    platform::ImageRef imgLogo;
    float flagX = -200, flagY = -200;
    int id = 0;
    int flagFrame = 0;
    float flagRotation = 0;
    int progress = 0;
    int target = 1000;
    int achieved = 0;
    int justAchieved = 0;
    int iconIndex = 0;
    float iconRotation = 0, iconScale = 1, iconXOffset = 0, iconYOffset = -10;

    // A new achievement of that id, set up from its row and the current profile.
    static std::shared_ptr<tAchievement> init(int id);
    void setup();
    // Adds what the finished level counts for this achievement; nothing once it is reached.
    void checkAgainstCompletedLevel(const tLevel* level);
    void loadProgress();
    void checkProgress();
    void incrementByAmount(int amount);

private:
    const tAchievementKind* kind_ = nullptr;
};

using tAchievementRef = std::shared_ptr<tAchievement>;
