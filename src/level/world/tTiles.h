// The level's walkable structure: platforms workers walk on, ladders they climb, conveyor belts, the caps
// at the ends of platform runs and the invisible deck an extended bridge lays down.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics.h"

class tLevel;
struct tScriptCommand;
class tTiles;
class tTile;
using tTileRef = std::shared_ptr<tTile>;
using tTilesRef = std::shared_ptr<tTiles>;

constexpr int TILE_SIZE = 40;

constexpr int TILE_PLATFORM = 1;
constexpr int TILE_LADDER = 2;
constexpr int TILE_END = 3;
constexpr int TILE_CONVEYER = 4;

constexpr int TILE_RIGHT_END = 0;
constexpr int TILE_LEFT_END = 1;

class tTile {
public:
    platform::ImageRef img;  // none for an invisible platform
    std::string imageKey;
    float dx = 0;
    float dy = 0;
    int gridx = 0;
    int gridy = 0;
    tTiles* parent = nullptr;
    int tileType = 0;
    int xScale = 1;
    float darkness = 0;
    float convTime = 0;
    int convDir = 1;
    int convFrame = 0;

    // The image is fetched unless the key is empty; the cell is the truncated (gx, gy).
    static tTileRef init(tTiles* parent, const std::string& imageKey, float gx, float gy, int tileType);
    void updatePosition();
    void doEvents();
    void draw();
    void setImage(const std::string& key);
};

class tTiles {
public:
    std::vector<tTileRef> tiles;  // in creation order
    tLevel* level = nullptr;
    float originx = 0;
    float originy = 0;

    static tTilesRef init(tLevel* level);

    // Appends a tile and files it under its cell; every tile enters the map this way.
    void addTile(const tTileRef& tile);

    void updatePositioning(int mode);
    void updateLadders();
    void sortLadderFromStart(const tTileRef& ladder);
    tTileRef getLadderat(int gx, int gy) const;
    int isPlatformAt(int gx, int gy) const;
    int isTileAt(int gx, int gy) const;
    int isConveyerAt(int gx, int gy) const;
    void reverseConveyerAt(int gx, int gy);
    void removeEndAt(int gx, int gy);
    void createInvisibleTile(int gx, int gy);
    // The tiles a script line makes; a cell given again for the same kind of tile makes no second one.
    void createTileFromCommand(const tScriptCommand& command);
    void createleftEnd(int gx, int gy);
    void createRightEnd(int gx, int gy);
    std::string getEndImageName(float gy, int side) const;
    void doEvents();
    void draw();

    // Caps on both ends of every horizontal platform run (ends never get caps of their own).
    void addPlatformEnds();

private:
    // The first platform, ladder and conveyor tile of a cell (ends are not looked up by cell).
    struct tCellTiles {
        tTileRef platform;
        tTileRef ladder;
        tTileRef conveyer;
    };
    static int64_t cellKey(int gx, int gy) { return (int64_t(gx) << 32) ^ int64_t(uint32_t(gy)); }
    const tCellTiles* cellAt(int gx, int gy) const;
    std::unordered_map<int64_t, tCellTiles> cells_;

    int style() const;
    std::string platformImageName(int gx, int gy, bool cavesVariant) const;
    std::string ladderImageName(int gy) const;
};
