/*
 * Takes a building from ruin to finished and lets workers gather in it or operate it. init_general
 * reads the kind's row, finds the place on screen and puts up the buttons; after that each
 * doEvents pass handles the state, the door, the buttons and the tooltip in turn. Clicks on the
 * buttons send workers, and the work handed to rebuilding_add moves the state on to built or, for
 * a producer, to producing. The stock and the crew belong to the level and are looked up through
 * the owner at each use, so a building without a level finds neither and does without.
 */
#include "level/buildings/tBuilding.h"

#include <algorithm>
#include <cmath>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScript.h"
#include "level/levelStates.h"
#include "level/levelStyles.h"
#include "level/panels/tResources.h"
#include "level/scenery/tScenery.h"
#include "level/scenery/tSceneryUnderwaterBubble.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "level/world/tTiles.h"
#include "platform/graphics.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_seaBubble.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {

// Null when the building, its owner's level or the level's stock is missing, so callers test the
// result. The pointer is borrowed and is not to be kept.
tResources* stockOf(const tBuilding* building) {
    tLevel* lv = building ? building->level() : nullptr;
    return lv ? lv->resources.get() : nullptr;
}

tWorkers* crewOf(const tBuilding* building) {
    tLevel* lv = building ? building->level() : nullptr;
    return lv ? lv->workers.get() : nullptr;
}

bool isOver(float cx, float cy, float radius) {
    return bl::getDist(g.mouseX, g.mouseY, cx, cy) < radius;
}

// The worker buttons' centre stands this far above the top of what they are over.
constexpr float kButtonsOverTop = 15;
// How far under the water line a building must stand to sit in a bubble of its own.
constexpr float kBubblesBelowSurface = 60;
// The build stage that is the finished building, and how much lower than it a ruin must stand for its
// buttons to come down to it.
constexpr int kFinishedFrame = 3;
constexpr int kLowRuin = 20;
// Each pass moves the buttons below one more platform in their way.
constexpr int kPlatformPasses = 4;

// The first row of a frame that holds a solid pixel (faint parts do not count); 0 without a picture.
int solidTopRow(const platform::ImageRef& img, int frame) {
    // Returning 0 for a missing frame makes it look as if the picture filled its full height, so
    // the caller sees no low ruin and leaves the buttons where they are.
    if (!img || frame >= platform::ImageFrames(img)) return 0;
    const platform::Pixmap pixels = platform::ImageFramePixels(img, frame);
    // Rows are read from the top down, so the first solid pixel met is in the highest row.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (platform::alphaOf(pixels.at(x, y)) >= 128) return y;
    return 0;
}

}  // namespace

// --- tBuildingResource ------------------------------------------------------------------------------

tBuildingResourceRef tBuildingResource::init(tBuilding* building) {
    auto list = std::make_shared<tBuildingResource>();
    // A plain pointer back to the building: the building holds the list by shared pointer, and a
    // shared pointer back would keep both alive for good.
    list->parent = building;
    return list;
}

// Entries are kept as given and not merged. Availability is tested entry by entry, so a kind
// should be named once, with its full amount.
void tBuildingResource::addResource(int kind, int amount) {
    resources.push_back(tResource::init(kind, amount));
}

// An entry of zero asks for nothing, and an empty list is available even without a stock. A cost
// that has been paid therefore counts as available from then on.
int tBuildingResource::areResourcesAvailable() const {
    tResources* stock = stockOf(parent);
    for (const auto& entry : resources) {
        if (entry->amount <= 0) continue;
        if (!stock || !stock->isResourceAvailable(entry->resourceType, entry->amount)) return 0;
    }
    return 1;
}

