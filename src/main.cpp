/*
 * Registers the game's layers, then returns runProgram's result as exit status.
 */
#include "gameLayers.h"
#include "shell/bl.h"

int main() {
    registerGameLayers();
    return bl::runProgram();
}
