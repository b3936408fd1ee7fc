/*
 * Lays five points along a straight line, pushes the middle ones off it at random and draws the
 * segments between them. doEvents lays them anew at the strand's own interval, which makes it
 * flicker.
 */
#include "level/scenery/tLighteningStream.h"

#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/globals.h"

namespace {
constexpr float kStrandAlpha = 0.8f;
}

tLighteningStreamRef tLighteningStream::init(float x1, float y1, float x2, float y2, float variance) {
    auto stream = std::make_shared<tLighteningStream>();
    stream->startX = x1;
    stream->startY = y1;
    stream->endX = x2;
    stream->endY = y2;
    // A random interval for each strand keeps the strands of one bolt from jumping together.
    stream->maxUpdateInterval = float(platform::Rand(200, 400));
    stream->colour = tColour::init(platform::Rand(0, 50), platform::Rand(0, 50), platform::Rand(120, 255));
    stream->maxVariance = variance;
    // Has to come after the ends and the variance are set, as the points are worked out from them.
    stream->updatePoints();
    return stream;
}

void tLighteningStream::updatePoints() {
    // Five points have four gaps: from 0 to 100 the step is 25, giving 0, 25, 50, 75 and 100.
    const float stepX = (endX - startX) / (kPoints - 1), stepY = (endY - startY) / (kPoints - 1);
    for (int i = 0; i < kPoints; ++i) {
        points[size_t(i)].init(startX + stepX * float(i), startY + stepY * float(i));
        if (i == 0 || i == kPoints - 1) continue;
        points[size_t(i)].x += float(platform::Rnd(0, maxVariance));
        points[size_t(i)].y += float(platform::Rnd(0, maxVariance));
    }
}

void tLighteningStream::doEvents() {
    updateInterval += 1000 * g.gameDelta;
    if (updateInterval < maxUpdateInterval) return;
    updatePoints();
    updateInterval = 0;
}

void tLighteningStream::draw() const {
    for (int i = 0; i + 1 < kPoints; ++i) {
        platform::SetAlpha(kStrandAlpha);
        if (colour) colour->setAsColour();
        platform::DrawLine(points[size_t(i)].x, points[size_t(i)].y, points[size_t(i + 1)].x,
                           points[size_t(i + 1)].y);
        // White and full alpha are put back so that later drawing isn't tinted by the strand.
        platform::SetColor(255, 255, 255);
        platform::SetAlpha(1);
    }
}
