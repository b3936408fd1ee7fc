// A building of the level: ruined until workers put enough work into it, then built, and for the kinds
// that produce, open to gatherers. It owns its place on the grid, its door, its darkness tint, its
// unreachable tooltip, its worker buttons, its build cost and the input one gatherer takes. Everything
// about its kind comes from its row of the kinds table; a kind with behaviour of its own is a class
// derived from this one, named in that row.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/panels/tResources.h"
#include "platform/graphics.h"

class tParticles;

class tBuildings;
class tBuilding;
class tWorker;
class tScript;
struct tScriptCommand;
struct tBuildingKind;
using tBuildingRef = std::shared_ptr<tBuilding>;

constexpr int BUILDINGSTATE_REBUILDING = 0;
constexpr int BUILDINGSTATE_BUILT = 1;
constexpr int BUILDINGSTATE_PRODUCING = 2;

constexpr int BUILDING_CHIEFHUT = 0;
constexpr int BUILDING_HOUSE = 1;
constexpr int BUILDING_SAWMILL = 2;
constexpr int BUILDING_DRAGONSHELTER = 3;
constexpr int BUILDING_WINDMILL = 4;
constexpr int BUILDING_WEATHERSTATION = 5;
constexpr int BUILDING_BAKERY = 6;
constexpr int BUILDING_TOOLSHED = 10;
constexpr int BUILDING_ZIPWIRE = 11;
constexpr int BUILDING_LEVER = 12;
constexpr int BUILDING_BALLOONAGE = 13;
constexpr int BUILDING_FOUNDRY = 14;
constexpr int BUILDING_DIVINGSHOP = 18;
constexpr int BUILDING_BUBBLECATCHER = 19;
constexpr int BUILDING_CORALLAMP = 20;
constexpr int BUILDING_GATE = 24;
constexpr int BUILDING_CRYSTALCUTTER = 25;
constexpr int BUILDING_UMBRELLA = 27;
constexpr int BUILDING_BALLOONHOOK = 28;
constexpr int BUILDING_PIPES = 29;
constexpr int BUILDING_VAPOURTRAP = 30;
constexpr int BUILDING_TRAPPEDDOLPHIN = 31;
constexpr int BUILDING_HELMETEERS = 32;
constexpr int BUILDING_POWERRECEPTICAL = 33;
constexpr int BUILDING_BRIDGE = 34;
constexpr int BUILDING_ASTROOUTFITTERS = 35;
constexpr int BUILDING_SHIELD = 36;
constexpr int BUILDING_MELOBOT = 37;
constexpr int BUILDING_ANTENNAE = 38;
constexpr int BUILDING_FISHBOX = 39;
constexpr int BUILDING_LEVERBIN = 40;
constexpr int BUILDING_CONSOLE = 41;
constexpr int BUILDING_AI = 42;
constexpr int BUILDING_CONTROLPANEL = 43;
constexpr int BUILDING_CONTROLSWITCH = 44;

// How long a door stays open after the last time it was opened.
constexpr float BUILDING_DOOR_OPEN_MS = 1500;

// What an asteroid coming down does at a building (asteroidLanded).
constexpr int ASTEROID_PASSES = 0;   // it falls on past
constexpr int ASTEROID_STOPPED = 1;  // it breaks up on the building
constexpr int ASTEROID_ZAPPED = 2;   // a shield's bolt destroys it
constexpr int ASTEROID_WRECKED = 3;  // it breaks up on the building and wrecks it
// How near a building an asteroid must come to hit it.
constexpr float ASTEROID_HIT_RADIUS = 45;

// A list of resource amounts a building asks for: its build cost, or the input one gatherer takes.
class tBuildingResource {
public:
    std::vector<tResourceRef> resources;  // in the order added
    tBuilding* parent = nullptr;

    static std::shared_ptr<tBuildingResource> init(tBuilding* building);
    void addResource(int kind, int amount);
    int areResourcesAvailable() const;
    // Pays every entry from the stock once; afterwards the entries are 0 and always available. Pays
    // nothing unless the whole list is in stock, so the stock never goes below zero.
    void depleteResources();
    int doesWorkerHaveResources(const tWorker* worker) const;
    // Hands the worker the input and takes it from the stock: 1 when done, 0 (nothing given, nothing
    // taken) when the stock does not hold every entry.
    int giveWorkerResource(tWorker* worker);
    int areWorkersCarryingResources() const;
    int resourceExists(int kind) const;
};
using tBuildingResourceRef = std::shared_ptr<tBuildingResource>;

// The worker buttons over a building: build or gather when nobody is assigned, add and remove once
// somebody is, with the count of assigned workers and the build progress bar.
class tBuildingButtons {
public:
    tBuilding* parent = nullptr;
    float dx = 0;
    float dy = 0;
    int visible = 0;
    int workersAssigned = 0;
    float sbx = 30;
    float sby = -2;

    static constexpr float kTopmostY = 90;
    static constexpr float kMainRadius = 20;
    static constexpr float kAddRadius = 20;
    static constexpr float kRemoveRadius = 15;

    // Where the buttons stand: over what is left of a ruin, and over the whole building once it stands.
    float ruinY = 0;
    float standingY = 0;

    static std::shared_ptr<tBuildingButtons> init(tBuilding* building, float x, float y);
    // To the place for the building's state.
    void placeFor(int buildingState);
    // Both places move by `by` px down (up when negative).
    void shiftBy(float by);
    void doEvents();
    void draw();
    int canWorkerGatherHere() const;

    // 1 when the buttons take part this frame (the draw test leaves out the app state).
    bool active(bool forDrawing) const;

private:
    void doMainButton();
    void doAddButton();
    void doRemoveButtons();
    // Sends a worker with `job`; 1 when one more worker now heads for the building.
    int sendWorker(int job);
};
using tBuildingButtonsRef = std::shared_ptr<tBuildingButtons>;

