/*
 * Opens the door a stage at a time and draws it. The readout's updateDoor sets CALCDOOR_OPENING;
 * doEvents then moves the leaves through one stage, adds it to yOffset, lights a lamp and goes
 * back to idle by itself. draw adds the finished and the running travel into one opening.
 */
#include "bonus/binary/tCalculatorDoor.h"

#include "platform/graphics.h"
#include "shell/globals.h"
#include "shell/particles/tParticle.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"

namespace {
constexpr float kViewHalfWidth = 105, kViewHalfHeight = 95, kViewWidth = 210, kViewHeight = 190;
constexpr float kFirstLampDegrees = -80, kLampStepDegrees = 40, kLampRight = 2;
}  // namespace

std::shared_ptr<tCalculatorDoor> tCalculatorDoor::init3() {
    auto door = makeSceneryObject<tCalculatorDoor>(kX, kY);
    door->useImage("caveDoor");
    door->imgLight = tImages::getImage("binaryReadout.light");
    door->maxOffset = 90;
    door->maxOpenings = 5;
    door->yOffsetSectionSize = door->maxOffset / float(door->maxOpenings);
    return door;
}

void tCalculatorDoor::doEvents() {
    if (state == CALCDOOR_OPENING) doEvents_door_opening();
}

void tCalculatorDoor::doEvents_door_opening() {
    if (!openingSounded) {
        soundLib::playASound("powerDoor", 0);
        openingSounded = 1;
    }
    openingTime += 1000 * g.gameDelta;
    // Follows half a cosine wave from 0 to one section: with 18 px that is 0 at the start, 9 after
    // 1000 ms and 18 at 2000 ms.
    yOffsetCurrent =
        -cosDegrees(openingTime / kStageMillis * 180) * (yOffsetSectionSize * 0.5f) + yOffsetSectionSize / 2;
    if (openingTime < kStageMillis) return;
    openingTime = 0;
    // The running travel passes into yOffset within the same step, so the leaves do not jump and
    // the next stage starts from 0.
    yOffsetCurrent = 0;
    yOffset += yOffsetSectionSize;
    state = CALCDOOR_IDLE;
    ++lightsOn;
    openingSounded = 0;
    soundLib::playASound("score1", 0);
}

void tCalculatorDoor::draw(int) {
    // Clips the sliding leaves to an area of 210 by 190. The full screen must be restored before
    // drawLights, whose middle lamp sits 111 above dy, beyond the half height of 95.
    platform::SetViewport(int(dx - kViewHalfWidth), int(dy - kViewHalfHeight), int(kViewWidth), int(kViewHeight));
    const float open = yOffset + yOffsetCurrent;
    platform::DrawImage(img, dx, dy, CALCDOOR_FRAME_DOORWAY);
    platform::DrawImage(img, dx, dy + open, CALCDOOR_FRAME_LOWER);
    platform::DrawImage(img, dx, dy - open, CALCDOOR_FRAME_UPPER);
    platform::DrawImage(img, dx, dy, CALCDOOR_FRAME_FRAME);
    platform::SetViewport(0, 0, g.virtualWidth, g.virtualHeight);
    drawLights();
}

void tCalculatorDoor::drawLights() {
    for (int i = 1; i <= kLamps; ++i) {
        const float a = float(i - 1) * kLampStepDegrees + kFirstLampDegrees;
        platform::DrawImage(imgLight, dx + sinDegrees(a) * kLampRadius + kLampRight,
                            dy - cosDegrees(a) * kLampRadius, lightsOn >= i ? 1 : 0);
    }
}