void tBuildingResource::depleteResources() {
    tResources* stock = stockOf(parent);
    // All or nothing: if one entry is short, none is taken. With 10 wood and 5 stone in stock, a
    // balloonage that costs 10 of each takes no wood.
    if (!areResourcesAvailable()) return;
    for (const auto& entry : resources) {
        if (entry->amount <= 0) continue;
        if (stock) {
            stock->depleteResource(entry->resourceType, entry->amount);
            stock->createOutGoingParticles(entry->resourceType, entry->amount, parent->dx, parent->dy);
        }
        // Zero marks the entry as paid, so builders who join later cost nothing. It overwrites the
        // building's own copy of the cost; the row keeps its amount.
        entry->amount = 0;
    }
}

// The load must match in kind and in exact amount, a larger one does not do. As a worker carries
// one load, a list of two different kinds is never met, while an empty list accepts whatever the
// worker carries, but not empty hands.
int tBuildingResource::doesWorkerHaveResources(const tWorker* worker) const {
    if (!worker || !worker->resourceCarried) return 0;
    for (const auto& entry : resources) {
        if (entry->resourceType != worker->resourceCarried->resourceType) return 0;
        if (entry->amount != worker->resourceCarried->amount) return 0;
    }
    return 1;
}

// Unlike depleteResources it leaves the entries as they are, since the input is needed again for
// each gatherer: every worker sent to a bakery takes 1 flour. The input lists in the table have
// one entry at most, which fits the single load a worker can hold.
int tBuildingResource::giveWorkerResource(tWorker* worker) {
    if (!worker) return 0;
    if (!areResourcesAvailable()) return 0;
    tResources* stock = stockOf(parent);
    for (const auto& entry : resources) {
        worker->resourceCarried = tResource::init(entry->resourceType, entry->amount);
        if (stock) stock->depleteResource(entry->resourceType, entry->amount);
    }
    return 1;
}

// Looks for a worker on the way home whose load is just what is needed here. One coming from a
// windmill with 1 flour fits a bakery; one from a sawmill with 2 wood fits a toolshed, but not a
// crystal cutter, which asks for 15.
int tBuildingResource::areWorkersCarryingResources() const {
    tWorkers* crew = crewOf(parent);
    if (!crew) return 0;
    for (const auto& worker : crew->workers) {
        // Only a worker still on foot can be turned round; one riding a zip wire cannot take the job.
        if (!worker || worker->jobToDo != WORKERSTATE_HOME || !worker->isWalking()) continue;
        const auto& load = worker->resourceCarried;
        if (!load) continue;
        for (const auto& entry : resources)
            if (entry->resourceType == load->resourceType && entry->amount == load->amount) return 1;
    }
    return 0;
}

// Goes by kind alone, so an entry already paid down to zero still exists.
int tBuildingResource::resourceExists(int kind) const {
    for (const auto& entry : resources)
        if (entry->resourceType == kind) return 1;
    return 0;
}

// --- tBuildingButtons -------------------------------------------------------------------------------

tBuildingButtonsRef tBuildingButtons::init(tBuilding* building, float x, float y) {
    auto buttons = std::make_shared<tBuildingButtons>();
    buttons->parent = building;
    buttons->dx = x;
    buttons->dy = y < kTopmostY ? kTopmostY : y;
    // Both heights start out equal. init_general may then lower either, and placeFor chooses
    // between them by state.
    buttons->ruinY = buttons->standingY = buttons->dy;
    buttons->visible = building && building->kind && building->kind->noButtons ? 0 : 1;
    return buttons;
}

void tBuildingButtons::placeFor(int buildingState) {
    dy = buildingState == BUILDINGSTATE_REBUILDING ? ruinY : standingY;
}

// All three heights move together; shifting dy alone would be undone by the next placeFor.
void tBuildingButtons::shiftBy(float by) {
    ruinY += by;
    standingY += by;
    dy += by;
}

// A built one-shot has nothing to offer, so its buttons vanish. While the application is not
// running the buttons are still drawn but take no clicks.
bool tBuildingButtons::active(bool forDrawing) const {
    if (!parent || parent->state == BUILDINGSTATE_BUILT || visible != 1 || parent->canBeReached == 0) return false;
    tLevel* lv = parent->level();
    if (!lv || lv->levelState != LEVELSTATE_PLAYING) return false;
    return forDrawing || g.appState == APP_RUNNING;
}

