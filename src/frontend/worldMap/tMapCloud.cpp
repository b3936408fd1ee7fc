/*
 * Moves clouds along a circle by angle and draws them tilted to match. Random angle, speed and
 * radius spread them out, and each pass ends by jumping back to the start angle with a new radius.
 */
#include "frontend/worldMap/tMapCloud.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
constexpr float kDegrees = float(std::numbers::pi / 180);
constexpr float kStartAngle = -10;
constexpr float kEndAngle = 20;

std::shared_ptr<tMapCloud> newCloud() {
    auto cloud = std::make_shared<tMapCloud>();
    cloud->img = tImages::getImage("levelSelect.clouds." + std::to_string(platform::Rand(1, 3)));
    cloud->angle = float(platform::Rnd(-10, 20));
    cloud->angularSpeed = float(platform::Rnd(0.05, 0.3));
    return cloud;
}
}  // namespace

std::shared_ptr<tMapCloud> tMapCloud::newMapCloud() {
    auto cloud = newCloud();
    cloud->newRadius();
    return cloud;
}

std::shared_ptr<tMapCloud> tMapCloud::newBoardCloud() {
    auto cloud = newCloud();
    // With oy at 4000 this gives a radius of 3700 to 3880, so at angle 0 the cloud is at a height
    // of 120 to 300.
    cloud->radius = cloud->oy - 200 + float(platform::Rand(-100, 80));
    cloud->setsAlpha = false;
    return cloud;
}

void tMapCloud::newRadius() {
    radius = oy - 300 + float(platform::Rand(-140, 80));
}

void tMapCloud::doEvents() {
    angle += angularSpeed * g.gameDelta;
    // Angle 0 is straight above the centre. With a radius of 3700, x runs from about -492 at -10
    // degrees to 1415 at 20.
    dx = ox + std::sin(angle * kDegrees) * radius;
    dy = oy - std::cos(angle * kDegrees) * radius;
    rotation = angle;
    if (angle >= kEndAngle) {
        angle = kStartAngle;
        newRadius();
    }
}

void tMapCloud::draw() const {
    if (setsAlpha) platform::SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
    platform::SetRotation(rotation);
    platform::DrawImage(img, dx, dy);
    platform::SetRotation(0);
}

void tMapClouds::doEvents() {
    for (const auto& cloud : clouds) cloud->doEvents();
}

void tMapClouds::draw() const {
    for (const auto& cloud : clouds) cloud->draw();
}

void tMapClouds::setAllAlpha(float alpha) {
    for (const auto& cloud : clouds) cloud->alpha = alpha;
}
