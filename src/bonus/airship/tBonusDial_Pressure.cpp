/*
 * Slides the balloon counter into view and turns a full count into the ship's lift-off and the
 * level's completion. doEvents() reads the level's count and writes back the ship's order and the
 * level state; draw() puts the same count into the level's text.
 */
#include "bonus/airship/tBonusDial_Pressure.h"

#include <algorithm>
#include <cmath>

#include "bonus/airship/tAirship.h"
#include "bonus/airship/tLevelAirship.h"
#include "level/levelStates.h"
#include "shell/globals.h"
#include "shell/tFonts.h"

namespace {
constexpr float kTextRightOfIcon = 40;
}  // namespace

std::shared_ptr<tBonusDial_Pressure> tBonusDial_Pressure::init(float x, float, tLevelAirship* level) {
    auto dial = std::make_shared<tBonusDial_Pressure>();
    dial->parent = level;
    dial->dx = x;
    dial->dy = dial->startDy;
    return dial;
}

void tBonusDial_Pressure::doEvents() {
    if (!parent || parent->conversationState() != CONVERSATION_OVER) return;
    dy = startDy - (startDy - endDy) * tLevelAirship::advanceSlide(moveTimer);
    const int held = std::min(parent->collectablesCollected, maxPoints);
    // The lift-off order makes flying() false, so order and state are set once, and a ship already
    // escaping is left alone.
    if (held == maxPoints && parent->airship && parent->airship->flying()) {
        parent->airship->currentOrder = AIRSHIP_LIFT_OFF;
        parent->levelState = LEVELSTATE_COMPLETE;
    }
}

void tBonusDial_Pressure::draw() {
    if (!parent) return;
    if (parent->collectableImage) platform::DrawImage(parent->collectableImage, dx, dy, 0);
    std::string text = parent->collectableText;
    const std::string count = std::to_string(parent->collectablesCollected);
    // The search resumes behind the digits just put in: "# of #" with 12 held becomes "12 of 12".
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + count.size()))
        text.replace(at, 1, count);
    tFonts::drawtxt(text, dx + kTextRightOfIcon, dy, "resource.12");
}
