#include "shell/tCircleOut.h"

#include "platform/graphics.h"
#include "shell/globals.h"

tCircleOut::tCircleOut() : tweenish(TQuorvinTween::newTween()) {}

void tCircleOut::init(float centreX, float centreY) {
    x = centreX;
    y = centreY;
    midTimer = 0;
    active = 1;
    stage = CIRCLE_STAGE_START;
    tweenish = TQuorvinTween::newTween();
}

void tCircleOut::doEvents() {
    if (!active) return;
    if (g.mouseHit == 1) {
        // The click ends the iris and is spent: the screen below must not react to it too.
        g.mouseHit = 0;
        active = 0;
        return;
    }
    tweenish->doEvents();
    switch (stage) {
        case CIRCLE_STAGE_START:
            tweenish->StartNewTween(0, 0.35f, 0.7f, 0.5f, "easeoutsine");
            stage = CIRCLE_STAGE_OPENING;
            break;
        case CIRCLE_STAGE_OPENING:
            if (tweenish->Percent == 1) {
                tweenish->StartNewTween(0.35f, 3.0f, 0.4f, 0.5f, "linear");
                stage = CIRCLE_STAGE_WIDENING;
            }
            break;
        case CIRCLE_STAGE_WIDENING:
            if (tweenish->Percent == 1) active = 0;
            break;
    }
}

void tCircleOut::draw() {
    if (!active) return;
    float scale = tweenish->CurrentValue;
    float half = g.imgShowCircle ? platform::ImageWidth(g.imgShowCircle) * scale / 2 : 0;
    if (g.imgShowCircle) {
        platform::SetAlpha(1);
        platform::SetScale(scale, scale);
        platform::DrawImage(g.imgShowCircle, x, y);
        platform::SetScale(1, 1);
    }
    // The picture's edge is black, so the four rectangles reach one pixel onto it: where the scaled
    // picture's edge falls between pixels, no column or row of the screen below is left uncovered.
    constexpr float kOverlap = 1;
    platform::SetColor(0, 0, 0);
    platform::DrawRect(x - half - 1024 + kOverlap, 0, 1024, 768);
    platform::DrawRect(x + half - kOverlap, 0, 1024, 768);
    platform::DrawRect(0, y - half - 768 + kOverlap, 1024, 768);
    platform::DrawRect(0, y + half - kOverlap, 1024, 768);
    platform::SetColor(255, 255, 255);
}
