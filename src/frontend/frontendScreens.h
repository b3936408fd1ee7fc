// Registers the front end's screens (the main menu and the world map) with the main loop.
#pragma once

namespace frontendScreens {
void registerScreens();
}
