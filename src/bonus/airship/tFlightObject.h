// What the airship level's flying things share: a picture at a place, seen through its alpha and mirrored
// by its horizontal scale, belonging to the level that runs and draws it.
#pragma once

#include "platform/graphics.h"

class tLevelAirship;

class tFlightObject {
public:
    platform::ImageRef img;
    float dx = 0;
    float dy = 0;
    tLevelAirship* parent = nullptr;
    float alpha = 1;
    float xScale = 1;  // -1: mirrored

    virtual ~tFlightObject() = default;

protected:
    // Frame 0 of the picture at (x, y), turned by `rotation` degrees; the drawing state is put back after.
    void drawPicture(float x, float y, float rotation = 0) const;
};
