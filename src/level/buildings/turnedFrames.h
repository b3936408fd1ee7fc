// One frame of a picture turned ahead of time through a range of angles, as the frames of a new picture.
// A part that keeps turning (sails, a hammer) then draws the frame nearest its angle without a turn, which
// the software renderer would otherwise work out anew for every frame of the game.
#pragma once

#include "platform/graphics.h"

class tTurnedFrames {
public:
    // `count` turns of `frame`, `stepDegrees` apart clockwise from 0, about the picture's handle; empty for
    // a picture without that frame.
    static tTurnedFrames make(const platform::ImageRef& image, int frame, int count, float stepDegrees);

    bool empty() const { return !turns_; }
    // Draws the turn nearest `degrees` (taken modulo count x step) with its handle on (x, y).
    void draw(float x, float y, float degrees) const;

private:
    platform::ImageRef turns_;
    int count_ = 0;
    float step_ = 0;
};
