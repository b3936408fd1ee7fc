// The falling rocks of the deep caves: an unseen controller in the background list that lets a rock go
// from the ceiling every one to three seconds. The rocks are the scenery's foreground particles and test
// the workers themselves. Outside the caves' rock levels it stays inert.
#pragma once

#include <memory>

#include "level/scenery/tSceneryHazard.h"

class tScenery;

class tSceneryRockFall : public tSceneryHazard {
public:
    static constexpr int kFirstLevel = 49;
    static constexpr int kLastLevel = 60;
    static constexpr float kShortestPause = 1000;  // ms
    static constexpr float kLongestPause = 3000;

    float minTime = 0;  // ms; both 0: inert
    float maxTime = 0;
    float timeGoal = 0;  // the current pause; 0 until drawn
    float time = 0;      // since the last rock

    static std::shared_ptr<tSceneryRockFall> init2(tScenery& scenery);
    void doEvents() override;
};
