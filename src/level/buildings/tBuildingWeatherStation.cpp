/*
 * Drives the vane through timed sections of random length. doEvents_other counts the time and
 * calls nextSection when a section is over, then moves arrowScale by speed and direction;
 * draw_specific stretches the vane's picture by that scale, so a change of sign mirrors it and it
 * seems to turn.
 */
#include "level/buildings/tBuildingWeatherStation.h"

#include "platform/system.h"
#include "shell/globals.h"

namespace {
constexpr int kBuiltFrame = 4;
constexpr int kVaneFrame = 5;

float sectionMs(int lo, int hi) {
    return float(platform::Rand(lo, hi));
}
}  // namespace

void tBuildingWeatherStation::nextSection() {
    arrowTimer = 0;
    switch (arrowState) {
        case VANE_STILL:
            arrowSectionTime = sectionMs(1000, 9000);
            // On a 0 the vane stays still for another section of the length just drawn.
            if (platform::Rand(0, 1) == 0) break;
            arrowState = VANE_TURNING;
            arrowRotationSpeed = float(platform::Rnd(0.3, 1.2));
            arrowDirection = platform::Rand(0, 1) == 0 ? -1 : 1;
            break;
        case VANE_TURNING:
            switch (platform::Rand(0, 2)) {
                case 0:
                    arrowState = VANE_STILL;
                    arrowSectionTime = sectionMs(1000, 9000);
                    // Direction 0 is what halts the vane, since the speed keeps its old value.
                    arrowDirection = 0;
                    break;
                case 1:
                    arrowSectionTime = sectionMs(1000, 9000);
                    break;
                default:
                    arrowState = VANE_TURNING_BACK;
                    arrowDirection = -arrowDirection;
                    arrowSectionTime = sectionMs(200, 700);
                    break;
            }
            break;
        default:
            arrowSectionTime = sectionMs(500, 5000);
            arrowState = VANE_TURNING;
            // Reversing again resumes the swing from before the jerk, unless the vane met an end
            // meanwhile.
            arrowDirection = -arrowDirection;
            break;
    }
}

void tBuildingWeatherStation::doEvents_other() {
    arrowTimer += 1000 * g.gameDelta;
    // The section time starts at 0, so the first frame that adds time already picks a section.
    if (arrowTimer > arrowSectionTime) nextSection();
    arrowScale += g.gameDelta * arrowRotationSpeed * float(arrowDirection);
    // At either end the scale is clamped and the swing reverses: at speed 0.5, going from 1 to -1
    // takes 4 seconds.
    if (arrowScale > 1) {
        arrowScale = 1;
        arrowDirection = -1;
    } else if (arrowScale < -1) {
        arrowScale = -1;
        arrowDirection = 1;
    }
}

void tBuildingWeatherStation::draw_specific() {
    if (!img) return;
    draw_basic();
    if (state != BUILDINGSTATE_BUILT) return;
    platform::DrawImage(img, dx, dy, kBuiltFrame);
    platform::SetScale(arrowScale, 1);
    platform::DrawImage(img, dx - 17, dy, kVaneFrame);
    // The scale is drawing state that would otherwise carry over to later pictures.
    platform::SetScale(1, 1);
}
