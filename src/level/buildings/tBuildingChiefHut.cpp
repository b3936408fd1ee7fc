/*
 * Picks the hut's picture by scenery style, makes its cell the workers' starting point and runs
 * the extras of two styles. Each step calls both the sea and the space events, and either returns
 * at once when the style is not its own. The space events turn the phases of the scenery's
 * asteroid falls into a lit flag and a rotation, which draw_specific uses for the beacon.
 */
#include "level/buildings/tBuildingChiefHut.h"

#include "level/levelStyles.h"
#include "level/panels/tLevelTime.h"
#include "level/scenery/tScenery.h"
#include "level/scenery/tSceneryAsteroidFall.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "shell/bl.h"
#include "shell/globals.h"

namespace {
constexpr float kBubbleEveryMs = 200;
constexpr float kBeaconDegreesPerSecond = 90;
constexpr float kBeaconAlpha = 0.8f;
constexpr int kDoorFrame = 1;
}  // namespace

std::string tBuildingChiefHut::imageFor(int sceneryStyle) const {
    switch (sceneryStyle) {
        case STYLE_TEMPLE_TOP:
        case STYLE_TEMPLE_BOTTOM:
        case STYLE_CAVES:
            return "building.hut.temple";
        case STYLE_SEA:
            return "building.hut.sea";
        case STYLE_SPACE:
            return "building.hut.space";
        default:
            return tBuilding::imageFor(sceneryStyle);
    }
}

void tBuildingChiefHut::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    tLevel* lv = level();
    if (!lv || !lv->workers) return;
    lv->workers->startingX = gridX;
    lv->workers->startingY = gridY;
    bl::doCircle(dx, dy + 22);
}

void tBuildingChiefHut::doEvents_other() {
    underwaterEvents();
    spaceEvents();
}

void tBuildingChiefHut::underwaterEvents() {
    if (sceneryStyle() != STYLE_SEA) return;
    if (timerPassed(bubbleTime, kBubbleEveryMs)) emitSeaBubble(dx - 18, dy - 24);
}

void tBuildingChiefHut::spaceEvents() {
    if (sceneryStyle() != STYLE_SPACE) return;
    tLevel* lv = level();
    // Without a level clock the time counts as 0, which keeps the glow after a shower off.
    const float clock = lv && lv->levelTime ? lv->levelTime->levelTime : 0;
    bool lit = false, warning = false;
    // With more than one fall the beacon is lit when any of them lights it.
    for (const tAsteroidFallPhase& fall : asteroidFalls()) {
        if (fall.active == 1) lit = true;
        if (fall.active != -1) continue;
        // Only waiting falls get this far. A wait 58000 ms old lights the beacon and warns; one
        // 2000 ms old lights it without a warning, provided the level clock is past 30000; one
        // 20000 ms old does neither.
        if (fall.theTime >= kWarningFromMs) lit = warning = true;
        // Not in the level's first 30 s: the first wait starts with the level, after no shower at all.
        if (fall.theTime <= kAfterGlowMs && clock > kNoAfterGlowBeforeMs) lit = true;
    }
    // The flag stays set while any fall warns, so the alarm sounds on the first step of a warning
    // only, and overlapping warnings of two falls share one alarm. It clears as soon as none
    // warns.
    if (warning && !alarmSounded) playSound("asteroidAlarm");
    alarmSounded = warning ? 1 : 0;
    lightOn = lit ? 1 : 0;
    lightRotation += kBeaconDegreesPerSecond * g.gameDelta;
    if (lightRotation > 360) lightRotation -= 360;
}

std::vector<tAsteroidFallPhase> tBuildingChiefHut::asteroidFalls() const {
    std::vector<tAsteroidFallPhase> falls;
    const tLevel* lv = level();
    if (!lv || !lv->scenery) return falls;
    // The phases are copied out, so the result holds no pointers into the scenery.
    for (const tSceneryObjectRef& object : lv->scenery->background)
        if (const auto* fall = dynamic_cast<const tSceneryAsteroidFall*>(object.get()))
            falls.push_back({fall->active, fall->theTime});
    return falls;
}

void tBuildingChiefHut::draw_specific() {
    if (!img) return;
    platform::DrawImage(img, dx, dy, 0);
    if (!doorOpen) platform::DrawImage(img, dx, dy, kDoorFrame);
    tLevel* lv = level();
    if (!lightOn || !lv || !lv->images.beamLight) return;
    platform::SetRotation(lightRotation);
    platform::SetAlpha(kBeaconAlpha);
    platform::SetColor(255, 0, 0);
    platform::DrawImage(lv->images.beamLight, dx - 16, dy - 22, 0);
    // The red tint would otherwise colour whatever is drawn next.
    platform::SetColor(255, 255, 255);
    bl::resetTransform();
}
