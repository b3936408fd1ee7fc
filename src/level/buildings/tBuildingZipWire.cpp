#include "level/buildings/tBuildingZipWire.h"

#include <algorithm>
#include <cmath>

#include "level/buildings/buildingKinds.h"
#include "level/levelScript.h"
#include "level/tLevel.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
constexpr std::string_view kEndPrefix = "zipwire_end_";
constexpr int kPostFrame = 3;
// The wire sags and is drawn a little thick: the clip leaves it this much room above and below the line
// between the posts, so a level or a rising wire is not cut away.
constexpr float kWireClipMargin = 8;
constexpr float kDegrees = 180.0f / 3.14159265358979f;
}  // namespace

void tBuildingZipWire::init_specific() {
    tBuilding::init_specific();
    imgWire = tImages::getImage("building.zipwire.wire");
}

void tBuildingZipWire::loadFromScript(const tScript& script, const tScriptCommand& command) {
    tBuilding::loadFromScript(script, command);
    zipWireID = command.digitAfter(kind->key);
    tLevel* lv = level();
    if (lv && lv->pathfinder) lv->pathfinder->zipWiresExist = 1;
    // Only end lines after the start count, so an end written first leaves the wire without it.
    for (const tScriptCommand* end : script.commands(kEndPrefix)) {
        if (end->index < command.index || end->digitAfter(kEndPrefix) != zipWireID) continue;
        if (!isGridCell(end->x, end->y)) {
            bl::writelog("Zip wire end at (" + std::to_string(end->x) + ", " + std::to_string(end->y) +
                         ") lies outside the level grid: ignored");
            continue;
        }
        updateZipWireInfo(end->x, end->y);
    }
}

void tBuildingZipWire::updateZipWireInfo(int x, int y) {
    gridXend = x;
    gridYend = y;
    if (tLevel* lv = level()) lv->getDrawPos(gridXend, gridYend, dxe, dye);
    const int halfHeight = img ? platform::ImageHeight(img) / 2 : 0;
    dye = dye - float(halfHeight) + float(TILE_SIZE / 2);
    zipWireX = (dx + dxe) / 2;
    zipWireY = (dy + dye) / 2;
    zipWireAngle = std::atan2(dye - dy, dxe - dx) * kDegrees;
}

void tBuildingZipWire::doEvents() {
    doEvents_state();
    doEvents_door();
}

void tBuildingZipWire::setMyViewPort() const {
    const float top = std::min(dy, dye) - zipWireYoffset - kWireClipMargin;
    const float bottom = std::max(dy, dye) - zipWireYoffset + kWireClipMargin;
    // A steep wire's thickness lies across the columns: the clip widens with the slope, so a wire straight
    // down is drawn too.
    const float side = kWireClipMargin * std::fabs(std::sin(zipWireAngle / kDegrees));
    const float left = std::min(dx, dxe) - side;
    const float right = std::max(dx, dxe) + side;
    platform::SetViewport(int(left), int(top), int(right - left), int(bottom - top));
}

void tBuildingZipWire::draw() {
    if (darkness > 0) {
        const int c = int(255 - 255 * darkness);
        platform::SetColor(c, c, c);
    }
    if (hasEnd()) {
        setMyViewPort();
        platform::SetRotation(zipWireAngle);
        platform::DrawImage(imgWire, zipWireX, zipWireY - zipWireYoffset, 0);
        platform::SetRotation(0);
        platform::SetViewport(0, 0, g.virtualWidth, g.virtualHeight);
        platform::DrawImage(img, dxe, dye, kPostFrame);
    }
    platform::DrawImage(img, dx, dy, kPostFrame);
    platform::SetColor(255, 255, 255);
}
