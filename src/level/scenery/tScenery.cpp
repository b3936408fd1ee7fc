/*
 * Holds the level's background and foreground objects with a particle system for each, and steps
 * and draws them. Setting up reads the style from the level's script first, then lets that style's
 * row fill the lists. Each step runs both lists, then the particles, then the check that lights up
 * the cave level. Drawing is split in two, so that the caller can put the level's own things
 * between background and foreground.
 */
#include "level/scenery/tScenery.h"

#include <algorithm>

#include "level/achievements/tAchievements.h"
#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectables.h"
#include "level/obstacles/obstacleKinds.h"
#include "level/obstacles/tObstacles.h"
#include "level/scenery/sceneryStyles.h"
#include "level/scenery/tSceneryFlash.h"
#include "level/tLevel.h"
#include "level/world/tTiles.h"
#include "platform/backdrop.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tss.h"

namespace {
constexpr int kLightUpLevel = 48;

// Every object's step; one that asks to go leaves its list at once and is not drawn.
void runList(std::vector<tSceneryObjectRef>& list) {
    // The index moves on only when the object stays: after an erase the next one has slid into the
    // same place. The size is read anew each time round, so objects added during a step are run in
    // the same pass.
    for (size_t i = 0; i < list.size();) {
        tSceneryObjectRef object = list[i];  // held: the step may add to the list
        object->doEvents();
        if (object->remove == 1) {
            // Looked up again instead of erased by index, since the step may have changed the
            // list.
            auto at = std::find(list.begin(), list.end(), object);
            if (at != list.end()) list.erase(at);
            continue;
        }
        ++i;
    }
}

void drawList(const std::vector<tSceneryObjectRef>& list) {
    for (const tSceneryObjectRef& object : list) object->draw(0);
}

template <class Parts>
void lightUp(const Parts& parts) {
    for (const auto& part : parts) part->darkness = 0;
}
}  // namespace

tSceneryRef tScenery::init(tLevel* level) {
    auto scenery = std::make_shared<tScenery>();
    scenery->level = level;
    // Made before anything depends on the level, as stepping and drawing use both systems without
    // a null test.
    scenery->backgroundParticles = tParticles::init();
    scenery->foregroundParticles = tParticles::init();
    // Has to run before init_basedOnLevel, which picks the backdrop by the style read here.
    scenery->getLevelData();
    scenery->init_basedOnLevel();
    return scenery;
}

void tScenery::getLevelData() {
    if (level) readStyleAndMusic(level->script, level->levelSceneryStyle, level->musicName);
}

void tScenery::init_basedOnLevel() {
    background.clear();
    foreground.clear();
    // Cleared with the lists, as its pairs refer to objects of the old background.
    drawnBehind.clear();
    if (!level) return;
    const tSceneryStyle* style = sceneryStyle(level->levelSceneryStyle);
    if (!style) return;
    for (const char* ambient : style->ambients) soundLib::playASound(ambient, 0);
    style->build(*this, level->levelNumber);
}

tSceneryObjectRef tScenery::addPicture(const std::string& imageKey, float x, float y) {
    tSceneryObjectRef picture = tSceneryObject::init(imageKey, x, y, 1, 1, 0, 0);
    background.push_back(picture);
    return picture;
}

void tScenery::addBackground(tSceneryObjectRef object) {
    background.push_back(std::move(object));
}

void tScenery::addBackgroundBehind(tSceneryObjectRef object, const tSceneryObjectRef& inFrontOf) {
    // The pair takes its copy first, because the next line moves the object away. The list entry
    // gives the object its steps; the pair only changes when it is drawn.
    drawnBehind.push_back({object, inFrontOf});
    background.push_back(std::move(object));
}

void tScenery::addForeground(tSceneryObjectRef object) {
    foreground.push_back(std::move(object));
}

void tScenery::doEvents() {
    runList(background);
    runList(foreground);
    backgroundParticles->doEvents();
    foregroundParticles->doEvents();
    // Runs after the lists, so a flash added here is drawn once before its first step.
    specialLevel48();
    noDivingSuitsTimer += 1000 * g.gameDelta;
}

void tScenery::draw_background() {
    // The backdrop's layers and what moves between them: the layers that stand still are put together once.
    platform::BeginBackdrop();
    // True while the object in front still exists. Once that is gone, the one behind is drawn at
    // its own place in the list again.
    auto behindSomething = [&](const tSceneryObjectRef& object) {
        return std::any_of(drawnBehind.begin(), drawnBehind.end(), [&](const DrawnBehind& behind) {
            return behind.object.lock() == object && !behind.inFrontOf.expired();
        });
    };
    for (const tSceneryObjectRef& object : background) {
        if (behindSomething(object)) continue;
        // Whatever belongs behind this object is drawn just before it, wherever it stands in the
        // list: with the list A, B, C and C behind B, the order is A, C, B.
        for (const DrawnBehind& behind : drawnBehind)
            if (behind.inFrontOf.lock() == object)
                if (tSceneryObjectRef back = behind.object.lock()) back->draw(0);
        object->draw(0);
    }
    platform::EndBackdrop();
    backgroundParticles->draw();
}

void tScenery::draw_foreground() {
    drawList(foreground);
    foregroundParticles->draw();
}

void tScenery::specialLevel48() {
    // The flag makes the change happen once; until then the piles are looked through at each step.
    if (level48Flag == 1 || !level || level->levelNumber != kLightUpLevel) return;
    if (level->obstacles) {
        // One rock pile still present is enough to keep the cave dark. Obstacles of other types
        // don't count.
        for (const auto& obstacle : level->obstacles->obstacles)
            if (obstacle->state == OBSTACLE_PRESENT && obstacle->obstacleType == OBSTACLE_ROCKPILE) return;
    }
    // Only the cave picture turns to the lit one: pipes and cables in the same list keep their own.
    if (tSceneryObjectRef cave = backdrop.lock()) cave->useImage(kLitCaveKey);
    addForeground(tSceneryFlash::init());
    // Each list is tested on its own, so a level lacking one still gets the others lit.
    if (level->obstacles) lightUp(level->obstacles->obstacles);
    if (level->tiles) lightUp(level->tiles->tiles);
    if (level->buildings) lightUp(level->buildings->buildings);
    if (level->collectables) lightUp(level->collectables->collectables);
    level48Flag = 1;
}

void tScenery::countAsteroidDestroyed() {
    ++asteroidsDestroyed;
    tAchievements::asteroidDestroyed();
}

void tScenery::displayNoDivingSuits() {
    // The timer runs on in doEvents and is reset only when the text is shown, so repeated calls
    // within the interval are dropped and don't put off the next message.
    if (noDivingSuitsTimer <= kNoDivingSuitsEvery) return;
    foregroundParticles->addTextParticle(tss::gettxt("[res_NotEnoughDivingSuis]"), g.mouseX, g.mouseY);
    noDivingSuitsTimer = 0;
}
