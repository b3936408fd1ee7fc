#include "frontend/frontendScreens.h"

#include <memory>

#include "frontend/mainMenu/tMainMenu.h"
#include "frontend/worldMap/tAreaSelect.h"
#include "shell/globals.h"
#include "shell/screens.h"

namespace {
constexpr float kFadeMillis = 1500;

std::shared_ptr<tScreen> makeMainMenu() {
    auto menu = std::make_shared<tMainMenu>();
    menu->init();
    return menu;
}

std::shared_ptr<tScreen> makeWorldMap() {
    // The map comes up out of black.
    g.fadeTime = kFadeMillis;
    auto map = std::make_shared<tAreaSelect>();
    map->init();
    return map;
}
}  // namespace

void frontendScreens::registerScreens() {
    screens.registerKind(STATE_MAIN_MENU_INIT, STATE_MAIN_MENU_RUN, makeMainMenu);
    screens.registerKind(STATE_AREA_SELECT_INIT, STATE_AREA_SELECT_RUN, makeWorldMap);
}