// Whether a worker really set off is read from the crew's count before and after the call. The
// caller relies on it to charge the cost only for a worker who is coming.
int tBuildingButtons::sendWorker(int job) {
    tWorkers* crew = crewOf(parent);
    if (!crew) return 0;
    const int before = crew->workersAssignedToBuilding(parent);
    crew->sendWorkerToBuilding(parent, job);
    return crew->workersAssignedToBuilding(parent) > before ? 1 : 0;
}

void tBuildingButtons::doEvents() {
    if (!active(false)) return;
    tWorkers* crew = crewOf(parent);
    // Counted once per pass and kept, because draw uses the same number to choose which buttons to
    // show.
    workersAssigned = crew ? crew->workersAssignedToBuilding(parent) : 0;
    if (workersAssigned > 0) {
        doRemoveButtons();
        doAddButton();
    } else {
        doMainButton();
    }
}

void tBuildingButtons::doMainButton() {
    tWorkers* crew = crewOf(parent);
    tResources* stock = stockOf(parent);
    const bool over = isOver(dx, dy, kMainRadius);
    if (parent->state == BUILDINGSTATE_REBUILDING) {
        // The hovered building is reported to the stock before anything is ruled out, so it is
        // selected even when the cost cannot be met.
        if (over && stock) stock->selectedBuildingR = parent;
        if (!crew || !parent->rebuildingResources->areResourcesAvailable() || !crew->isWorkerAvailable()) return;
        if (over && g.mouseHit) {
            g.mouseHit = 0;
            // The cost is paid only when a worker really set off for the building.
            if (sendWorker(WORKERSTATE_BUILDING)) parent->rebuildingResources->depleteResources();
        }
        return;
    }
    if (parent->state != BUILDINGSTATE_PRODUCING) return;
    if (over && stock) stock->selectedBuildingG = parent;
    // The click first: whether a worker could gather here asks the whole crew.
    if (!g.mouseHit || !canWorkerGatherHere()) return;
    bool hit;
    // With both pictures loaded the click must touch the button's picture; the circle around the
    // centre is only the fallback.
    if (g.imgGatherButton && g.imgPointer)
        hit = platform::ImagesCollide(g.imgGatherButton, int(dx), int(dy), 0, g.imgPointer, int(g.mouseX),
                                      int(g.mouseY), 0) != 0;
    else
        hit = over;
    // A click that misses is left standing for whatever else may want it.
    if (hit) {
        sendWorker(WORKERSTATE_GATHERING);
        g.mouseHit = 0;
    }
}

void tBuildingButtons::doAddButton() {
    tWorkers* crew = crewOf(parent);
    tResources* stock = stockOf(parent);
    const bool over = isOver(dx, dy, kAddRadius);
    if (over && stock)
        stock->setupTempDialog(g.mouseX, g.mouseY, parent->parent ? parent->parent->addWorkerText : "");
    // The builders' limit is tested in both states, so while producing the smaller of the two
    // limits holds: a sawmill allows 10 builders and 5 gatherers, and the sixth gatherer is
    // refused.
    if (!crew || workersAssigned >= parent->maxRepairers) return;
    if (parent->state == BUILDINGSTATE_REBUILDING) {
        if (!crew->isWorkerAvailable()) return;
        if (over && g.mouseHit) {
            // Nothing is charged here: the cost was paid when the first builder set off from the
            // main button.
            sendWorker(WORKERSTATE_BUILDING);
            g.mouseHit = 0;
        }
    } else if (parent->state == BUILDINGSTATE_PRODUCING) {
        if (!over || !g.mouseHit) return;
        if (workersAssigned >= parent->maxGatherers || !canWorkerGatherHere()) return;
        sendWorker(WORKERSTATE_GATHERING);
        g.mouseHit = 0;
    }
}

