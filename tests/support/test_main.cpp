// Every test program runs headless: SDL's dummy video and audio drivers, no message boxes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gameLayers.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    registerGameLayers();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
