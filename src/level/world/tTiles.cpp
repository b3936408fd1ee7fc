/*
 * Builds the level's tiles from its script, then keeps them placed, animated and drawn. A script
 * command adds up to two tiles through addTile, which puts them in the list that is drawn and in
 * an index by cell that the lookups read; ends go in the list only. Building runs in a fixed
 * order: scripted tiles, then ends, which need the finished runs, then the origin, which needs the
 * outermost cells. The scenery style picks the pictures.
 */
#include "level/world/tTiles.h"

#include <algorithm>

#include "level/levelScript.h"
#include "level/levelStyles.h"
#include "level/tLevel.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {

constexpr float kConveyerStepMillis = 100;
constexpr int kConveyerFrames = 4;

// Rows from which the temple bottom turns to metal and the sea and caves to rock.
constexpr int kTempleMetalRow = 6;
constexpr int kSeaRockRow = 8;
constexpr int kCavesRockRow = 6;
// How far down a temple ladder is followed from the stone platform it hangs from.
constexpr int kLadderSearchLastRow = 50;
// Cells this far from the map are typing errors: far off any screen, and beyond them the pixel sums overflow.
constexpr int kFarthestTileCell = 10000;

}  // namespace

tTileRef tTile::init(tTiles* parent, const std::string& imageKey, float gx, float gy, int tileType) {
    auto tile = std::make_shared<tTile>();
    tile->parent = parent;
    tile->tileType = tileType;
    tile->gridx = int(gx);
    tile->gridy = int(gy);
    tile->setImage(imageKey);
    return tile;
}

void tTile::setImage(const std::string& key) {
    imageKey = key;
    img = key.empty() ? nullptr : tImages::getImage(key);
}

void tTile::updatePosition() {
    dx = parent->originx + float(TILE_SIZE * gridx);
    dy = parent->originy + float(TILE_SIZE * gridy);
}

void tTile::doEvents() {
    if (tileType != TILE_CONVEYER) return;
    convTime += 1000.0f * g.gameDelta;
    if (convTime >= kConveyerStepMillis) {
        // Adding the frame count before the last remainder keeps a backward step in range: from
        // frame 0 with convDir -1 the sum is 0 - 1 + 4 = 3.
        convFrame = (convFrame + convDir % kConveyerFrames + kConveyerFrames) % kConveyerFrames;
        // The overshoot is dropped, so a long frame moves the belt by one picture at most.
        convTime = 0;
    }
}

void tTile::draw() {
    if (!img) return;
    // A belt running to the left is its picture mirrored, so its arrows point the way it carries; its frames
    // are then taken from the other end of the strip, so the arrows also move that way.
    const bool mirroredBelt = tileType == TILE_CONVEYER && convDir < 0;
    platform::SetScale(float(mirroredBelt ? -xScale : xScale), 1);
    if (darkness > 0) {
        const int c = int(255 - 255 * darkness);
        platform::SetColor(c, c, c);
    }
    // With convDir -1 convFrame runs 0, 3, 2, 1, so the pictures shown are 3, 0, 1, 2 and the
    // strip still plays forward under the mirrored scale.
    platform::DrawImage(img, dx, dy, mirroredBelt ? kConveyerFrames - 1 - convFrame : convFrame);
    platform::SetColor(255, 255, 255);
    platform::SetScale(1, 1);
}

tTilesRef tTiles::init(tLevel* level) {
    auto map = std::make_shared<tTiles>();
    map->level = level;
    if (level) {
        map->tiles.reserve(level->script.all.size());
        for (const tScriptCommand& command : level->script.all) map->createTileFromCommand(command);
    }
    map->addPlatformEnds();
    map->updatePositioning(0);
    return map;
}

void tTiles::addPlatformEnds() {
    // Ends are appended while walking, so walk by index over the tiles that were there before.
    const size_t count = tiles.size();
    for (size_t i = 0; i < count; ++i) {
        const tTileRef tile = tiles[i];
        if (tile->tileType != TILE_PLATFORM) continue;
        // A belt beside the platform counts as its continuation and gets no end; a ladder alone
        // does not count. Platforms in columns 3 to 5 get ends in columns 2 and 6, and a one-cell
        // gap between two runs receives an end from both.
        if (!isTileAt(tile->gridx - 1, tile->gridy)) createleftEnd(tile->gridx - 1, tile->gridy);
        if (!isTileAt(tile->gridx + 1, tile->gridy)) createRightEnd(tile->gridx + 1, tile->gridy);
    }
}

int tTiles::style() const {
    return level ? level->levelSceneryStyle : STYLE_FOREST;
}