void tBuildingButtons::doRemoveButtons() {
    tWorkers* crew = crewOf(parent);
    tResources* stock = stockOf(parent);
    const bool over = isOver(dx + sbx, dy + sby, kRemoveRadius) || isOver(dx - sbx, dy + sby, kRemoveRadius);
    if (!over) return;
    if (stock) stock->setupTempDialog(g.mouseX, g.mouseY, parent->parent ? parent->parent->removeWorkerText : "");
    // The click is left standing: where the circles overlap, the add button takes it as well.
    if (g.mouseHit && crew) crew->sendHomeFromBuilding(parent, 1);
}

// A worker on the way home with the right load comes first, as he needs neither stock nor a free
// colleague. Otherwise someone must be free and, where the kind has an input, the stock must cover
// it.
int tBuildingButtons::canWorkerGatherHere() const {
    if (!parent) return 0;
    tWorkers* crew = crewOf(parent);
    const auto& input = parent->productionResources;
    if (input->areWorkersCarryingResources()) return 1;
    const bool workerFree = crew && crew->isWorkerAvailable();
    if (!input->resources.empty()) return input->areResourcesAvailable() && workerFree ? 1 : 0;
    return workerFree ? 1 : 0;
}

void tBuildingButtons::draw() {
    if (!active(true) || !platform::DrawingHasEffect()) return;
    tWorkers* crew = crewOf(parent);
    const bool ruined = parent->state == BUILDINGSTATE_REBUILDING;
    const bool workerFree = crew && crew->isWorkerAvailable();
    platform::SetAlpha(1);
    if (workersAssigned > 0) {
        platform::DrawImage(g.imgSubButton, dx + sbx, dy + sby, 0);
        platform::DrawImage(g.imgSubButton, dx - sbx, dy + sby, 0);
        bool dim;
        if (ruined)
            dim = !workerFree || workersAssigned >= parent->maxRepairers;
        else
            dim = !canWorkerGatherHere() || workersAssigned >= parent->maxGatherers;
        platform::SetAlpha(dim ? 0.5f : 1.0f);
        platform::DrawImage(g.imgAddButton, dx, dy, 0);
        platform::SetAlpha(1);
        bl::drawWorkerAllocation(dx - 22, dy - 27, workersAssigned,
                                 ruined ? parent->maxRepairers : parent->maxGatherers);
    } else if (ruined) {
        const bool dim = !parent->rebuildingResources->areResourcesAvailable() || !workerFree;
        platform::SetAlpha(dim ? 0.5f : 1.0f);
        platform::DrawImage(g.imgConstructButton, dx, dy, 0);
        platform::SetAlpha(1);
    } else {
        platform::SetAlpha(canWorkerGatherHere() ? 1.0f : 0.5f);
        platform::DrawImage(g.imgGatherButton, dx, dy, 0);
        if (parent->resourceProduced) {
            // A product's icon is normally the frame one below its resource number. The range from
            // diving suits to space suits is set apart and starts at frame 17, so
            // RESOURCE_DIVINGSUITS itself shows frame 17.
            int kind = parent->resourceProduced->resourceType;
            int frame = kind - 1;
            if (kind >= RESOURCE_DIVINGSUITS && kind <= RESOURCE_SPACESUITS)
                frame = 17 + (kind - RESOURCE_DIVINGSUITS);
            if (tLevel* lv = parent->level()) platform::DrawImage(lv->images.resourceParts, dx, dy, frame);
        } else if (parent->kind && parent->kind->buttonAction != BUTTONACTION_NONE) {
            // A switch gives no goods: its button pictures what the worker sent there does, in the
            // product's place, so that it reads as the switch's control and not as an empty disc.
            if (tLevel* lv = parent->level())
                platform::DrawImage(lv->images.buttonActions, dx, dy, parent->kind->buttonAction);
        }
        platform::DrawImage(g.imgGatherButtonTop, dx, dy, 0);
        platform::SetAlpha(1);
    }
    // Alpha, scale and rotation stay set for whatever is drawn next, so they are put back before
    // the bar is drawn.
    platform::SetAlpha(1);
    platform::SetScale(1, 1);
    platform::SetRotation(0);
    // The bar takes a percentage: 75 of a sawmill's 300 units of work give 25. The test for
    // workToDo also keeps the division from zero.
    if (ruined && parent->workDone > 0 && parent->workToDo > 0)
        bl::drawProgressBar(dx, dy + 23, 100 * parent->workDone / float(parent->workToDo));
}

