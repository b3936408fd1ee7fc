/*
 * Runs the airship level frame by frame and ties its parts together. init() turns the script's
 * course lines into objects in storms; afterwards levers change the speed step or the ship's lane,
 * and getSpeed() drives the sea, the course, the clouds and the distance travelled. Course objects
 * report back through addCollectable() and subCollectable(), and the pressure dial reads the
 * resulting count to order the lift-off. Once the ship's order is escape, the result panel opens.
 */
#include "bonus/airship/tLevelAirship.h"

#include <algorithm>
#include <cmath>

#include "bonus/airship/tBonusCollectable.h"
#include "bonus/airship/tBonusDial_Pressure.h"
#include "bonus/airship/tBonusDial_Speed.h"
#include "level/buildings/tBuildingLever.h"
#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectables.h"
#include "level/conversation/tConversation.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/scenery/tEndingFireworks.h"
#include "level/scenery/tScenery.h"
#include "level/workers/tWorkers.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tButton.h"
#include "shell/tGameMenu.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {

constexpr float kRestingSpeed = 70;  // px per second
constexpr float kSpeedStep = 30;
constexpr float kCourseStep = 80;  // px per step of a course line's distance
constexpr float kSeaHeight = 768;
constexpr float kSeaX = 768;
// The bank starts 700 px before AIRSHIP_COURSE_END, and a cloud needs the same 700 px from y -100
// to AIRSHIP_FLYING_Y at 600, so the first ones reach that height about as the course ends, at any
// speed.
constexpr float kCloudBankFrom = 8500;
constexpr float kCloudBankEveryMillis = 250;
constexpr float kCloudBankStartY = -100;
constexpr int kSideCloudMillisLow = 6000, kSideCloudMillisHigh = 12000;
constexpr float kSlideMillis = 1000;
constexpr float kDialsAboveBottom = 70;
constexpr float kPressureDialLeftOfCentre = 130;

// clang-format off
const std::vector<tCourseKind> kCourseKinds = {
    // command, kind number (0: a balloon), picture
    {"CreateStorm", BONUSOBSTACLE_STORM, "airship.obstacle"},
    {"CreateRock1", 5, "airship.rocks.1"},
    {"CreateRock2", 2, "airship.rocks.2"},
    {"CreateRock3", 3, "airship.rocks.3"},
    {"CreateRock4", 7, "airship.rocks.4"},
    {"CreateRock5", 4, "airship.rocks.5"},
    {"CreateRock6", 6, "airship.rocks.6"},
    {"CreateCollectable", 0, "airship.collectable"},
};
// clang-format on

// Runs each object and drops those that flag themselves, tolerating a list changed on the way.
template <class List, class Flag>
void runAndDrop(List& list, Flag flagged) {
    for (size_t i = 0; i < list.size(); ++i) list[i]->doEvents();
    list.erase(std::remove_if(list.begin(), list.end(), flagged), list.end());
}

}  // namespace

const std::vector<tCourseKind>& courseKinds() {
    return kCourseKinds;
}

tLevelAirship::~tLevelAirship() = default;

// Eases out along a quarter sine: quick at first, slowing to a stop. With gameDelta 0.5 a fresh
// timer goes to 500 and gives sin(45 degrees), about 0.71, then to 1000 and gives 1. The timer
// belongs to the caller and starts at 0; min() keeps an overshoot from running past the sine's
// peak.
float tLevelAirship::advanceSlide(float& moveTimer) {
    if (moveTimer >= kSlideMillis) return 1;
    moveTimer += 1000 * g.gameDelta;
    return float(std::sin(double(std::min(moveTimer, kSlideMillis)) / kSlideMillis * M_PI / 2));
}

void tLevelAirship::init(int number) {
    makeLevel(number);
    // The objects made from here on are handed a bare pointer to this level, so they must not be
    // run after it is gone.
    airship = tAirship::init(this);
    seaBackground = tImages::getImage("airship.background.sea");
    readInStormData();
    clouds.clear();
    sideClouds.clear();
    makeButtonsAndPanels();
    collectableImage = tImages::getImage("airship.collectable");
    collectableText = tss::gettxt("[Bonus_Airship_Target]");
    speed = 0;
    speedDial = tBonusDial_Speed::init(kDialsAboveBottom, float(g.virtualHeight) - kDialsAboveBottom, this);
    PressureDial = tBonusDial_Pressure::init(float(g.virtualWidth / 2) - kPressureDialLeftOfCentre,
                                             float(g.virtualHeight) - kDialsAboveBottom, this);
    balloonParticles.clear();
    soundLib::playMusic("ReignDeer", 0, 0);
    soundLib::playASound("airship", 0);
    startFirstFrame();
}

void tLevelAirship::placeTiles() {
    // The deck is centred in the left half; the right half is the flight.
    tiles->updatePositioning(1);
}

void tLevelAirship::conversationRan() {
    // The clock runs from the end of the opening scene.
    if (conversationState() == CONVERSATION_OVER && levelTime) levelTime->levelStarted = 1;
}

