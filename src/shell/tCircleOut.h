// The iris between screens: the picture starts black and a round hole opens on a point, first
// a little, then over the whole screen. A click skips it.
#pragma once

#include <memory>

#include "shell/TQuorvinTween.h"

constexpr int CIRCLE_STAGE_START = 1;
constexpr int CIRCLE_STAGE_OPENING = 2;
constexpr int CIRCLE_STAGE_WIDENING = 3;

class tCircleOut {
public:
    tCircleOut();
    virtual ~tCircleOut() = default;

    virtual void init(float x, float y);
    virtual void doEvents();
    virtual void draw();

    float x = 0;
    float y = 0;
    int active = 0;
    std::shared_ptr<TQuorvinTween> tweenish;
    int stage = 0;
    float midTimer = 0;
};
