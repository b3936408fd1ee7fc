/*
 * Runs an obstacle from its placing to its clearing. init copies the values of its kind's row and
 * works out where picture and buttons go; doClearing adds up work until the row's amount is
 * reached and then marks the obstacle cleared. Each frame doEvents turns the work done into a
 * percentage and that into a frame, which draw shows while the obstacle still stands.
 */
#include "level/obstacles/tObstacle.h"

#include "level/obstacles/tObstacleButtons.h"
#include "level/obstacles/tObstacleResource.h"
#include "level/obstacles/tObstacles.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workerButtons.h"
#include "level/workers/tWorkers.h"
#include "level/world/tTiles.h"
#include "shell/globals.h"
#include "shell/particles/tParticles.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"
#include "shell/tss.h"

tLevel* tObstacle::level() const {
    // Null without a parent, so callers test the level before they use it.
    return parent ? parent->level : nullptr;
}

tObstacleRef tObstacle::init(tObstacles* parent, const tObstacleKind& kind, int gridx, int gridy) {
    auto obstacle = std::make_shared<tObstacle>();
    obstacle->gridx = gridx;
    obstacle->gridy = gridy;
    obstacle->parent = parent;
    obstacle->kind = &kind;
    // Made before init_specific, which adds the tool cost to it.
    obstacle->clearingResources = tObstacleResource::init(obstacle.get());
    obstacle->init_specific();
    if (tLevel* lv = obstacle->level()) lv->getDrawPos(gridx, gridy, obstacle->dx, obstacle->dy);
    // With a picture 80 high, a TILE_SIZE of 40 and a cell drawn at y 300, the obstacle goes to
    // 300 - 40 + 20 = 280 and its buttons to 280 - 40 - 30 = 210.
    const int halfHeight = platform::ImageHeight(obstacle->img) / 2;
    // It stands on the platform below its cell.
    obstacle->dy = obstacle->dy - float(halfHeight) + float(TILE_SIZE / 2);
    obstacle->obstacleButtons =
        tObstacleButtons::init(obstacle.get(), obstacle->dx, obstacle->dy - float(halfHeight) - 30);
    return obstacle;
}

void tObstacle::init_specific() {
    if (!kind) return;
    obstacleType = kind->obstacleType;
    img = tImages::getImage(kind->image);
    workToDo = kind->workToDo;
    resourceGiven = tResource::init(kind->yieldKind, kind->yieldAmount);
    // Cost kind 0 means clearing is free, so nothing is added.
    if (kind->costKind) clearingResources->addResource(kind->costKind, kind->costAmount);
    clearingText = tss::gettxt(kind->clearingText);
    maxClearers = kind->maxClearers;
    soundToPlay = kind->soundToPlay;
}

void tObstacle::doEvents() {
    if (state == OBSTACLE_PRESENT) {
        // A kind without work counts as complete, which also avoids dividing by zero.
        percentageComplete = workToDo > 0 ? 100 * workDone / float(workToDo) : 100;
        obstacleButtons->doEvents();
    }
    doEvents_selectFrame();
    tooltipit();
}

void tObstacle::doEvents_selectFrame() {
    // For 60 work, 15 done is 25 percent and frame 0, 30 done is 50 and frame 1, 45 done is 75 and
    // frame 2.
    if (percentageComplete <= 33)
        ani_frame = 0;
    else if (percentageComplete <= 66)
        ani_frame = 1;
    else
        ani_frame = 2;
}

void tObstacle::tooltipit() {
    // Only while it stands: a cleared obstacle is not drawn, so nothing is there to hover.
    if (canBeReached == 1 || state != OBSTACLE_PRESENT) return;
    tLevel* lv = level();
    if (lv && parent)
        workerButtons::tooltipOverImage(lv->resources.get(), img, dx, dy,
                                        parent->unreachableText + " " + clearingText);
}

void tObstacle::doClearing(float work) {
    // A clearer still at it after the last stroke adds nothing: the obstacle is cleared once.
    if (state != OBSTACLE_PRESENT) return;
    // Tested before the work is added, since only the first stroke finds workDone at 0.
    if (workDone == 0 && !soundToPlay.empty()) soundLib::playASound(soundToPlay, 0);
    workDone += work;
    if (workDone < float(workToDo)) return;
    // Work beyond the need is cut off: 57 and a stroke of 5 end at 60, not 62.
    workDone = float(workToDo);
    // Set here because doEvents works out the percentage only while the obstacle is present.
    percentageComplete = 100;
    // Changed before the workers are sent home, so any further stroke returns at the top and the
    // particles appear once.
    state = OBSTACLE_CLEARED;
    tLevel* lv = level();
    if (lv && lv->workers) lv->workers->sendHomeFromObstacle(this, 0);
    if (lv && lv->scenery) lv->scenery->foregroundParticles->createFinishedBuildingParticles(dx, dy);
}

void tObstacle::draw() {
    if (state != OBSTACLE_PRESENT) return;
    if (darkness > 0) {
        // Darkness 0.5 gives grey 127, and 1 gives black.
        const int grey = int(255 - 255 * darkness);
        platform::SetColor(grey, grey, grey);
    }
    if (img) platform::DrawImage(img, dx, dy, ani_frame);
    // Back to full white, or the buttons and whatever is drawn later would be darkened too.
    platform::SetColor(255, 255, 255);
    obstacleButtons->draw();
}
