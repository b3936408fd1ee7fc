/*
 * Measures a gap in the terrain when the level script is read, then runs a deck across it and
 * makes it walkable. Loading sets the direction and the full width; doEvents_other grows the
 * current width up to that and lays the tiles once; draw_specific places the deck from the same
 * two widths.
 */
#include "level/buildings/tBuildingBridge.h"

#include <cstdlib>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuildingPowerReceptical.h"
#include "level/levelScript.h"
#include "level/tLevel.h"
#include "level/world/TPathfinder.h"
#include "level/world/tTiles.h"
#include "shell/bl.h"
#include "shell/globals.h"

void tBuildingBridge::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    bridgeID = command.digitAfter(kind->key, 2);
    findEndOfBridge(directionOfDigit(command.digitAfter(kind->key, 0)));
    // The position of the pair digit is read again as a character to form the name of the
    // receptacle's line: a 3 gives "bridgePower_3". With no character there, no receptacle is
    // joined.
    if (const char id = command.charAfter(kind->key, 2))
        tBuildingPowerReceptical::joinTo(*this, script, std::string("bridgePower_") + id);
}

void tBuildingBridge::findEndOfBridge(int dir) {
    direction = dir < 0 ? -1 : 1;
    platform_maxWidth = 0;
    tLevel* lv = level();
    tTiles* tiles = lv ? lv->tiles.get() : nullptr;
    if (!tiles) return;
    const int row = gridY + 1;
    bool bank = false;
    for (int x = gridX + direction; x >= 0 && x < PATH_GRID_WIDTH; x += direction) {
        if (!tiles->isTileAt(x, row)) continue;
        // Counts the empty cells between the two sides: from column 5 toward higher ones with the
        // bank at 9, |5 - 9 + 1| = 3 tiles, for columns 6 to 8.
        platform_maxWidth = float(TILE_SIZE * std::abs(gridX - x + direction));
        bank = true;
        break;
    }
    if (!bank)
        bl::writelog("The bridge at (" + std::to_string(gridX) + ", " + std::to_string(gridY) +
                     ") finds no far bank before the edge of the grid: it spans nothing");
    tiles->removeEndAt(gridX + direction, row);
}

void tBuildingBridge::doEvents_other() {
    if (extended) return;
    platform_width += kExtendSpeed * g.gameDelta;
    gear_rotation += float(direction) * gear_rotationSpeed * g.gameDelta;
    if (gear_rotation > 360) gear_rotation -= 360;
    if (gear_rotation < 0) gear_rotation += 360;
    // A gap 0 wide passes this test on the first step, and the loop below then lays no tile.
    if (platform_width < platform_maxWidth) return;
    platform_width = platform_maxWidth;
    extended = 1;
    tLevel* lv = level();
    if (!lv || !lv->tiles) return;
    const int cells = int(platform_maxWidth / TILE_SIZE);
    // Counting from 1 skips the bridge's own column: 3 cells from column 5 toward higher ones fill
    // 6, 7 and 8, on the row that was measured.
    for (int k = 1; k <= cells; ++k) lv->tiles->createInvisibleTile(gridX + k * direction, gridY + 1);
}

void tBuildingBridge::draw_specific() {
    const float W = platform_maxWidth;
    const float w = platform_width;
    const int n = int(W / TILE_SIZE - 1);
    const float d = float(direction);
    // The deck slides out of the bridge's own cell, one piece over each cell of the gap.
    if (direction < 0)
        platform::SetViewport(int(dx - 20 - W), int(dy + 20), int(W), 40);
    else
        platform::SetViewport(int(dx + 20), int(dy + 20), int(w), 40);
    // For a gap of 120 px three pieces sit 80 and 40 px behind dx and at dx itself while folded,
    // and 40, 80 and 120 px ahead once w reaches W. The viewport hides what has not come out yet.
    for (int k = 0; k <= n; ++k)
        platform::DrawImage(img, dx + d * (40 - W + w + 40 * float(k)), dy + 40, kDeckFrame);
    // Back to the whole screen, or the supports and the gear would be cut to the deck's strip.
    platform::SetViewport(0, 0, g.virtualWidth, g.virtualHeight);
    // The supports: the outer one under the gear, then one at each end of the gap.
    platform::SetScale(direction < 0 ? 1 : -1, 1);
    platform::DrawImage(img, dx + d * 40, dy + 53, kSupportFrame);
    platform::SetScale(direction < 0 ? -1 : 1, 1);
    platform::DrawImage(img, dx, dy + 40, kSupportFrame);
    platform::DrawImage(img, dx + d * W, dy + 40, kSupportFrame);
    platform::SetScale(1, 1);
    platform::SetRotation(gear_rotation);
    platform::DrawImage(img, dx + d * 55, dy + 39, kGearFrame);
    platform::SetRotation(0);
}

void tBuildingBridge::powerCableEnd(float& x, float& y) const {
    x = dx;
    y = dy + TILE_SIZE;
}
