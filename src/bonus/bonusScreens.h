// Registers the bonus levels that exist with the main loop, each under its own pair of game states.
#pragma once

namespace bonusScreens {
void registerScreens();
}
