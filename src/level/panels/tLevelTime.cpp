/*
 * Measures the playing time in milliseconds, draws it as a dial and turns it into points. init
 * reads the two time limits from the level script, doEvents moves the clock and adds up the time,
 * and draw only reads what doEvents left behind. Time stands still until the workers are out and
 * stops again once the level is complete. The clock also moves the level's menu button, so both
 * slide in together.
 */
#include "level/panels/tLevelTime.h"

#include <algorithm>
#include <cmath>

#include "level/tLevel.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tButton.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {

constexpr float kDialY = 715;
constexpr float kDialAxisY = 735;
constexpr float kDialWordY = 690;  // "Ready" and "Paused"
constexpr float kArrowStartAngle = 90;
constexpr float kArrowLowestAngle = -90;

// Eases a slide out along a quarter sine: halfway through the duration the share is already
// sin(45°), about 0.71. The callers snap to the end position once the duration is over, because a
// last step beyond 90° would give slightly less than 1.
float slideShare(float elapsed, float duration) {
    constexpr float kDegrees = 3.14159265f / 180.0f;
    return std::min(std::sin(90.0f * kDegrees * elapsed / duration), 1.0f);
}

}  // namespace

tLevelTimeRef tLevelTime::init(tLevel* level, int mode) {
    auto clock = std::make_shared<tLevelTime>();
    clock->level = level;
    clock->levelTime = 0;
    clock->levelStarted = 0;
    clock->getLevelData();
    clock->imgTimerTop = tImages::getImage("timer.top");
    clock->imgTimerWheel = tImages::getImage("timer.wheel");
    clock->imgTimerArrow = tImages::getImage("timer.arrow");
    // The left side mirrors the right one about the middle of the screen; the menu button rises the same.
    clock->timerXStart = mode == CLOCK_SIDE_LEFT ? float(g.virtualWidth) - 1200 : 1200;
    clock->timerXEnd = mode == CLOCK_SIDE_LEFT ? float(g.virtualWidth) - 940 : 940;
    clock->menuButtonYStart = 820;
    clock->menuButtonYEnd = 720;
    clock->timerXPosition = clock->timerXStart;
    clock->timerText = tss::gettxt("[timer]");
    clock->timerPausedText = tss::gettxt("[timerPaused]");
    clock->timerReadyText = tss::gettxt("[timerReady]");
    clock->duration = 1000;
    return clock;
}

// The script gives seconds and the clock counts milliseconds, so 120 becomes 120000. A missing
// line leaves its limit at 0, which the angle methods test before they divide.
void tLevelTime::getLevelData() {
    if (!level) return;
    if (const tScriptCommand* end = level->script.last("LevelTime"))
        levelEndTime = float(end->number(1)) * 1000.0f;
    if (const tScriptCommand* good = level->script.last("GoodTime"))
        levelGoodTime = float(good->number(1)) * 1000.0f;
}

void tLevelTime::doEvents() {
    doEvents_positioning();
    // The step that sees the workers out only sets the flag and returns, so time is first added on
    // the following step.
    if (levelStarted == 0) {
        if (level && level->workersOut()) levelStarted = 1;
        return;
    }
    if (level && level->levelState == LEVELSTATE_COMPLETE) return;
    levelTime += 1000.0f * g.gameDelta;
}

void tLevelTime::doEvents_positioning() {
    if (!level) return;
    tButton* button = level->menuButton.get();
    if (level->conversationState() == CONVERSATION_OVER) {
        if (moveTimer < duration) {
            moveTimer += 1000.0f * g.gameDelta;
            const float s = slideShare(moveTimer, duration);
            timerXPosition = timerXStart - (timerXStart - timerXEnd) * s;
            if (button) button->dy = menuButtonYStart - (menuButtonYStart - menuButtonYEnd) * s;
        } else {
            timerXPosition = timerXEnd;
            if (button) button->dy = menuButtonYEnd;
        }
    }
    // Runs after the slide-in block on purpose: once the end panel is active, the button height
    // set here replaces the one set above, and the button sinks back to its start. The clock
    // itself stays where it is.
    if (!level->endPanelIdle()) {
        if (moveTimer2 < duration) {
            moveTimer2 += 1000.0f * g.gameDelta;
            const float s = slideShare(moveTimer2, duration);
            if (button) button->dy = menuButtonYEnd + (menuButtonYStart - menuButtonYEnd) * s;
        } else if (button) {
            button->dy = menuButtonYStart;
        }
    }
}

// Turns the wheel by the share of the scale that lies after the good time: limits of 120 s and 90
// s give 180 * 30 / 120 = 45 degrees.
float tLevelTime::wheelAngle() const {
    if (levelEndTime <= 0) return 0;
    return 180.0f * (levelEndTime - levelGoodTime) / levelEndTime;
}

// Sweeps from 90 down to -90 degrees over the whole scale. With a limit of 120 s, 60 s gives 0;
// past the limit the hand rests at -90.
float tLevelTime::arrowAngle() const {
    if (levelEndTime <= 0) return kArrowStartAngle;
    return std::max(kArrowStartAngle - 180.0f * levelTime / levelEndTime, kArrowLowestAngle);
}

void tLevelTime::draw() {
    const float x = timerXPosition;
    // The box ends at y = 735, the wheel's own axis, so only the half above the axis is visible.
    // The full viewport must be restored before the other parts are drawn.
    platform::SetViewport(int(x - 200), 515, 400, 220);
    platform::SetRotation(wheelAngle());
    platform::DrawImage(imgTimerWheel, x, kDialAxisY);
    platform::SetViewport(0, 0, g.virtualWidth, g.virtualHeight);
    // The hand lies flat along the plate at the start and at the end of the scale: it is drawn over the
    // dial's frame, so it never sinks under the plate.
    platform::SetRotation(0);
    platform::DrawImage(imgTimerTop, x, kDialY);
    platform::SetRotation(arrowAngle());
    platform::DrawImage(imgTimerArrow, x, kDialAxisY);
    platform::SetRotation(0);
    tFonts::drawtxtMid(timerText, x, 742, "standard.12");
    // On the dial, clear of the plate below it.
    if (level && !level->menuPanelIdle() && levelStarted == 1)
        tFonts::drawtxtMid(timerPausedText, x, kDialWordY, "standard.24");
    if (levelStarted == 0) tFonts::drawtxtMid(timerReadyText, x, kDialWordY, "standard.24");
}

// Share of the time still left: 30 s of 120 s gives 0.75. levelTime counts up from 0, so passing
// the test also means the divisor is above 0.
float tLevelTime::timerPercentage() const {
    if (levelTime < levelEndTime) return (levelEndTime - levelTime) / levelEndTime;
    return 0;
}

// With limits of 90 s and 120 s, 60 s scores 1000 + 30 for the seconds saved, 105 s scores 500,
// and 120 s or more scores 0. The second division is reached only when t lies between the limits,
// so its divisor is above 0.
int tLevelTime::getTimerScore() const {
    const double t = levelTime;
    const double goodTime = levelGoodTime;
    const double endTime = levelEndTime;
    if (t < goodTime) return 1000 + int((goodTime - t) / 1000.0);
    if (t < endTime) return int(1000.0 * (endTime - t) / (endTime - goodTime));
    return 0;
}
