// The airship bonus level: the crew stands on the deck in the left half of the screen and pulls four levers
// (faster, right, slower, left); the right half shows the flight, where storms and rocks come down five
// lanes towards the ship and balloons can be picked up. Twenty balloons lift the ship off and win the
// level; a ship that reaches the end of the course escapes too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bonus/airship/tAirship.h"
#include "bonus/airship/tBonusObstacle.h"
#include "bonus/airship/tBonus_Cloud.h"
#include "bonus/airship/tBonus_SideCloud.h"
#include "bonus/airship/tBonus_balloonParticle.h"
#include "bonus/tBonusLevel.h"

class tBonusDial_Speed;
class tBonusDial_Pressure;

constexpr int AIRSHIP_TOP_SPEED = 3;
// Lever digits of the deck.
constexpr int AIRSHIP_LEVER_FASTER = 1;
constexpr int AIRSHIP_LEVER_RIGHT = 2;
constexpr int AIRSHIP_LEVER_SLOWER = 3;
constexpr int AIRSHIP_LEVER_LEFT = 4;

// One kind of course line: "CreateStorm(a, b)" and the rest.
struct tCourseKind {
    const char* command;
    int oType;  // 0: a balloon
    const char* imageKey;
};
const std::vector<tCourseKind>& courseKinds();

class tLevelAirship : public tBonusLevel {
public:
    tAirshipRef airship;
    // Every object of the course, in the reverse order of the script's lines.
    std::vector<tBonusObstacleRef> storms;
    int speed = 0;  // 0 to 3
    float laneWidth = 100;
    platform::ImageRef seaBackground;
    float backgroundYoffset = 0;
    platform::ImageRef collectableImage;
    int collectablesCollected = 0;
    std::string collectableText;
    std::shared_ptr<tBonusDial_Speed> speedDial;
    std::shared_ptr<tBonusDial_Pressure> PressureDial;
    float distanceTravelled = 0;
    float cloudCounter = 0;
    std::vector<tBonus_CloudRef> clouds;
    std::vector<tBonus_SideCloudRef> sideClouds;
    float sideCloudCounter = 0;
    float sideCloudTilNext = 8000;
    std::vector<tBonus_balloonParticleRef> balloonParticles;
    int hits = 0;

    ~tLevelAirship() override;

    void init(int number) override;
    void doEvents() override;
    void draw() override;

    // Pixels per second: 70 at rest, 30 more for each speed step.
    float getSpeed() const;
    void speed_up();
    void speed_down();
    // The x of a lane's centre.
    float laneX(int lane) const;
    // A balloon touched the ship at (x, y).
    void addCollectable(float x, float y);
    // A storm or rock hit the ship.
    void subCollectable();
    void readInStormData();

    void doEvents_airshipSide();
    void draw_airshipSide();
    void doEvents_storms();
    void draw_storms();
    void doEvents_levers();
    void drawGUI();
    void doEvents_Clouds();
    void draw_clouds();
    void doEvents_sideClouds();
    void draw_sideClouds();
    void balloonParticles_doEvents();
    void balloonParticles_draw();

    // The share (0 to 1) of a one-second slide in whose timer is `moveTimer`, advanced by this frame.
    static float advanceSlide(float& moveTimer);

protected:
    void placeTiles() override;
    void conversationRan() override;

private:
    // The ship has escaped: the result panel comes up once.
    void doEvents_escaped();
};
