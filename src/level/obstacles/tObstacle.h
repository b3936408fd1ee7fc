// A pile or plant that blocks its cell until workers clear it. Clearing is shared work: every clearer adds
// to it, the first one sent pays the tools, and when it is done the clearers walk home, one carrying the
// yield. Its kind's values come from its row of the obstacle kinds table.
#pragma once

#include <memory>
#include <string>

#include "level/obstacles/obstacleKinds.h"
#include "level/panels/tResources.h"
#include "platform/graphics.h"

class tObstacles;
class tObstacleResource;
class tObstacleButtons;
class tLevel;

constexpr int OBSTACLE_PRESENT = 0;
constexpr int OBSTACLE_CLEARED = 1;

class tObstacle;
using tObstacleRef = std::shared_ptr<tObstacle>;

class tObstacle {
public:
    int gridx = 0;
    int gridy = 0;
    float dx = 0;
    float dy = 0;
    platform::ImageRef img;  // frames 0-2: cleared up to 33, 66 and 100 percent
    int state = OBSTACLE_PRESENT;
    int obstacleType = 0;
    tObstacles* parent = nullptr;
    int canBeReached = 0;
    int obstructs = 1;
    float darkness = 0;
    int ani_frame = 0;
    int workToDo = 0;
    float workDone = 0;
    float percentageComplete = 0;
    int maxClearers = 5;
    std::shared_ptr<tObstacleResource> clearingResources;
    std::shared_ptr<tObstacleButtons> obstacleButtons;
    tResourceRef resourceGiven;
    std::string clearingText;
    std::string soundToPlay;
    const tObstacleKind* kind = nullptr;

    // A new obstacle of `kind` standing on cell (gridx, gridy).
    static tObstacleRef init(tObstacles* parent, const tObstacleKind& kind, int gridx, int gridy);
    void init_specific();
    void doEvents();
    void tooltipit();
    void doEvents_selectFrame();
    // A clearer's work of this frame; the work that completes it sends the clearers home.
    void doClearing(float work);
    void draw();

    tLevel* level() const;
};
