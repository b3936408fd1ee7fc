/*
 * Flies icons in a straight line from one point to another, releasing them one by one. addParticle
 * only queues an icon; the manager's doEvents moves the oldest one into flight whenever the gap
 * has passed, advances those in flight, and drops each that has arrived with a sound. Distances
 * are covered per second, while lifetimes and gaps count milliseconds.
 */
#include "level/panels/tResParticle.h"

#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/soundLib.h"

namespace {
constexpr float kFlightMillis = 500;
// The suits (kinds 50..52) follow the seventeen plain kinds on the icon strip.
constexpr int kFirstSuitFrame = 49;
constexpr int kSuitFrameShift = 32;
}  // namespace

tResParticleRef tResParticle::init(int kind, float sx, float sy, float tx, float ty) {
    auto icon = std::make_shared<tResParticle>();
    icon->iFrame = kind - 1;
    // Kind 17 uses frame 16, and kind 50 becomes 49 - 32 = 17, directly after it.
    if (icon->iFrame >= kFirstSuitFrame) icon->iFrame -= kSuitFrameShift;
    icon->dx = sx;
    icon->dy = sy;
    icon->lifeLeft = kFlightMillis;
    // The speed is set so that the way takes exactly the lifetime: 300 px in 500 ms gives 600 px
    // per second.
    icon->vx = (tx - sx) * 1000.0f / icon->lifeLeft;
    icon->vy = (ty - sy) * 1000.0f / icon->lifeLeft;
    icon->rotation = float(platform::Rand(0, 360));
    return icon;
}

void tResParticle::doEvents() {
    lifeLeft -= 1000.0f * g.gameDelta;
    dx += vx * g.gameDelta;
    dy += vy * g.gameDelta;
    if (!(lifeLeft > 0)) remove = 1;
}

void tResParticle::draw(const platform::ImageRef& icons) {
    if (!icons) return;
    platform::SetRotation(rotation);
    platform::DrawImage(icons, dx, dy, iFrame);
    platform::SetRotation(0);
}

tResParticleManagerRef tResParticleManager::init(platform::ImageRef icons) {
    auto manager = std::make_shared<tResParticleManager>();
    manager->icons = std::move(icons);
    return manager;
}

void tResParticleManager::addParticle(int kind, float sx, float sy, float tx, float ty) {
    resourceParticlesStore.push_back(tResParticle::init(kind, sx, sy, tx, ty));
}

void tResParticleManager::transferParticle() {
    if (resourceParticlesStore.empty()) return;
    resourceParticles.push_back(resourceParticlesStore.front());
    resourceParticlesStore.erase(resourceParticlesStore.begin());
}

void tResParticleManager::doEvents() {
    currentGap += 1000.0f * g.gameDelta;
    // At most one icon starts per call, even after a long step, because the gap restarts at 0 and
    // the surplus is dropped.
    if (currentGap >= resTimeGap) {
        currentGap = 0;
        transferParticle();
    }
    for (size_t i = 0; i < resourceParticles.size();) {
        tResParticleRef icon = resourceParticles[i];
        icon->doEvents();
        if (icon->remove == 1) {
            // Erasing moves the next icon to index i, so i advances only when nothing was removed.
            resourceParticles.erase(resourceParticles.begin() + long(i));
            soundLib::playASound("res_" + getResLetter(), 0);
        } else {
            ++i;
        }
    }
}

void tResParticleManager::draw() {
    for (const tResParticleRef& icon : resourceParticles) icon->draw(icons);
}

// currentNote counts from 1 and wraps to 1 after the last letter. It is checked before use as
// well, so replacing resTune with a shorter tune cannot read past its end.
std::string tResParticleManager::getResLetter() {
    if (resTune.empty()) return "";
    if (currentNote < 1 || currentNote > int(resTune.size())) currentNote = 1;
    std::string letter(1, resTune[size_t(currentNote - 1)]);
    ++currentNote;
    if (currentNote > int(resTune.size())) currentNote = 1;
    return letter;
}
