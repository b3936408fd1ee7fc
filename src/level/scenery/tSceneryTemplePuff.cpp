/*
 * Flies one puff through a quarter turn: its kind sets the reach and the frames, each step
 * advances one angle, and the offsets, the opacity and the finished mark all follow from that
 * angle. Drawing only reads the results.
 */
#include "level/scenery/tSceneryTemplePuff.h"

#include <array>

#include "platform/system.h"
#include "shell/particles/tParticle.h"
#include "shell/tImages.h"

namespace {
// How each kind of puff flies: its reach, its first frame and the frame it turns into late in its flight.
struct PuffKind {
    float dxDist;
    float dyDist;
    int startFrame;
    int lateFrame;
    bool rises;
};
constexpr std::array<PuffKind, 3> kPuffKinds{{
    {250, 0, 2, 3, false},
    {-50, 100, 0, 3, true},
    {50, 100, 0, 2, true},
}};
constexpr float kEndAngle = 90;
constexpr float kLateAngle = 70;
constexpr float kSidewaysLateShare = 0.75f;
}  // namespace

std::shared_ptr<tSceneryTemplePuff> tSceneryTemplePuff::init(float x, float y, int kind) {
    auto puff = std::make_shared<tSceneryTemplePuff>();
    // The remainder keeps the index inside the table: a kind of 4 would use row 1.
    const PuffKind& k = kPuffKinds[size_t(kind) % kPuffKinds.size()];
    puff->img = tImages::getImage("scenery.temple.background.cloud.poofs");
    puff->dx = x;
    puff->dy = y;
    puff->puffType = kind;
    puff->dxDist = k.dxDist;
    puff->dyDist = k.dyDist;
    puff->ani_currentFrame = k.startFrame;
    puff->scale = float(platform::Rnd(0.8, 1.2));
    return puff;
}

void tSceneryTemplePuff::doEvents(float step) {
    const PuffKind& k = kPuffKinds[size_t(puffType) % kPuffKinds.size()];
    ang += angSpeed * step;
    dxOffset = dxDist * sinDegrees(ang);
    // The factor runs from 0 to -1, so the puff climbs: with a reach of 100 it is 50 px up at 60
    // degrees.
    if (k.rises) dyOffset = dyDist * (cosDegrees(ang) - 1);
    alpha = cosDegrees(ang);
    // Sideways puffs change frame by distance: three quarters of the reach is passed near 49
    // degrees, about 0.8 s into the flight.
    const bool late = k.rises ? ang >= kLateAngle : dxOffset > kSidewaysLateShare * dxDist;
    if (late) ani_currentFrame = k.lateFrame;
    if (ang >= kEndAngle) finished = 1;
}

void tSceneryTemplePuff::draw() const {
    platform::SetAlpha(alpha);
    platform::SetScale(scale, scale);
    platform::DrawImage(img, dx + dxOffset, dy + dyOffset, ani_currentFrame);
    platform::SetAlpha(1);
    platform::SetScale(1, 1);
}