std::string tTiles::platformImageName(int gx, int gy, bool cavesVariant) const {
    switch (style()) {
        case STYLE_TEMPLE_TOP:
            return "lv.temple.platform";
        case STYLE_TEMPLE_BOTTOM:
            return gy < kTempleMetalRow ? "lv.temple.platform" : "lv.temple.platform.metal";
        case STYLE_SEA:
            return gy < kSeaRockRow ? "lv.sea.platform" : "lv.sea.platform.rock";
        case STYLE_CAVES:
            if (gy >= kCavesRockRow) return "lv.sea.platform.rock";
            return cavesVariant ? "lv.caves.platform.2" : "lv.caves.platform";
        case STYLE_SPACE:
            return gx % 2 == 1 ? "lv.space.platform.1" : "lv.space.platform.2";
        default:
            return "lv.wood.platform";
    }
}

std::string tTiles::ladderImageName(int gy) const {
    switch (style()) {
        case STYLE_TEMPLE_TOP:
            return "lv.temple.ladder";
        case STYLE_TEMPLE_BOTTOM:
            return gy < kTempleMetalRow ? "lv.temple.ladder" : "lv.temple.ladder.metal";
        case STYLE_SEA:
            return "lv.sea.ladder";
        case STYLE_CAVES:
        case STYLE_SPACE:
            return "lv.caves.ladder";
        default:
            return "lv.wood.ladder";
    }
}

// The side matters only in the upper cave rows, where each end has its own picture. Elsewhere both
// sides share one and createleftEnd mirrors it, so the row test there has to match the one here.
std::string tTiles::getEndImageName(float gy, int side) const {
    switch (style()) {
        case STYLE_TEMPLE_TOP:
            return "lv.temple.platform.end";
        case STYLE_TEMPLE_BOTTOM:
            return gy < kTempleMetalRow ? "lv.temple.platform.end" : "lv.temple.platform.metal.end";
        case STYLE_SEA:
            return gy < kSeaRockRow ? "lv.sea.platform.end" : "lv.sea.platform.rock.end";
        case STYLE_CAVES:
            if (gy >= kCavesRockRow) return "lv.sea.platform.rock.end";
            return side == TILE_LEFT_END ? "lv.caves.platform.end.2" : "lv.caves.platform.end";
        case STYLE_SPACE:
            return "lv.space.platform.end";
        default:
            return "lv.wood.platform.end";
    }
}

void tTiles::addTile(const tTileRef& tile) {
    tiles.push_back(tile);
    if (tile->tileType == TILE_END) return;
    tCellTiles& cell = cells_[cellKey(tile->gridx, tile->gridy)];
    tTileRef& first = tile->tileType == TILE_LADDER     ? cell.ladder
                      : tile->tileType == TILE_CONVEYER ? cell.conveyer
                                                        : cell.platform;
    // The first tile of its kind keeps the slot. A later one, such as an invisible platform laid
    // over a scripted one, is still in the list, but lookups do not return it.
    if (!first) first = tile;
}

const tTiles::tCellTiles* tTiles::cellAt(int gx, int gy) const {
    auto found = cells_.find(cellKey(gx, gy));
    return found == cells_.end() ? nullptr : &found->second;
}

void tTiles::createTileFromCommand(const tScriptCommand& command) {
    const int gx = command.x;
    const int gy = command.y;
    // The caves' second platform look is drawn for every line in the upper rows, tile or not, so that the
    // sequence of random numbers is the same whatever the other lines are.
    bool cavesVariant = false;
    if (style() == STYLE_CAVES && gy < kCavesRockRow) cavesVariant = platform::Rand(0, 5) == 0;
    const bool isPlatform = command.is("create_platform");
    const bool isLadder = command.is("create_ladder");
    const bool isPlatder = command.is("create_platder");
    const bool isConveyer = command.is("create_conveyer");
    if (!isPlatform && !isLadder && !isPlatder && !isConveyer) return;
    // Read as 0, a missing or misspelt number would put a tile in row or column 0 and move the whole map.
    if (!command.hasCell()) {
        command.drop("its cell is not two whole numbers");
        return;
    }
    if (gx < -kFarthestTileCell || gx > kFarthestTileCell || gy < -kFarthestTileCell || gy > kFarthestTileCell) {
        command.drop("the tile lies too far off the map");
        return;
    }
    // Stays valid through the additions below, since an unordered_map does not move its elements
    // when it grows. Null means a new cell, where a platder gets both tiles because the two tests
    // are independent.
    const tCellTiles* cell = cellAt(gx, gy);
    if ((isPlatform || isPlatder) && !(cell && cell->platform))
        addTile(tTile::init(this, platformImageName(gx, gy, cavesVariant), float(gx), float(gy), TILE_PLATFORM));
    if ((isLadder || isPlatder) && !(cell && cell->ladder))
        addTile(tTile::init(this, ladderImageName(gy), float(gx), float(gy), TILE_LADDER));
    if (isConveyer && !(cell && cell->conveyer))
        addTile(tTile::init(this, "lv.space.conveyer", float(gx), float(gy), TILE_CONVEYER));
}

