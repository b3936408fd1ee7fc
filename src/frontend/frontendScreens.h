// Registers the front end's screens (the main menu, the world map, the story screens and the credits) with the main loop.
#pragma once

namespace frontendScreens {
void registerScreens();
}
