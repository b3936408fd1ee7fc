// The table of building kinds: for every kind the level script can place, the factory of its class, its
// type, image, build work, cost, limits, input and output, texts, score, the state it starts in and how
// the script places it. Kinds that need no behaviour beyond these values are made as a plain tBuilding
// that reads its row; a kind with behaviour of its own names its class's factory in its row.
#pragma once

#include <string>
#include <vector>

#include "level/buildings/tBuilding.h"

struct tBuildingAmount {
    int kind = 0;
    int amount = 0;
};

// How a kind's finished building goes on.
constexpr int BUILDINGROLE_ONESHOT = 0;   // stays built
constexpr int BUILDINGROLE_PRODUCER = 1;  // opens to gatherers once built
constexpr int BUILDINGROLE_SWITCH = 2;    // starts open to one worker, who only operates it

// What the gather button of a kind that gives no goods shows in place of a product: the frame of
// "bl.buttonActions" that pictures what the worker does there.
constexpr int BUTTONACTION_NONE = -1;  // the kind gives goods (their icon shows) or has no such button
constexpr int BUTTONACTION_PULL = 0;   // throws a lever
constexpr int BUTTONACTION_OPEN = 1;   // lifts a lid
constexpr int BUTTONACTION_PRESS = 2;  // presses a switch on a panel
constexpr int BUTTONACTION_RING = 3;   // rings a bell

// Which script lines place a kind.
constexpr int BUILDINGPLACE_NAMED = 0;     // a line named by the key ("building_house(x, y)")
constexpr int BUILDINGPLACE_NUMBERED = 1;  // a line that begins with the key ("lever_3(x, y)")
constexpr int BUILDINGPLACE_PARTNER = 2;   // no line of its own: another kind's line makes it

struct tBuildingKind {
    const char* key;  // the level key, or the prefix of the numbered keys ("zipwire_start_", ...)
    tBuildingRef (*make)(const tBuildingKind& kind);
    int buildingType;
    const char* image;
    int workToDo;
    int maxRepairers;
    std::vector<tBuildingAmount> cost;
    int leftRoom;
    int rightRoom;
    int score;
    const char* rebuildText;
    int maxGatherers;
    int GatheringTime;
    std::vector<tBuildingAmount> input;
    tBuildingAmount output;
    const char* gatheringText;
    int startState;
    int role;
    // 0: worker buttons as usual; 1: this kind never shows or takes them.
    int noButtons;
    // 1: stands under water on purpose and gives off no bubbles.
    int noBubbles;
    // 1: the key + "_finished" places it built.
    int canStartFinished;
    int placedBy;
    // The picture on the gather button when the kind gives no goods (BUTTONACTION_*).
    int buttonAction = BUTTONACTION_NONE;
};

// In the order the loader places them: the named kinds, then the numbered ones row by row.
const std::vector<tBuildingKind>& buildingKinds();
// The row of a level key, ignoring letter case; null when no kind has it.
const tBuildingKind* findBuildingKind(const std::string& key);
// The named kind a script line's name places (its key, or its "_finished" key); null when none does.
const tBuildingKind* findNamedBuildingKind(const std::string& name);
// The first row of a building type; null for a number that belongs to no kind.
const tBuildingKind* findBuildingKindByType(int buildingType);
// The key that places a kind built: "building_umbrella_finished".
std::string finishedKey(const tBuildingKind& kind);

// A new, not yet set up building of a kind, made by the factory its row names.
tBuildingRef makeBuilding(const tBuildingKind& kind);
