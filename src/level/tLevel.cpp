/*
 * Builds a level from its script, steps its parts once per frame and paints them in layers. The
 * script is read first, and without it init ends before any part exists; otherwise the scenery,
 * the world and the panels follow. Each frame the menu panel runs first and holds back the rest
 * unless it is idle; then come the world, the end panel and the menu button. The parts are reached
 * through the level's pointers, which the frame code checks for null.
 */
#include "level/tLevel.h"

#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectables.h"
#include "level/conversation/tConversation.h"
#include "level/levelScript.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/scenery/tScenery.h"
#include "level/tutorial/tArrow.h"
#include "level/workers/tWorkers.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/particles/tParticles.h"
#include "shell/soundLib.h"
#include "shell/tButton.h"
#include "shell/tGameMenu.h"

tLevel::~tLevel() = default;

void tLevel::init(int number) {
    levelNumber = number;
    loadLevelData();
    if (!scriptLoaded) {
        leaveUnplayable();
        return;
    }
    images.fetch();
    // The scenery reads the style and the tune: the style picks the tile images, so it comes first.
    scenery = tScenery::init(this);
    // Must follow loadLevelData and the scenery, which read the tune and the style passed here.
    soundLib::playMusic(musicName, levelSceneryStyle, levelNumber);
    makeWorld(0);
    buildings->initDarkness();
    menuButton = tButton::newButton(770, 800, "button.small", "[Level_Menu_Title]", "standard.24");
    endLevelPanel = tEndOfLevelPanel::init(this);
    menuPanel = tGameMenu::init(levelNumber);
    // Taken after the slow loading, so that the frame clock starts from here and not from before
    // the level was built.
    g.lastFrameMillis = platform::MilliSecs();
    platform::FlushMouse();
}

void tLevel::makeWorld(int clockSide) {
    tiles = tTiles::init(this);
    // Has to come before the other parts: getDrawPos adds the tiles' origin, so a position asked
    // for earlier would miss the shift.
    placeTiles();
    resources = tResources::init(this);
    pathfinder = tPathfinding::init(this);
    workers = tWorkers::init(this);
    levelTime = tLevelTime::init(this, clockSide);
    buildings = tBuildings::init(this);
    obstacles = tObstacles::init(this);
    targets = tTargets::init(this);
    Conversation = tConversation::init(this);
    collectables = tCollectables::init(this);
}

void tLevel::loadLevelData() {
    loadScript(campaignLevelScriptPath(levelNumber));
}

void tLevel::loadScript(const std::string& path) {
    std::vector<std::string> lines;
    scriptLoaded = readScriptLines(path, lines) ? 1 : 0;
    // Runs on failure too, so that levelData and script are replaced together and no commands of
    // an earlier script stay behind.
    useScript(std::move(lines), path);
    if (scriptLoaded) return;
    const std::string message = "Could not load data for level " + std::to_string(levelNumber);
    bl::writelog(message + ": \"" + path + "\" is missing or cannot be read");
    platform::Notify(message);
}

void tLevel::useScript(std::vector<std::string> lines, const std::string& source) {
    // The lines are moved first and the commands read from levelData; `lines` must not be used
    // after this.
    levelData = std::move(lines);
    script = tScript(levelData, source);
}

void tLevel::leaveUnplayable() {
    // Nothing is won or recorded for a level that could not be read; the player is taken back to the menu.
    g.gameState = STATE_MAIN_MENU_INIT;
}

// Two gates: a menu panel that is not idle stops the world and everything after it, while an end
// panel that is not idle stops only the menu button and the opening of the menu. The world
// therefore keeps running behind the end panel.
void tLevel::doEvents() {
    if (menuPanel) menuPanel->doEvents();
    if (!menuPanelIdle()) return;
    doEvents_world();
    if (endLevelPanel) endLevelPanel->doEvents();
    if (!endPanelIdle()) return;
    if (menuButton) menuButton->doEvents();
    doEvents_openMenu();
}

void tLevel::doEvents_world() {
    // Named so that it lives until the function returns and spans the steps of all the parts; an
    // unnamed temporary would be gone at once.
    const tWorkers::FrameCounts counts(workers.get());
    if (resources) resources->doEvents();
    if (Conversation) Conversation->doEvents();
    conversationRan();
    if (pathfinder) pathfinder->update();
    if (tiles) tiles->doEvents();
    if (buildings) buildings->doEvents();
    if (obstacles) obstacles->doEvents();
    if (workers) workers->doEvents();
    if (levelTime) levelTime->doEvents();
    doEvents_targets();
    if (collectables) collectables->doEvents();
    if (scenery) scenery->doEvents();
    doEvents_ownParts();
}

