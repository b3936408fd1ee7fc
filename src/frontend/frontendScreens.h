// Registers the front end's screens (the main menu, the world map, the story screens, the credits and the
// achievement board) with the main loop.
#pragma once

namespace frontendScreens {
void registerScreens();
}