// --- tBuilding --------------------------------------------------------------------------------------

tLevel* tBuilding::level() const {
    return parent ? parent->level : nullptr;
}

// The order matters: the resource lists must exist before init_specific fills them, the picture
// must be known before the height is worked out, and the row's start state must be set before the
// buttons are placed. The ruin state set at first holds only for a building without a kind.
void tBuilding::init_general(int x, int y, tBuildings* owner) {
    gridX = x;
    gridY = y;
    rebuildingResources = tBuildingResource::init(this);
    productionResources = tBuildingResource::init(this);
    state = BUILDINGSTATE_REBUILDING;
    parent = owner;
    percentageFinished = 0;
    workDone = 0;
    leftRoom = 1;
    rightRoom = 1;
    init_specific();
    if (tLevel* lv = level()) lv->getDrawPos(gridX, gridY, dx, dy);
    const int halfHeight = img ? platform::ImageHeight(img) / 2 : 0;
    // Lifts the centre so that the picture's lower edge lies half a tile below the grid's drawing
    // position. A picture 120 high moves up by 60 and back down by half a tile.
    dy = dy - float(halfHeight) + float(TILE_SIZE / 2);
    buttons = tBuildingButtons::init(this, dx, dy - float(halfHeight) - kButtonsOverTop);
    if (kind && kind->startState == BUILDINGSTATE_REBUILDING && kind->role != BUILDINGROLE_SWITCH) {
        // A ruin is what is left of its building: its buttons stand over that, not over the air where the
        // roof will be.
        const int ruinTop = solidTopRow(img, 0);
        // With a picture 120 high, a finished top at row 10 and a ruin top at row 70, the ruin is
        // 60 rows lower. Its buttons then go to dy - 60 + 70 - 15 = dy - 5 instead of dy - 75.
        // Taking the larger value means they are never raised.
        if (ruinTop - solidTopRow(img, kFinishedFrame) >= kLowRuin)
            buttons->ruinY = std::max(buttons->ruinY, dy - float(halfHeight) + float(ruinTop) - kButtonsOverTop);
    }
    buttons->ruinY = clearOfPlatformsAbove(buttons->ruinY);
    buttons->standingY = clearOfPlatformsAbove(buttons->standingY);
    placeButtons();
    init_final();
    init_seaLevels();
}

void tBuilding::placeButtons() {
    if (buttons) buttons->placeFor(state);
}

// Moves a button height down until the group of buttons overlaps no platform above the building,
// and returns the new height. Screen y grows downwards.
float tBuilding::clearOfPlatformsAbove(float y) const {
    tLevel* lv = level();
    if (!lv || !lv->tiles) return y;
    const float floor = dy + float(img ? platform::ImageHeight(img) / 2 : 0);
    // How far the buttons, their worker count and their progress bar reach from the main button's centre.
    constexpr float kReachX = 45, kReachUp = 27, kReachDown = 27;
    const float asked = y;
    for (int pass = 0; pass < kPlatformPasses; ++pass) {
        bool moved = false;
        for (const tTileRef& tile : lv->tiles->tiles) {
            if (!tile->img || tile->tileType == TILE_LADDER) continue;
            // A platform is drawn in the upper half of its cell; only those above the building's floor count.
            const float top = tile->dy - float(TILE_SIZE / 2), bottom = tile->dy;
            if (bottom > floor - float(TILE_SIZE)) continue;
            if (std::fabs(tile->dx - dx) >= float(TILE_SIZE / 2) + kReachX) continue;
            // Touching edges do not count as an overlap.
            if (y + kReachDown <= top || y - kReachUp >= bottom) continue;
            // One pixel more than the reach ends the overlap. For a platform whose lower edge is
            // at 200, buttons at 210 reach up to 183 and are moved to 228, where they reach up to
            // 201.
            y = bottom + kReachUp + 1;
            moved = true;
        }
        // A move may push the buttons into a platform already looked at, so the tiles are gone
        // through again until nothing moves or the passes run out.
        if (!moved) break;
    }
    // Moved down at most to the building's own floor.
    return std::min(y, std::max(asked, floor - kReachDown));
}

