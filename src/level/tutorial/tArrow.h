// The tutorial's bobbing arrow: it stands a set distance from the point it shows, turned towards it, and
// swings towards and away from it along its own axis. It is drawn only in a frame in which a step of the
// dialogue asked for it (a pointing step, or a step waiting for what the last one pointed at), so it goes
// away by itself the first frame no step asks any more.
#pragma once

#include <memory>

#include "platform/graphics.h"

class tArrow;
using tArrowRef = std::shared_ptr<tArrow>;

class tArrow {
public:
    static constexpr float kBobDistance = 40;  // px towards and away from the target
    static constexpr float kBobMillis = 1200;  // one swing there and back

    platform::ImageRef img;
    float targetx = 0;
    float targety = 0;
    int active = 0;  // 1 when a step pointed since the last draw
    float dx = 0;    // where it rests
    float dy = 0;
    float rotation = 0;  // degrees: 0 stands above the target, 90 to its right
    float ox = 0;        // the swing's offset this frame
    float oy = 0;
    float oDist = 0;
    float timer = 0;  // ms into the swing
    float maxTime = 0;

    static tArrowRef init();
    // Stands the arrow `dist` px from (x, y) in the direction `angle`, and shows it this frame.
    void reposition(float x, float y, float angle, float dist);
    // Whether some step has pointed it at anything yet.
    bool hasTarget() const { return targetx != 0 || targety != 0; }
    void doEvents();
    void draw();
};
