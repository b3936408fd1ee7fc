// A pick-up lying in the level, a dragon egg or a crate: one worker fetches it, picks it up at once and
// carries its contents home, where they enter the stock.
#pragma once

#include <memory>
#include <string>

#include "level/collectables/collectableKinds.h"
#include "level/panels/tResources.h"
#include "platform/graphics.h"

class tCollectables;
class tCollectableButtons;
class tWorker;
class tLevel;

constexpr int COLLECTABLE_PRESENT = 1;
constexpr int COLLECTABLE_COLLECTED = 2;

class tCollectable;
using tCollectableRef = std::shared_ptr<tCollectable>;

class tCollectable {
public:
    int gridX = 0;
    int gridY = 0;
    float dx = 0;
    float dy = 0;
    float ix = 0;
    float iy = 0;
    platform::ImageRef img;
    platform::ImageRef icon;
    tCollectables* parent = nullptr;
    int canBeReached = 0;
    tResourceRef resourceGiven;
    int state = 0;
    std::shared_ptr<tCollectableButtons> buttons;
    std::string collectText;
    float darkness = 0;
    const tCollectableKind* kind = nullptr;

    static tCollectableRef init(int gridX, int gridY, tCollectables* parent, const tCollectableKind& kind);
    void init_specific();
    void doEvents();
    void tooltipit();
    void draw();
    // A worker standing on it picks it up and goes home with the contents.
    void collect(tWorker* worker);

    tLevel* level() const;
};
