// The worker buttons over an obstacle: clear when nobody is assigned, add and remove once somebody is,
// with the count of clearers and the progress bar. They act only while the level is being played.
#pragma once

#include <memory>

class tObstacle;

class tObstacleButtons {
public:
    tObstacle* parent = nullptr;
    float dx = 0;
    float dy = 0;
    int active = 0;
    int visible = 0;
    int workersAssigned = 0;
    int widthOffset = 20;
    float sbx = 30;
    float sby = -2;

    static std::shared_ptr<tObstacleButtons> init(tObstacle* obstacle, float x, float y);
    void doEvents();
    void doEvents_clearButton();
    void doEvents_addButton();
    void doEvents_subButton();
    void draw();
    void draw_buildButton();
    void draw_addButton();
    void draw_subButton();

private:
    // Shown and taking clicks: visible, the obstacle standing and reachable, the level not yet won.
    bool shown() const;
};
using tObstacleButtonsRef = std::shared_ptr<tObstacleButtons>;
