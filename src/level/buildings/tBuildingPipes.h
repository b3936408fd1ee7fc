// A broken pipe: quiet for six seconds, then venting scalding steam for six, in turns from the moment the
// level clock starts, until workers mend it with sheet metal. Each pipe lays a long pipe line across the
// screen through its place, in a direction that never runs through another pipe; the building itself
// draws nothing, its own piece of the line is the broken one.
#pragma once

#include <array>

#include "level/buildings/tBuilding.h"

class tBuildingPipes : public tBuilding {
public:
    static constexpr float kPieceLength = 40;
    static constexpr float kPhaseMillis = 6000;
    static constexpr float kPuffMillis = 100;
    static constexpr int kBrokenFrame = 3;
    static constexpr int kMendedFrame = 2;
    // Each other pipe keeps this many degrees round the way to it (and as many opposite) clear.
    static constexpr int kBlockedSpan = 40;

    float rotation = 0;  // the pipe line's direction, 0 to 180 degrees
    int steam = 0;       // 1 while venting
    float eventTime = 0;
    float steamTime = 0;

    using tBuilding::tBuilding;

    void doEvents_rebuilding() override;
    void rebuilding_otherTasks() override;
    void draw_specific() override {}
    // Picks the direction and lays the line; run once for every pipe after the level is loaded.
    void createPipeLine();
    // How often each whole degree is blocked by the other pipes of the level.
    std::array<int, 360> blockedDirections() const;
    // A direction no other pipe blocks, drawn at random; when every degree is blocked, one of the least
    // blocked.
    static int pickDirection(const std::array<int, 360>& blocked);
};