class tBuilding {
public:
    const tBuildingKind* kind = nullptr;  // its row of the kinds table
    platform::ImageRef img;
    tBuildings* parent = nullptr;
    int buildingType = 0;
    int canBeReached = 0;
    int state = BUILDINGSTATE_REBUILDING;
    int doorOpen = 0;
    tBuildingResourceRef rebuildingResources;
    tBuildingResourceRef productionResources;
    tResourceRef resourceProduced;
    int workToDo = 0;
    float workDone = 0;
    float percentageFinished = 0;
    int maxRepairers = 0;
    int leftRoom = 0;
    int rightRoom = 0;
    int gridX = 0;
    int gridY = 0;
    float dx = 0;
    float dy = 0;
    float doorTimer = 0;
    tBuildingButtonsRef buttons;
    int maxGatherers = 0;
    int GatheringTime = 0;
    std::string rebuildText;
    std::string gatheringText;
    float darkness = 0;
    int score = 0;
    int noise = 0;

    explicit tBuilding(const tBuildingKind* kind = nullptr) : kind(kind) {}
    virtual ~tBuilding() = default;

    void init_general(int gridX, int gridY, tBuildings* parent);
    // The worker buttons go to the place for the building's state (a ruin has them lower than a building).
    void placeButtons();
    // `y` for the buttons' centre, moved down below any platform above the building that they would cover.
    float clearOfPlatformsAbove(float y) const;
    // Takes the values of the kind's row.
    virtual void init_specific();
    virtual void init_final() {}
    virtual void init_seaLevels();
    // Once placed from its script line, before it joins the list: a kind reads what else the script says
    // about it (its number, its other end, its power line). The base starts a "_finished" line built.
    virtual void loadFromScript(const tScript& script, const tScriptCommand& command);
    // The image of the kind in a scenery style.
    virtual std::string imageFor(int sceneryStyle) const;
    virtual void doEvents();
    // The share of doEvents its state asks for: rebuilding, built or producing.
    void doEvents_state();
    // The buttons' share of doEvents; kinds without worker buttons (gates, bridges) leave it empty.
    virtual void doEvents_buttons();
    virtual void tooltipit();
    virtual void draw();
    virtual void draw_buttons();
    virtual void draw_specific();
    virtual void draw_basic();
    // The shut door drawn over the finished building; a producer's is frame 4 of its image.
    virtual void drawShutDoor();
    virtual void doEvents_other() {}
    virtual void doEvents_door();
    virtual void openDoor();
    virtual void playOpenDoorSound();
    virtual void playCloseDoorSound();
    virtual void doEvents_rebuilding() {}
    virtual void doEvents_doProduction() {}
    // Build work from one builder this frame. Only a ruined building takes work, so a late builder
    // never finishes it a second time.
    virtual void rebuilding_add(float work);
    // What follows the last unit of build work: a producer opens to gatherers.
    virtual void rebuilding_otherTasks();
    virtual void playFinishedSound();
    // Every sound a building makes goes through here, on an ordinary effect channel.
    virtual void playSound(const std::string& id);
    virtual void production_start();
    virtual int production_stillProducing();
    // A gatherer's time is up: it goes home with the output and the door opens.
    virtual int production_workerFinished(tWorker* worker);

    // Workers this building adds to the crew limit.
    virtual int workersHoused() const { return 0; }
    // Whether it lights the dark around it now.
    virtual bool givesLight() const { return false; }
    // Whether it stands on its cell like a wall now: the walk grid closes that cell (a shut gate).
    virtual bool blocksItsCell() const { return false; }
    // Whether it is switched on by power (a built receptacle, the gate or bridge it powers); what a
    // power cable shows.
    virtual bool isPowered() const { return false; }
    // An asteroid of a shower came down at (x, y): ASTEROID_PASSES, _STOPPED, _ZAPPED or _WRECKED. A standing
    // building within ASTEROID_HIT_RADIUS stops it unharmed; a ruin lets it pass.
    virtual int asteroidLanded(float x, float y);
    // Where a power cable to this building ends: half its picture's height below its handle.
    virtual void powerCableEnd(float& x, float& y) const;
    float halfImageHeight() const;

    // What a building gives off, for the level's particle systems to show: the sparks of a finished
    // building (two rings over it in the scenery's foreground; the finishing sound is its own), the puff
    // of a producer's work at (x, y) (steam, vapour, bubbles: each producing kind says which) and a bubble
    // rising from (x, y) to the sea's surface behind the buildings. A level without particle systems
    // shows none of them.
    virtual void emitFinishedParticles();
    virtual void emitWorkParticles(float, float) {}
    virtual void emitSeaBubble(float x, float y);

    // The level this building stands in; null before init_general.
    class tLevel* level() const;
    // The image frame draw_basic shows for the build progress.
    int progressFrame() const;

protected:
    // Whether a gatherer works here this frame. With a working sound, the sound plays once each time the
    // building goes from idle to worked, however many gatherers come while it is worked (`noise` holds it).
    bool isWorked(const char* workingSound = nullptr);
    // Adds this frame's milliseconds to `timer`; once it is past `periodMs` it starts again from 0 and the
    // answer is true.
    static bool timerPassed(float& timer, float periodMs);
    // The scenery style of the level it stands in (forest when it stands in none).
    int sceneryStyle() const;
    // The particle systems of the level it stands in; null when it has none.
    tParticles* sceneryBackgroundParticles() const;
    tParticles* sceneryForegroundParticles() const;
    tParticles* buildingParticles() const;
    // Where sea bubbles burst: the scenery's water surface (the top of the screen without scenery).
    float seaSurface() const;
};