float tLevelAirship::getSpeed() const {
    // The course keeps moving at step 0, with 70; step 3 gives 3 * 30 + 70 = 160.
    return float(speed) * kSpeedStep + kRestingSpeed;
}

void tLevelAirship::speed_up() {
    speed = std::min(speed + 1, AIRSHIP_TOP_SPEED);
}

void tLevelAirship::speed_down() {
    speed = std::max(speed - 1, 0);
}

float tLevelAirship::laneX(int lane) const {
    // Lanes count from 1: with a lane width of 100, lane 1 is at 568, lane 3 at 768 and lane 5 at
    // 968.
    return AIRSHIP_FIRST_LANE_X + float(lane - 1) * laneWidth;
}

// Counts a balloon at the touch, before its picture reaches the counter. Nothing happens once the
// ship has left level flight or the count is at maxPoints, so the count cannot pass the dial's
// limit.
void tLevelAirship::addCollectable(float x, float y) {
    if (!airship || !airship->flying()) return;
    const int most = PressureDial ? PressureDial->maxPoints : 20;
    if (collectablesCollected >= most) return;
    collectablesCollected += 1;
    const float toX = PressureDial ? PressureDial->dx : x;
    const float toY = PressureDial ? PressureDial->dy : y;
    balloonParticles.push_back(tBonus_balloonParticle::newBalloonParticle(x, y, toX, toY));
}

// A hit costs all speed steps and one balloon, but the count stops at 0. Hits after lift-off are
// ignored, so a winning count cannot drop again.
void tLevelAirship::subCollectable() {
    if (!airship || !airship->flying()) return;
    hits += 1;
    speed = 0;
    soundLib::playASound("airshipCrash", 0);
    if (collectablesCollected > 0) collectablesCollected -= 1;
}

void tLevelAirship::readInStormData() {
    storms.clear();
    for (const tScriptCommand& command : script.all) {
        const tCourseKind* kind = nullptr;
        for (const tCourseKind& row : kCourseKinds)
            if (command.is(row.command)) kind = &row;
        if (!kind) continue;
        const int distance = command.number(1);
        const int lane = command.number(2);
        if (lane < 1 || lane > AIRSHIP_LANES) {
            bl::writelog("The airship's course line \"" + command.line + "\" names lane " + std::to_string(lane) +
                         ", not 1 to 5; it is left out.");
            continue;
        }
        // Objects start above the screen, 80 px per step of distance plus a small random shift.
        // Distance 10 starts near -800 and, at 70 px per second, covers the 1400 px to y 600 in
        // about 20 seconds.
        const float y = -kCourseStep * float(distance) + float(platform::Rnd(-5, 5));
        tBonusObstacleRef object;
        // Kind 0 needs the derived class, whose doEvents() collects instead of hitting; init2()
        // picks its own picture, so the row's imageKey is not used for it.
        if (kind->oType == 0)
            object = tBonusCollectable::init2(lane, y, this);
        else
            object = tBonusObstacle::init(lane, y, this, kind->oType, kind->imageKey);
        // Inserting at the front means earlier script lines are drawn later, on top of those that
        // follow them.
        storms.insert(storms.begin(), object);
    }
}

// While the menu panel is busy, the level stands still. The order matters: the ship runs before
// the course objects test against it, and both come before the pressure dial, so a twentieth
// balloon orders the lift-off in the same frame. Levers come after the ship, so its own step for a
// new lane order follows in the next frame.
void tLevelAirship::doEvents() {
    if (menuPanel) menuPanel->doEvents();
    if (!menuPanelIdle()) return;
    doEvents_world();

    doEvents_airshipSide();
    if (airship) airship->doEvents();
    doEvents_storms();
    doEvents_levers();
    if (speedDial) speedDial->doEvents();
    if (PressureDial) PressureDial->doEvents();
    balloonParticles_doEvents();
    // Distance waits for the end of the opening scene, though the sea already scrolls during it.
    if (conversationState() == CONVERSATION_OVER) distanceTravelled += g.gameDelta * getSpeed();
    doEvents_escaped();
    doEvents_Clouds();
    doEvents_sideClouds();
    doEvents_leave();
}

void tLevelAirship::doEvents_levers() {
    if (!buildings) return;
    for (const tBuildingRef& building : buildings->buildings) {
        auto* lever = dynamic_cast<tBuildingLever*>(building.get());
        if (!lever || lever->switched != 1) continue;
        switch (lever->leverID) {
            case AIRSHIP_LEVER_FASTER:
                speed_up();
                break;
            case AIRSHIP_LEVER_RIGHT:
                if (airship) airship->move_right();
                break;
            case AIRSHIP_LEVER_SLOWER:
                speed_down();
                break;
            case AIRSHIP_LEVER_LEFT:
                if (airship) airship->move_left();
                break;
            default:
                break;
        }
        // Clearing the flag makes one pull worth one step; left at 1, the faster lever would add a
        // step in each frame and reach the top in three.
        lever->switched = 0;
    }
}