// Copies the row into the building. The lists are added to and not cleared, so it is meant to run
// once per init_general.
void tBuilding::init_specific() {
    if (!kind) return;
    img = tImages::getImage(imageFor(sceneryStyle()));
    buildingType = kind->buildingType;
    workToDo = kind->workToDo;
    maxRepairers = kind->maxRepairers;
    for (const auto& entry : kind->cost) rebuildingResources->addResource(entry.kind, entry.amount);
    for (const auto& entry : kind->input) productionResources->addResource(entry.kind, entry.amount);
    // Resource kind 0 means no product; resourceProduced then stays unset, and the gather button
    // falls back to the row's button action.
    if (kind->output.kind) resourceProduced = tResource::init(kind->output.kind, kind->output.amount);
    leftRoom = kind->leftRoom;
    rightRoom = kind->rightRoom;
    score = kind->score;
    maxGatherers = kind->maxGatherers;
    GatheringTime = kind->GatheringTime;
    // The first character is read without a null test, so the rows must give an empty text and
    // never a null one.
    if (*kind->rebuildText) rebuildText = tss::gettxt(kind->rebuildText);
    if (*kind->gatheringText) gatheringText = tss::gettxt(kind->gatheringText);
    state = kind->startState;
}

std::string tBuilding::imageFor(int) const {
    return kind ? kind->image : "";
}

void tBuilding::init_seaLevels() {
    // Under water every building whose row does not say otherwise gives off bubbles; they belong to the
    // scenery's foreground, which a level without scenery does not have. Near the surface there are none.
    if (kind && kind->noBubbles == 1) return;
    tLevel* lv = level();
    if (!lv || !lv->scenery || lv->levelSceneryStyle != STYLE_SEA) return;
    // With the surface at 100, a building centred at 160 gets no bubble and one at 161 does.
    if (dy <= lv->scenery->surfaceLevel + kBubblesBelowSurface) return;
    lv->scenery->addForeground(makeSceneryObject<tSceneryUnderwaterBubble>(dx, dy));
}

void tBuilding::loadFromScript(const tScript&, const tScriptCommand& command) {
    if (kind && kind->canStartFinished && command.is(finishedKey(*kind))) state = BUILDINGSTATE_BUILT;
}

// The buttons are placed first because the state may have changed since the last pass, for
// instance when loadFromScript set the building to built. They take clicks after the state has
// been handled, so a click is judged by the newest state.
void tBuilding::doEvents() {
    placeButtons();
    doEvents_state();
    doEvents_door();
    doEvents_buttons();
    tooltipit();
}

void tBuilding::doEvents_state() {
    switch (state) {
        case BUILDINGSTATE_REBUILDING:
            doEvents_rebuilding();
            break;
        case BUILDINGSTATE_BUILT:
            doEvents_other();
            break;
        case BUILDINGSTATE_PRODUCING:
            doEvents_doProduction();
            break;
        default:
            break;
    }
}

void tBuilding::doEvents_buttons() {
    if (buttons && !(kind && kind->noButtons)) buttons->doEvents();
}

