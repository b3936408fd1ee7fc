// The images only a level draws, fetched from the image table when a level starts. The images every
// screen shares (buttons, progress bars, particles) stay with the program-wide ones.
#pragma once

#include "platform/graphics.h"

struct tLevelImages {
    platform::ImageRef zipWireHook;    // "bl.zipWireHook": a worker riding a zip wire
    platform::ImageRef bubble;         // "bl.bubble": bubbles under water
    platform::ImageRef cablePiece;     // "bl.cablePiece": a piece of a power cable
    platform::ImageRef beamLight;      // "bl.beamLight": the chief hut's light beam
    platform::ImageRef resourceParts;  // "rs.parts": resource icons, one frame a kind
    platform::ImageRef buttonActions;  // "bl.buttonActions": what a switch's gather button does, one frame a deed

    void fetch();
};