// A step of its own so that a level kind can replace how the goals run without touching the order
// in doEvents_world.
void tLevel::doEvents_targets() {
    if (targets) targets->doEvents();
}

void tLevel::doEvents_openMenu() {
    // Evaluated in this order, stopping at the first: a key hit after a true term is left unread.
    const bool asked = (menuButton && menuButton->hasBeenClicked == 1) ||
                       platform::KeyHit(platform::KEY_ESCAPE) > 0 || platform::AppSuspended() ||
                       platform::KeyHit(platform::KEY_SPACE) > 0;
    if (!asked || !menuPanel) return;
    if (conversationState() != CONVERSATION_OVER && !menuOpensDuringConversation()) return;
    // Uses up the click, so that the same one does not ask for the menu again.
    if (menuButton) menuButton->hasBeenClicked = 0;
    menuPanel->moveIn();
}

// Later calls paint over earlier ones: the world lies at the bottom, the dialogue covers the
// counters, and the two panels come on top of everything.
void tLevel::draw() {
    drawWorld();
    if (resources) resources->draw();
    if (menuButton) menuButton->draw();
    if (levelTime) levelTime->draw();
    if (targets) targets->draw();
    if (workers) workers->draw_GUI();
    if (Conversation) Conversation->draw();
    if (menuPanel) menuPanel->draw();
    if (endLevelPanel) endLevelPanel->draw();
}

void tLevel::drawWorld() {
    // The backdrop, the tiles and the scenery in front are pictures alone (what moves in them moves in
    // doEvents): a frame played without pictures leaves them out.
    const bool pictures = platform::DrawingHasEffect();
    if (scenery && pictures) scenery->draw_background();
    if (tiles && pictures) tiles->draw();
    if (buildings) buildings->draw();
    if (obstacles) obstacles->draw();
    if (collectables) collectables->draw();
    if (workers) workers->draw();
    if (scenery && pictures) scenery->draw_foreground();
    draw_ownParts();
}

// Gives the cell's position on the screen: cell (3, 2) with the origin at (10, 20) lies at 3 *
// TILE_SIZE + 10, 2 * TILE_SIZE + 20. Without tiles the origin counts as 0.
void tLevel::getDrawPos(int gridX, int gridY, float& x, float& y) {
    const float originX = tiles ? tiles->originx : 0;
    const float originY = tiles ? tiles->originy : 0;
    x = float(gridX * TILE_SIZE) + originX;
    y = float(gridY * TILE_SIZE) + originY;
}

void tLevel::scaldWalkersWithin(float x, float y, float distance) {
    if (workers) workers->scaldWalkersWithin(x, y, distance);
}

// A level without a conversation reports it as over, so nothing waits for a scene that will not
// come.
int tLevel::conversationState() const {
    return Conversation ? Conversation->state : CONVERSATION_OVER;
}

bool tLevel::menuPanelIdle() const {
    return !menuPanel || menuPanel->state == PANEL_IDLE;
}

// Narrower than the opposite of menuPanelIdle: in a state that is neither idle nor shown, the
// world is held but the level does not report waiting.
bool tLevel::waitsForPlayer() const {
    return menuPanel && menuPanel->state == PANEL_SHOWN;
}

bool tLevel::endPanelIdle() const {
    return !endLevelPanel || endLevelPanel->state == PANEL_IDLE;
}

bool tLevel::workersOut() const {
    return workers && !workers->workers.empty();
}

void tLevel::getHomeCell(int& x, int& y) const {
    x = workers ? workers->startingX : 0;
    y = workers ? workers->startingY : 0;
}

// Gives (0, 0) when there are no buildings or no hut among them, which a caller cannot tell from a
// hut standing there.
void tLevel::getChiefHutPosition(float& x, float& y) const {
    x = 0;
    y = 0;
    if (!buildings) return;
    // The last hut, as the home cell is the last hut's.
    for (const tBuildingRef& building : buildings->buildings) {
        if (building->buildingType != BUILDING_CHIEFHUT) continue;
        x = building->dx;
        y = building->dy;
    }
}
