// The table of building kinds: for every kind the level script can place, its type, image, build work,
// cost, limits, input and output, texts, score and the state it starts in. Kinds that need no behaviour
// beyond these values are made as a tBuildingStandard that reads its row.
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

struct tBuildingKind {
    const char* key;  // the level key, or the prefix for the numbered keys ("zipwire_start_", ...)
    const char* className;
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
};

const std::vector<tBuildingKind>& buildingKinds();
// The row of a level key, ignoring letter case; null when no kind has it.
const tBuildingKind* findBuildingKind(const std::string& key);
// The first row of a building type; null for a number that belongs to no kind.
const tBuildingKind* findBuildingKindByType(int buildingType);
// The image a kind uses in a scenery style (the chief hut, the house and the sawmill have area looks).
std::string buildingImageForStyle(const tBuildingKind& kind, int sceneryStyle);

// A building whose behaviour is its row of the kinds table: the base life plus the door frame, the
// move to producing once built and the gatherer's output.
class tBuildingStandard : public tBuilding {
public:
    const tBuildingKind* kind = nullptr;
    // What the level script or the set-up gives a numbered kind: the wire, lever or dish number, the
    // pair symbol of a fish box, a bit lever's value, a panel's id or a console's look.
    int number = 0;
    // A bell's note letter; a bridge's direction (-1 toward lower columns, 1 toward higher).
    char note = 0;
    int direction = 0;
    // A zip wire's far end, once its end line was read (-1 until then).
    int gridXend = -1;
    int gridYend = -1;
    // A power receptacle's gate or bridge.
    tBuilding* activatedBuilding = nullptr;

    explicit tBuildingStandard(const tBuildingKind* kind) : kind(kind) {}

    void init_specific() override;
    void init_final() override;
    void init_seaLevels() override;
    void doEvents_buttons() override;
    void draw_buttons() override;
    void draw_specific() override;
    void rebuilding_otherTasks() override;
    int production_workerFinished(tWorker* worker) override;
};

// A new, not yet set up building of a kind.
tBuildingRef makeBuilding(const tBuildingKind& kind);