void tLevelAirship::doEvents_escaped() {
    if (!airship || airship->currentOrder != AIRSHIP_ESCAPE || !endPanelIdle() || !endLevelPanel) return;
    // Won, by the balloons or by the end of the course. Only the balloons' lift-off stopped the clock (the
    // pressure dial ends the level's play); a ship that ran out of course flies on in play, its clock running.
    endLevelPanel->activate();
    soundLib::playMusic("completeFanfare", 0, 0);
    if (scenery) scenery->addForeground(tEndingFireworks::init2());
}

void tLevelAirship::doEvents_airshipSide() {
    backgroundYoffset += g.gameDelta * getSpeed();
    // Subtracting instead of zeroing keeps the remainder, so 770 becomes 2 and the sea does not
    // jerk.
    if (backgroundYoffset >= kSeaHeight) backgroundYoffset -= kSeaHeight;
}

void tLevelAirship::draw_airshipSide() {
    if (!seaBackground) return;
    // Two copies stacked without a gap cover the height: with offset 100 and a picture 768 high,
    // they span 100 to 868 and -668 to 100.
    platform::DrawImage(seaBackground, kSeaX, kSeaHeight / 2 + backgroundYoffset, 0);
    platform::DrawImage(seaBackground, kSeaX, -kSeaHeight / 2 + backgroundYoffset, 0);
}

void tLevelAirship::doEvents_storms() {
    if (conversationState() != CONVERSATION_OVER) return;
    for (size_t i = 0; i < storms.size(); ++i) storms[i]->doEvents();
}

namespace {
// Drawing clipped to the flight area, the right half of the screen.
template <class List>
void drawInFlightArea(const List& list) {
    platform::SetViewport(g.virtualWidth / 2, 0, g.virtualWidth / 2, g.virtualHeight);
    for (const auto& object : list) object->draw();
    // Without going back to the full screen, the side clouds in the left half would be clipped
    // away.
    platform::SetViewport(0, 0, g.virtualWidth, g.virtualHeight);
}
}  // namespace

void tLevelAirship::draw_storms() {
    drawInFlightArea(storms);
}

void tLevelAirship::drawGUI() {
    if (speedDial) speedDial->draw();
    if (PressureDial) PressureDial->draw();
    // The clock is drawn here only, once a frame, over the flight.
    if (levelTime) levelTime->draw();
}

void tLevelAirship::doEvents_Clouds() {
    // The second condition brings the bank for a ship that escapes before 8500 px, as one lifted
    // by its balloons can.
    const bool bank = distanceTravelled > kCloudBankFrom || (airship && airship->currentOrder == AIRSHIP_ESCAPE);
    if (!bank) return;
    cloudCounter += 1000 * g.gameDelta;
    if (cloudCounter >= kCloudBankEveryMillis) {
        cloudCounter = 0;
        const int x = g.virtualWidth / 2 + platform::Rand(1, g.virtualWidth / 2);
        clouds.insert(clouds.begin(), tBonus_Cloud::init(x, kCloudBankStartY, this));
    }
    runAndDrop(clouds, [](const tBonus_CloudRef& cloud) { return cloud->toRemove == 1; });
}

void tLevelAirship::draw_clouds() {
    drawInFlightArea(clouds);
}

// Not tied to the opening scene: the first cloud comes after 8 seconds, later ones after a fresh
// random wait of 6 to 12.
void tLevelAirship::doEvents_sideClouds() {
    sideCloudCounter += 1000 * g.gameDelta;
    if (sideCloudCounter >= sideCloudTilNext) {
        sideClouds.insert(sideClouds.begin(), tBonus_SideCloud::init(this));
        sideCloudCounter = 0;
        sideCloudTilNext = float(platform::Rand(kSideCloudMillisLow, kSideCloudMillisHigh));
    }
    runAndDrop(sideClouds, [](const tBonus_SideCloudRef& cloud) { return cloud->toRemove == 1; });
}

void tLevelAirship::draw_sideClouds() {
    for (const tBonus_SideCloudRef& cloud : sideClouds) cloud->draw();
}

void tLevelAirship::balloonParticles_doEvents() {
    runAndDrop(balloonParticles, [](const tBonus_balloonParticleRef& balloon) { return balloon->remove == 1; });
}

void tLevelAirship::balloonParticles_draw() {
    for (const tBonus_balloonParticleRef& balloon : balloonParticles) balloon->draw();
}

void tLevelAirship::draw() {
    drawWorld();
    draw_airshipSide();
    draw_storms();
    // The cloud bank covers the ship while it flies level and passes under it once it lifts off.
    const bool lifted = airship && airship->scale > 1;
    if (lifted) draw_clouds();
    if (airship) airship->draw();
    if (!lifted) draw_clouds();
    draw_sideClouds();
    drawGUI();
    // Drawn after the dials, so an arriving balloon shows over the counter.
    balloonParticles_draw();
    if (menuButton) menuButton->draw();
    if (skipButton) skipButton->draw();
    drawPanels();
}
