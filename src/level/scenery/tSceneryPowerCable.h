// A power cable: beads hanging in a curve from a power receptacle to the gate or bridge it powers. Dark
// until the receptacle is powered, then pulses of light run along it, one bead every 50 ms.
#pragma once

#include <memory>
#include <vector>

#include "level/scenery/tSceneryObject.h"
#include "level/world/geometry.h"

class tBuilding;
class tBuildingPowerReceptical;

// One bead of the cable.
struct tCablePiece {
    static constexpr int kDark = 0;
    static constexpr int kLit = 1;

    float dx = 0;
    float dy = 0;
    int frame = kDark;

    static tCablePiece init(float x, float y) { return {x, y, kDark}; }
};

class tSceneryPowerCable : public tSceneryObject {
public:
    static constexpr float kSag = 100;            // the control points hang this far below the straight line
    static constexpr float kPieceEvery = 5;       // px of cable
    static constexpr float kStepMs = 50;          // a bead hands its light on after this
    static constexpr int kChordsMeasured = 10;    // the cable's length is measured over these
    static constexpr float kLongestCable = 8000;  // px; beads stop there

    BezierCurve bc;
    std::vector<tCablePiece> cablePieces;  // from the receptacle's end to the far end
    Vec2DRef p0, P1, p2, p3;
    int active = 0;  // 1 once the receptacle is powered
    int on = 0;      // steps since the last pulse
    int onMax = 5;
    float onTime = 0;  // ms since the last step
    // The receptacle at the cable's start; it lights the cable once powered.
    std::weak_ptr<tBuildingPowerReceptical> receptacle;

    // A cable from (x1, y1) to (x2, y2); the building is not used.
    static std::shared_ptr<tSceneryPowerCable> init2(float x1, float y1, float x2, float y2,
                                                     tBuilding* building = nullptr);
    void createCurve(float x1, float y1, float x2, float y2);
    void doEvents() override;
    void draw(int) override;
    // The beads lit now, by their place along the cable.
    std::vector<int> litPieces() const;

private:
    void step();
};
