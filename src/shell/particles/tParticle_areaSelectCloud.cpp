/*
 * Carries a cloud round a circle by advancing its angle and working out the position afresh from
 * centre and radius. It never flags itself done; at the last angle it goes back to the first on a
 * new radius, so one object serves for endless crossings.
 */
#include "shell/particles/tParticle_areaSelectCloud.h"

#include <string>

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/tImages.h"

std::shared_ptr<tParticle_areaSelectCloud> tParticle_areaSelectCloud::init() {
    auto cloud = std::make_shared<tParticle_areaSelectCloud>();
    cloud->setUp();
    return cloud;
}

void tParticle_areaSelectCloud::setUp() {
    img = tImages::getImage("levelSelect.clouds." + std::to_string(platform::Rand(1, 3)));
    // A random start anywhere on the arc spreads the clouds over the map from the outset.
    angle = float(platform::Rnd(kFirstAngle, kLastAngle));
    angularSpeed = float(platform::Rnd(0.05, 0.3));
    radius = anyRadius();
}

float tParticle_areaSelectCloud::anyRadius() const {
    // With oy at 4000 the radius is 3560 to 3780, which puts the top of the arc at y 440 to 220.
    return oy - 300 + float(platform::Rand(-140, 80));
}

void tParticle_areaSelectCloud::doEvents() {
    angle += angularSpeed * g.gameDelta;
    dx = ox + sinDegrees(angle) * radius;
    dy = oy - cosDegrees(angle) * radius;
    rotation = angle;
    if (angle >= kLastAngle) {
        angle = kFirstAngle;
        radius = anyRadius();
    }
}

void tParticle_areaSelectCloud::draw() {
    // The map fades its clouds by their alpha, so the alpha is left as set.
    platform::SetAlpha(alpha);
    platform::SetRotation(rotation);
    if (img) platform::DrawImage(img, dx, dy, 0);
    platform::SetRotation(0);
}
