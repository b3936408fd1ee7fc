/*
 * Sets up the pair machine and runs the level around it. No member keeps the machine: addMachine
 * hands it to the scenery's background and machine searches for it there, so without scenery there
 * is none.
 */
#include "bonus/pairs/tLevelFish.h"

#include "level/panels/tLevelTime.h"
#include "level/scenery/tScenery.h"
#include "shell/bl.h"
#include "shell/tGameMenu.h"
#include "shell/tButton.h"

void tLevelFish::addMachine() {
    auto pairMachine = tpairMachine::init3(this);
    if (scenery) scenery->addBackground(pairMachine);
    parts = tParticles::init();
    if (scriptLoaded && pairMachine->boxes().empty())
        bl::writelog("The pair level has no fish boxes; only the skip button leads on from it");
}

std::shared_ptr<tpairMachine> tLevelFish::machine() const {
    if (!scenery) return nullptr;
    for (const tSceneryObjectRef& object : scenery->background)
        if (auto found = std::dynamic_pointer_cast<tpairMachine>(object)) return found;
    return nullptr;
}

void tLevelFish::doEvents() {
    if (menuPanel) menuPanel->doEvents();
    // Unless the menu panel is idle, the world, the particles and the leaving step all stand
    // still.
    if (!menuPanelIdle()) return;
    doEvents_world();
    if (parts) parts->doEvents();
    doEvents_leave();
}

void tLevelFish::draw() {
    drawWorld();
    if (menuButton) menuButton->draw();
    if (skipButton) skipButton->draw();
    if (levelTime) levelTime->draw();
    // Particles go over the buttons and the clock but under the panels.
    if (parts) parts->draw();
    drawPanels();
}
