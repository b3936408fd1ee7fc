/*
 * Lays a line of scenery pieces through the pipe's place and runs its venting cycle until it is
 * mended. createPipeLine() counts which directions the other pipes block, picks among the least
 * blocked and adds the pieces, so the other pipes must already be in the building list. Mending
 * later finds the broken piece by its position, rotation and frame, which ties it to what
 * createPipeLine() laid.
 */
#include "level/buildings/tBuildingPipes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "level/buildings/tBuildings.h"
#include "level/panels/tLevelTime.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticles.h"
#include "shell/soundLib.h"

namespace {
constexpr float kRadians = 3.14159265358979f / 180.0f;
constexpr float kDegrees = 180.0f / 3.14159265358979f;
constexpr float kButtonsLift = 30;
// A line leaves the screen long before this; the cap only guards a pipe placed far off it.
constexpr int kMostPiecesPerSide = 64;
}  // namespace

std::array<int, 360> tBuildingPipes::blockedDirections() const {
    std::array<int, 360> blocked{};
    if (!parent) return blocked;
    for (const tBuildingRef& other : parent->buildings) {
        if (other.get() == this || !dynamic_cast<const tBuildingPipes*>(other.get())) continue;
        // Two pipes on the same spot have no direction between them, so such a pair blocks
        // nothing.
        if (other->dx == dx && other->dy == dy) continue;
        const int a = int(std::atan2(other->dy - dy, other->dx - dx) * kDegrees);
        // A pipe due right gives a = 0: b starts at 340 and covers 340 to 359 and 0 to 19, while c
        // starts at 160 and covers 160 to 199. Both must stay within 0 to 359, as they index the
        // array.
        int b = a - kBlockedSpan / 2;
        if (b < 0) b += 360;
        int c = b + 180;
        if (c >= 360) c -= 360;
        for (int k = 0; k < kBlockedSpan; ++k) {
            ++blocked[size_t(b)];
            ++blocked[size_t(c)];
            b = (b + 1) % 360;
            c = (c + 1) % 360;
        }
    }
    return blocked;
}

int tBuildingPipes::pickDirection(const std::array<int, 360>& blocked) {
    // The minimum comes from the array itself, so at least one degree matches it and the list of
    // candidates is not empty.
    const int least = *std::min_element(blocked.begin(), blocked.end());
    std::vector<int> candidates;
    for (int d = 0; d < 360; ++d)
        if (blocked[size_t(d)] == least) candidates.push_back(d);
    return candidates[size_t(platform::Rand(0, int(candidates.size()) - 1))];
}

void tBuildingPipes::createPipeLine() {
    rotation = float(pickDirection(blockedDirections()));
    // The line runs both ways from the pipe, so 270 degrees lays the same line as 90.
    if (rotation > 180) rotation -= 180;
    tLevel* lv = level();
    tScenery* scenery = lv ? lv->scenery.get() : nullptr;
    if (scenery) {
        const float stepX = kPieceLength * std::cos(rotation * kRadians);
        const float stepY = kPieceLength * std::sin(rotation * kRadians);
        const float width = float(g.virtualWidth);
        const float height = float(g.virtualHeight);
        for (const float sign : {-1.0f, 1.0f}) {
            float x = dx;
            float y = dy;
            for (int n = 0; n < kMostPiecesPerSide; ++n) {
                x += sign * stepX;
                y += sign * stepY;
                scenery->addBackground(
                    tSceneryObject::init("building.pipes", x, y, 1, 1.0f, rotation, float(platform::Rand(0, 1))));
                // Tested after the piece is added, so the last piece lies wholly past the margin.
                // From dx 400 at rotation 0 on a screen 800 wide, the right side ends with its
                // twelfth piece, at x = 880.
                if (x < -kPieceLength || x > width + kPieceLength || y < -kPieceLength ||
                    y > height + kPieceLength)
                    break;
            }
        }
        scenery->addBackground(tSceneryObject::init("building.pipes", dx, dy, 1, 1.0f, rotation, kBrokenFrame));
    }
    if (buttons) buttons->shiftBy(-kButtonsLift);
}

void tBuildingPipes::doEvents_rebuilding() {
    tLevel* lv = level();
    if (!lv || !lv->levelTime || lv->levelTime->levelStarted == 0) return;
    eventTime += 1000 * g.gameDelta;
    // The tick that ends the quiet phase only switches over; sound and puffs begin on the next
    // one.
    if (steam == 0) {
        if (eventTime >= kPhaseMillis) {
            steam = 1;
            eventTime = 0;
        }
        return;
    }
    soundLib::steamSpecial();
    if (eventTime >= kPhaseMillis) {
        steam = 0;
        eventTime = 0;
    }
    // This timer advances only while venting and is separate from eventTime, which measures the
    // phase.
    steamTime += 1000 * g.gameDelta;
    if (steamTime < kPuffMillis) return;
    steamTime = 0;
    if (!lv->workers || !lv->workers->workerParticles) return;
    auto puff = tParticle_Building_PipeSteam::init(dx, dy);
    puff->level = lv;
    lv->workers->workerParticles->add(puff);
}

void tBuildingPipes::rebuilding_otherTasks() {
    tLevel* lv = level();
    // The floats are compared exactly, which works because the piece was laid with these same
    // values. Changing dx, dy or rotation after createPipeLine() would leave the piece looking
    // broken.
    if (lv && lv->scenery)
        for (const tSceneryObjectRef& piece : lv->scenery->background)
            if (piece && piece->dx == dx && piece->dy == dy && piece->rotation == rotation &&
                piece->frame == kBrokenFrame)
                piece->frame = kMendedFrame;
    steam = 0;
    tBuilding::rebuilding_otherTasks();
}
