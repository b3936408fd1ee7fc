/*
 * Lays beads along a Bezier curve once, then animates light by changing only their frames.
 * doEvents waits for the receptacle's power, then calls step at a fixed interval; step shifts the
 * lit beads along and feeds a new pulse in at the start.
 */
#include "level/scenery/tSceneryPowerCable.h"

#include <algorithm>
#include <cmath>

#include "level/buildings/tBuildingPowerReceptical.h"
#include "shell/globals.h"

namespace {
Vec2DRef point(float x, float y) {
    auto p = std::make_shared<Vec2D>();
    p->init(x, y);
    return p;
}
}  // namespace

std::shared_ptr<tSceneryPowerCable> tSceneryPowerCable::init2(float x1, float y1, float x2, float y2, tBuilding*) {
    auto cable = std::make_shared<tSceneryPowerCable>();
    cable->setUp("bl.cablePiece", x1, y1, 1, 1, 0, 0);
    cable->createCurve(x1, y1, x2, y2);
    return cable;
}

void tSceneryPowerCable::createCurve(float x1, float y1, float x2, float y2) {
    const float dxAll = x2 - x1, dyAll = y2 - y1;
    // Four points of their own: the curve holds on to them while it is sampled.
    p0 = point(x1, y1);
    // From (0, 0) to (400, 0) the inner points are (100, 100) and (300, 100), which makes the
    // cable hang 75 px at its middle.
    P1 = point(x1 + dxAll / 4, y1 + dyAll / 4 + kSag);
    p2 = point(x1 + 3 * dxAll / 4, y1 + 3 * dyAll / 4 + kSag);
    p3 = point(x2, y2);
    bc.init(p0, P1, p2, p3);
    float length = 0;
    Vec2DRef last = bc.CalculatePoint(0);
    for (int i = 1; i <= kChordsMeasured; ++i) {
        Vec2DRef next = bc.CalculatePoint(float(i) / kChordsMeasured);
        length += std::hypot(next->x - last->x, next->y - last->y);
        last = next;
    }
    // Ends far off the screen (or not numbers at all) would ask for beads without end.
    if (!std::isfinite(length)) length = 0;
    // A length of 500 gives 100 beads and the cap gives 1600. Below 5 px n is 0, and the loop that
    // divides by n does not run.
    const int n = int(std::min(length, kLongestCable) / kPieceEvery);
    cablePieces.clear();
    cablePieces.reserve(size_t(std::max(n, 0)));
    for (int i = 1; i <= n; ++i) {
        Vec2DRef at = bc.CalculatePoint(float(i) / float(n));
        cablePieces.push_back(tCablePiece::init(at->x, at->y));
    }
}

void tSceneryPowerCable::doEvents() {
    // Power is asked for only until the first yes; from then on the cable stays active. With the
    // receptacle gone before that, it stays dark.
    if (active != 1) {
        const auto source = receptacle.lock();
        if (!source || !source->isPowered()) return;
        active = 1;
    }
    onTime += 1000 * g.gameDelta;
    if (onTime <= kStepMs) return;
    step();
    onTime = 0;
}

void tSceneryPowerCable::step() {
    bool pulseDue = false;
    // With onMax at 5, a pulse enters every fifth step, so pulses run five beads apart.
    if (++on >= onMax) {
        pulseDue = true;
        on = 0;
    }
    bool previousWasLit = false;
    for (size_t i = 0; i < cablePieces.size(); ++i) {
        tCablePiece& piece = cablePieces[i];
        // The old state is saved before the frame is overwritten. Testing the new frame of the
        // bead behind would carry one light down the whole cable in a single step.
        const bool wasLit = piece.frame == tCablePiece::kLit;
        piece.frame = !wasLit && previousWasLit ? tCablePiece::kLit : tCablePiece::kDark;
        // The first bead has none behind it, so its light comes from the pulse.
        if (i == 0 && pulseDue) piece.frame = tCablePiece::kLit;
        previousWasLit = wasLit;
    }
}

void tSceneryPowerCable::draw(int) {
    if (!img) return;
    for (const tCablePiece& piece : cablePieces) platform::DrawImage(img, piece.dx, piece.dy, piece.frame);
}

std::vector<int> tSceneryPowerCable::litPieces() const {
    std::vector<int> lit;
    for (size_t i = 0; i < cablePieces.size(); ++i)
        if (cablePieces[i].frame == tCablePiece::kLit) lit.push_back(int(i));
    return lit;
}
