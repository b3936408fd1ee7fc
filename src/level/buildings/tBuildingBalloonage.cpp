/*
 * Takes one balloon through a wait, a swelling and a pop while work goes on. The production step
 * moves the clock and the scale, and the drawing only reads the scale.
 */
#include "level/buildings/tBuildingBalloonage.h"

#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
constexpr float kWaitMs = 1000;
constexpr float kInflatePerSecond = 0.5f;
}  // namespace

void tBuildingBalloonage::init_specific() {
    tBuilding::init_specific();
    imgBalloon = tImages::getImage("building.balloonage.balloon");
    if (imgBalloon) platform::SetImageHandle(imgBalloon, -1, 0);
}

void tBuildingBalloonage::draw_specific() {
    tBuilding::draw_specific();
    if (!imgBalloon || state == BUILDINGSTATE_REBUILDING || balloonScale <= 0) return;
    const float halfHeight = float(platform::ImageHeight(imgBalloon) / 2);
    platform::SetScale(balloonScale, balloonScale);
    // The draw point rises by half the scaled height: at scale 0.5 a picture 40 px high is drawn
    // 10 px above dy + 5.
    platform::DrawImage(imgBalloon, dx + 45, dy + 5 - halfHeight * balloonScale, 0);
    platform::SetScale(1, 1);
}

void tBuildingBalloonage::doEvents_doProduction() {
    if (!isWorked()) return;
    balloonTime += 1000 * g.gameDelta;
    if (balloonTime < kWaitMs) return;
    // The scale is exactly 0 only before a balloon's first growth, so the sound starts once per
    // balloon.
    if (balloonScale == 0) playSound("balloonInflation");
    balloonScale += kInflatePerSecond * g.gameDelta;
    if (balloonScale < 1) return;
    playSound("balloonPop");
    balloonScale = 0;
    balloonTime = 0;
}
