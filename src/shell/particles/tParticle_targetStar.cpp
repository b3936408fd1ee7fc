/*
 * Moves a star rightwards along a line and reports its progress to the target. The caller sets
 * parent and target after init; both are plain pointers that must stay valid while the star runs,
 * and either may be null.
 */
#include "shell/particles/tParticle_targetStar.h"

#include "shell/globals.h"
#include "shell/particles/tParticle_spinningStar.h"
#include "shell/particles/tParticles.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"

std::shared_ptr<tParticle_targetStar> tParticle_targetStar::init(float x, float y, float width, float speed) {
    auto star = std::make_shared<tParticle_targetStar>();
    star->img = tImages::getImage("particle.star");
    star->dx = x;
    star->dy = y;
    star->sx = x;
    star->width = width;
    star->vx = speed;
    star->rotationSpeed = 110;
    return star;
}

void tParticle_targetStar::doEvents() {
    spin();
    // Scales only the width in draw, so the star seems to turn about its upright axis: edge-on at
    // 0 and 180 degrees, mirrored in between 180 and 360.
    scale = sinDegrees(rotation);
    dx += vx * g.gameDelta;
    if (dx > sx + width) {
        addBurst();
        if (target) target->starArrived();
        remove = 1;
    }
    // One small star at most per call, however far the star moved.
    if (parent && dx - sx > releasePosition) {
        parent->createParticle(dx, dy, PARTICLE_TARGET_STAR_SMALL);
        releasePosition += releaseInterval;
    }
    // Also runs on the arrival frame, so the target hears starArrived first and then a last length
    // beyond the width.
    if (target) target->starReached(dx - sx);
}

void tParticle_targetStar::addBurst() {
    if (!parent) return;
    // The angles are -90, -45, 0, 45 and 90: a fan over the upper half.
    for (int i = 1; i <= 5; ++i) parent->add(tParticle_spinningStar::init2(dx, dy, float(45 * i - 135), 50, 0, 0));
    soundLib::playASound("targetHit", 0);
}

void tParticle_targetStar::draw() {
    platform::SetAlpha(alpha);
    platform::SetScale(scale * 0.7f, 0.7f);
    if (img) platform::DrawImage(img, dx, dy, 0);
    platform::SetScale(1, 1);
    platform::SetAlpha(1);
}