// Serves only buildings that cannot be reached, whose buttons are inactive: the hover text over
// the picture gives the reason and the build text.
void tBuilding::tooltipit() {
    if (canBeReached == 1 || !img) return;
    const float halfW = float(platform::ImageWidth(img)) / 2;
    const float halfH = float(platform::ImageHeight(img)) / 2;
    if (g.mouseX <= dx - halfW || g.mouseX >= dx + halfW || g.mouseY <= dy - halfH || g.mouseY >= dy + halfH)
        return;
    tResources* stock = stockOf(this);
    if (!stock) return;
    const std::string unreachable = parent ? parent->unreachableText : "";
    stock->setupTempDialog(g.mouseX, g.mouseY, unreachable + " " + rebuildText);
}

void tBuilding::draw() {
    if (darkness > 0) {
        // Darkness runs from 0 to 1 and scales all three colours alike: 0.5 gives 127. The colour
        // is set back to white afterwards, or later drawing would be tinted too.
        const int c = int(255 - 255 * darkness);
        platform::SetColor(c, c, c);
    }
    draw_specific();
    platform::SetColor(255, 255, 255);
}

void tBuilding::draw_buttons() {
    if (buttons && !(kind && kind->noButtons)) buttons->draw();
}

// A switch has no build stages and shows frame 0. Other kinds show their stage, with the shut door
// laid over it once they are finished and the door is closed.
void tBuilding::draw_specific() {
    if (!img || !kind) return;
    if (kind->role == BUILDINGROLE_SWITCH) {
        platform::DrawImage(img, dx, dy, 0);
        return;
    }
    draw_basic();
    const bool finished =
        kind->role == BUILDINGROLE_PRODUCER ? state == BUILDINGSTATE_PRODUCING : state == BUILDINGSTATE_BUILT;
    if (finished && !doorOpen) drawShutDoor();
}

void tBuilding::drawShutDoor() {
    // A producer's picture must therefore hold a fifth frame, the door, after the four build
    // stages.
    if (kind && kind->role == BUILDINGROLE_PRODUCER) platform::DrawImage(img, dx, dy, 4);
}

// Frames 0 to 2 are the stages under way and 3 is the finished building. Of a sawmill's 300 units,
// 150 give 50 percent and frame 1, while 299 still give frame 2.
int tBuilding::progressFrame() const {
    if (percentageFinished < 33) return 0;
    if (percentageFinished < 66) return 1;
    if (percentageFinished < 100) return 2;
    return 3;
}

void tBuilding::draw_basic() {
    platform::DrawImage(img, dx, dy, progressFrame());
}

void tBuilding::doEvents_door() {
    if (!doorOpen) return;
    doorTimer += 1000 * g.gameDelta;
    if (doorTimer > BUILDING_DOOR_OPEN_MS) {
        doorOpen = 0;
        doorTimer = 0;
        playCloseDoorSound();
    }
}

// Opening a door that is already open restarts its time without a second sound, so a stream of
// workers keeps it open.
void tBuilding::openDoor() {
    if (!doorOpen) playOpenDoorSound();
    doorOpen = 1;
    doorTimer = 0;
}

void tBuilding::playOpenDoorSound() {
    tLevel* lv = level();
    if (lv && lv->doorsAreQuiet()) return;
    playSound("doorOpen");
}

void tBuilding::playCloseDoorSound() {
    tLevel* lv = level();
    if (lv && lv->doorsAreQuiet()) return;
    playSound("doorClose");
}

// Work that arrives after the building is finished is ignored. A kind without work to do is
// complete at the first call, and the test on workToDo avoids dividing by zero.
void tBuilding::rebuilding_add(float work) {
    if (state != BUILDINGSTATE_REBUILDING) return;
    if (workDone == 0) playSound("building");
    workDone += work;
    percentageFinished = workToDo > 0 ? workDone / float(workToDo) * 100 : 100;
    if (workDone < float(workToDo)) return;
    // The state changes before the builders are sent home, so nothing they do on the way adds work again.
    state = BUILDINGSTATE_BUILT;
    if (tWorkers* crew = crewOf(this)) crew->sendHomeFromBuilding(this, 0);
    // Runs while the state is built, since it is the step that moves a producer on to producing.
    // The buttons are placed after it, so they rise from the ruin's height at once.
    rebuilding_otherTasks();
    placeButtons();
}

