// Wires every layer's screens and program-wide services into the shell, once, before the game starts.
#pragma once

void registerGameLayers();