void tTiles::createleftEnd(int gx, int gy) {
    const bool ownImage = style() == STYLE_CAVES && gy < kCavesRockRow;
    tTileRef end = tTile::init(this, getEndImageName(float(gy), TILE_LEFT_END), float(gx), float(gy), TILE_END);
    // The shared picture shows a right end, so it is flipped for the left; the upper caves' left
    // picture is used as it is.
    end->xScale = ownImage ? 1 : -1;
    addTile(end);
}

void tTiles::createRightEnd(int gx, int gy) {
    addTile(tTile::init(this, getEndImageName(float(gy), TILE_RIGHT_END), float(gx), float(gy), TILE_END));
}

void tTiles::updatePositioning(int mode) {
    int minX = 100, minY = 100, maxX = 1, maxY = 1;
    for (const tTileRef& tile : tiles) {
        minX = std::min(minX, tile->gridx);
        maxX = std::max(maxX, tile->gridx);
        minY = std::min(minY, tile->gridy);
        maxY = std::max(maxY, tile->gridy);
    }
    const float cx = float(minX + maxX) / 2.0f;
    const float cy = float(minY + maxY) / 2.0f;
    const int across = mode == 1 ? g.virtualWidth / 4 : g.virtualWidth / 2;
    // Puts the middle of the occupied cells at the chosen screen column. Tiles in columns 0 to 20
    // give cx = 10 and an origin 400 pixels to the left of it, so column 10 lands exactly there.
    // Mode 1 centres the map on a quarter of the width.
    originx = float(across) - float(TILE_SIZE) * cx;
    originy = float(g.virtualHeight / 2) - float(TILE_SIZE) * cy + 60;
    for (const tTileRef& tile : tiles) tile->updatePosition();
    if (style() == STYLE_TEMPLE_BOTTOM) updateLadders();
}

// ladderImageName goes by row alone, which gives the lower part of a ladder hanging from a stone
// platform the metal picture. This finds cells in columns 0 to 25 of the stone rows that hold both
// platform and ladder, and has the ladder tiles below them changed.
void tTiles::updateLadders() {
    for (int gx = 0; gx <= 25; ++gx) {
        for (int gy = 0; gy < kTempleMetalRow; ++gy) {
            if (!isPlatformAt(gx, gy)) continue;
            tTileRef ladder = getLadderat(gx, gy);
            if (ladder) sortLadderFromStart(ladder);
        }
    }
}

// With the ladder in row 4 and the next platform in row 8, ladder tiles in rows 5 to 7 get the
// stone picture and row 8 keeps its own. A row without a ladder does not end the walk.
void tTiles::sortLadderFromStart(const tTileRef& ladder) {
    for (int gy = ladder->gridy + 1; gy <= kLadderSearchLastRow; ++gy) {
        if (isPlatformAt(ladder->gridx, gy)) return;
        tTileRef below = getLadderat(ladder->gridx, gy);
        if (below) below->setImage("lv.temple.ladder");
    }
}

tTileRef tTiles::getLadderat(int gx, int gy) const {
    const tCellTiles* cell = cellAt(gx, gy);
    return cell ? cell->ladder : nullptr;
}

int tTiles::isPlatformAt(int gx, int gy) const {
    const tCellTiles* cell = cellAt(gx, gy);
    return cell && cell->platform ? 1 : 0;
}

int tTiles::isTileAt(int gx, int gy) const {
    const tCellTiles* cell = cellAt(gx, gy);
    return cell && (cell->platform || cell->conveyer) ? 1 : 0;
}

int tTiles::isConveyerAt(int gx, int gy) const {
    const tCellTiles* cell = cellAt(gx, gy);
    return cell && cell->conveyer ? 1 : 0;
}

void tTiles::reverseConveyerAt(int gx, int gy) {
    if (!isConveyerAt(gx, gy)) return;
    for (const tTileRef& tile : tiles)
        if (tile->tileType == TILE_CONVEYER && tile->gridx == gx && tile->gridy == gy)
            tile->convDir = -tile->convDir;
}

// The cell index needs no update, as ends are not filed there. Where two runs share a one-cell
// gap, both ends go. The erase shifts the list, so this must not run from within a tile's
// doEvents.
void tTiles::removeEndAt(int gx, int gy) {
    std::erase_if(tiles, [&](const tTileRef& tile) {
        return tile->tileType == TILE_END && tile->gridx == gx && tile->gridy == gy;
    });
}

// The tile is filed as a platform, so isPlatformAt and isTileAt report the cell from then on. An
// end already standing there stays until removeEndAt takes it.
void tTiles::createInvisibleTile(int gx, int gy) {
    addTile(tTile::init(this, "", float(gx), float(gy), TILE_PLATFORM));
}

void tTiles::doEvents() {
    // By index: a tile's frame may add tiles (a bridge extending) but never removes one.
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->doEvents();
}

void tTiles::draw() {
    // List order decides what covers what: ends made by init come after the scripted tiles and are
    // painted over a ladder in the same cell.
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->draw();
}