void tBuilding::rebuilding_otherTasks() {
    if (kind && kind->role == BUILDINGROLE_PRODUCER) state = BUILDINGSTATE_PRODUCING;
    emitFinishedParticles();
    playFinishedSound();
}

void tBuilding::playFinishedSound() {
    playSound("buildingComplete");
}

void tBuilding::playSound(const std::string& id) {
    soundLib::playASound(id, 0);
}

int tBuilding::production_workerFinished(tWorker* worker) {
    if (!worker) return 0;
    worker->goHome();
    // Each worker gets a load of his own, such as 1 flour from a windmill. Switches and one-shots
    // send him home with nothing new.
    if (kind && kind->role == BUILDINGROLE_PRODUCER && resourceProduced)
        worker->resourceCarried = tResource::init(resourceProduced->resourceType, resourceProduced->amount);
    openDoor();
    return 0;
}

void tBuilding::production_start() {
    doorOpen = 1;
}

int tBuilding::production_stillProducing() {
    tWorkers* crew = crewOf(this);
    return crew && crew->workersGatheringIn(this) > 0 ? 1 : 0;
}

// The noise flag lets the sound play once for each stretch of work; it is cleared when nobody is
// left inside. A null sound means silent work.
bool tBuilding::isWorked(const char* workingSound) {
    if (production_stillProducing() <= 0) {
        noise = 0;
        return false;
    }
    if (workingSound && !noise) {
        playSound(workingSound);
        noise = 1;
    }
    return true;
}

bool tBuilding::timerPassed(float& timer, float periodMs) {
    timer += 1000 * g.gameDelta;
    if (timer <= periodMs) return false;
    // Time beyond the period is not carried over, so a long frame fires once: with a period of
    // 1000, a timer at 2300 starts again from 0.
    timer = 0;
    return true;
}

int tBuilding::sceneryStyle() const {
    tLevel* lv = level();
    return lv ? lv->levelSceneryStyle : 0;
}

tParticles* tBuilding::sceneryBackgroundParticles() const {
    tLevel* lv = level();
    return lv && lv->scenery ? lv->scenery->backgroundParticles.get() : nullptr;
}

tParticles* tBuilding::sceneryForegroundParticles() const {
    tLevel* lv = level();
    return lv && lv->scenery ? lv->scenery->foregroundParticles.get() : nullptr;
}

tParticles* tBuilding::buildingParticles() const {
    return parent ? parent->buildingParticles.get() : nullptr;
}

// Without a level or scenery the surface is taken to be at 0.
float tBuilding::seaSurface() const {
    tLevel* lv = level();
    return lv && lv->scenery ? lv->scenery->surfaceLevel : 0;
}

void tBuilding::emitFinishedParticles() {
    if (tParticles* sparks = sceneryForegroundParticles()) sparks->createFinishedBuildingRings(dx, dy);
}

void tBuilding::emitSeaBubble(float x, float y) {
    if (tParticles* behind = sceneryBackgroundParticles())
        behind->add(tParticle_seaBubble::init2(x, y, seaSurface()));
}

void tBuilding::powerCableEnd(float& x, float& y) const {
    x = dx;
    y = dy + halfImageHeight();
}

// Keeps the half pixel of an odd height, 60.5 for 121, where init_general rounds down to whole
// pixels.
float tBuilding::halfImageHeight() const {
    return img ? float(platform::ImageHeight(img)) / 2 : 0;
}

// A ruin lets an asteroid through. Otherwise the landing point must lie closer to the building's
// centre than the hit radius; a distance equal to it still passes.
int tBuilding::asteroidLanded(float x, float y) {
    if (state == BUILDINGSTATE_REBUILDING) return ASTEROID_PASSES;
    return bl::getDist(x, y, dx, dy) < ASTEROID_HIT_RADIUS ? ASTEROID_STOPPED : ASTEROID_PASSES;
}
