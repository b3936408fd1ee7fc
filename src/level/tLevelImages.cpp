/*
 * Looks up each picture by name once and keeps the reference, so that drawing needs no lookup.
 */
#include "level/tLevelImages.h"

#include "shell/tImages.h"

void tLevelImages::fetch() {
    zipWireHook = tImages::getImage("bl.zipWireHook");
    bubble = tImages::getImage("bl.bubble");
    cablePiece = tImages::getImage("bl.cablePiece");
    beamLight = tImages::getImage("bl.beamLight");
    resourceParts = tImages::getImage("rs.parts");
    buttonActions = tImages::getImage("bl.buttonActions");
}
