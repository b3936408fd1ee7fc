// The village's stock of resources: how much of each kind the player holds, the stock bar along the top of
// the screen with its tooltips, and the table of resource kinds every other part uses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/panels/tResParticle.h"
#include "platform/graphics.h"

class tLevel;
class tBuilding;
class tObstacle;
class tCollectable;

constexpr int RESOURCE_WOOD = 1;
constexpr int RESOURCE_STONE = 2;
constexpr int RESOURCE_TOOLS = 3;
constexpr int RESOURCE_FLOUR = 4;
constexpr int RESOURCE_BREAD = 5;
constexpr int RESOURCE_ROPE = 6;
constexpr int RESOURCE_COTTON = 7;
constexpr int RESOURCE_BALLOONS = 8;
constexpr int RESOURCE_SCRAPMETAL = 9;
constexpr int RESOURCE_SHEETMETAL = 10;
constexpr int RESOURCE_RUBBER = 11;
constexpr int RESOURCE_CORAL = 12;
constexpr int RESOURCE_CRYSTALS = 13;
constexpr int RESOURCE_SPACELEAF = 14;
constexpr int RESOURCE_UMBRELLAS = 15;
constexpr int RESOURCE_EGGS = 16;
constexpr int RESOURCE_VAPOUR = 17;
constexpr int RESOURCE_DIVINGSUITS = 50;
constexpr int RESOURCE_HARDHATS = 51;
constexpr int RESOURCE_SPACESUITS = 52;

// One row of the kinds table.
struct tResourceKind {
    int id;
    const char* scriptKey;
    const char* nameText;
    const char* iconImage;
    int points;
};

const std::vector<tResourceKind>& resourceKinds();
// The row of a kind; null for a kind outside the table.
const tResourceKind* findResourceKind(int kind);
// The kind a script word names, ignoring letter case; 0 when none does.
int resourceKindFromKey(const std::string& key);

class tResource;
using tResourceRef = std::shared_ptr<tResource>;

// An amount of one resource kind: a stock entry, a cost, a yield or a worker's load.
class tResource {
public:
    int resourceType = 0;
    std::string name;
    std::string imageName;
    platform::ImageRef img;
    int amount = 0;
    int score = 0;
    float x = 0;
    float y = 0;

    static tResourceRef init(int kind, int amount);
    void draw(float x, float y, int showAmount, int red);
    int getScore() const { return score * amount; }

private:
    // The icon is looked up once: a key the image table lacks is not searched for again every frame.
    bool iconLookedUp_ = false;
};

class tResources;
using tResourcesRef = std::shared_ptr<tResources>;

class tResources {
public:
    std::vector<tResourceRef> resources;
    platform::ImageRef backBar;
    platform::ImageRef boxCorner;
    tLevel* level = nullptr;
    // Hover selections: cleared every frame, set again by the hovered object's buttons, drawn at its end.
    tBuilding* selectedBuildingR = nullptr;
    tBuilding* selectedBuildingG = nullptr;
    tObstacle* selectedObstacle = nullptr;
    tCollectable* selectedCollectable = nullptr;
    float tempDx = 0;
    float tempDy = 0;
    std::string tempText;
    std::string fntName;
    std::string levelText;
    tResParticleManagerRef resParticleManager;

    static tResourcesRef init(tLevel* level);
    void loadLevelData();
    void doEvents();
    void draw();

    int isResourceAvailable(int kind, int amount) const;
    void depleteResource(int kind, int amount);
    // Whether the stock holds every amount of a cost list; entries already paid (0) always are.
    int holdsAll(const std::vector<tResourceRef>& cost) const;
    // Pays a cost list once, its icons flying from the stock bar to (x, y), and sets its entries to 0.
    // Pays nothing unless the stock holds all of it, so no entry of the stock goes below zero.
    void payOnce(std::vector<tResourceRef>& cost, float x, float y);
    void addResource(int kind, int amount);
    int getResourceScore() const;

    void createIncomingParticles(int kind, int count);
    void createOutGoingParticles(int kind, int count, float x, float y);
    void createResParticle(int kind, float sx, float sy, float tx, float ty);

    void setupTempDialog(float x, float y, const std::string& text);
    void drawPopups();
    void drawBackbox(int x, int y, int w, int h);
    static void drawbackboxSquare(int x, int y, int w, int h);
    static void setBackBoxColour();
    // The pop-up box with rounded corners drawn from `corner` (square when too small for them); the goal
    // panel's tooltips use it with a corner of their own.
    static void drawBackboxWithCorner(const platform::ImageRef& corner, int x, int y, int w, int h);

    // The top-left corner of a pop-up of w x h beside the mouse pointer, kept 5 px clear of the right edge
    // and `bottomMargin` px clear of the bottom edge.
    static void popupPosition(float w, float h, float& px, float& py, float bottomMargin = 100);
    // A pop-up's content width for its title: the title with room to spare at both ends (its letters' rims
    // and shadow reach past their measured width), at least `least`. The title is drawn kTitleInset px in.
    static float popupWidth(const std::string& title, const std::string& font, float least = 0);
    static constexpr float kTitleInset = 4;
    // The room a pop-up's box leaves round its content (w x h at px, py) at the sides and above and below, so
    // that no text comes near its border: `placePopup` places the content of a pop-up by the mouse with
    // that room on screen, and `drawPopupBox` draws the box round it.
    static constexpr float kPopupPadX = 6;
    static constexpr float kPopupPadY = 4;
    static void placePopup(float w, float h, float& px, float& py, float bottomMargin = 100);
    void drawPopupBox(float px, float py, float w, float h);
    // Where an entry of the stock bar sits.
    static float barSlotX(int index);
    static constexpr float kBarSlotY = 20;

private:
    tResourceRef firstEntry(int kind) const;
    // Lays out a pop-up for its title, at least `least` wide and h high, beside the mouse, draws its box and
    // title; returns the x of its entries.
    float openPopup(const std::string& title, float least, float h, float& px, float& py);
    void drawOneLinePopup(const std::string& text);
    // A cost the stock cannot cover shows its amount in red.
    void drawCostEntry(tResource& entry, float x, float y);
    void drawWorkerIcon(float x, float y) const;
    void drawBuildPopup(tBuilding& building);
    void drawProductionPopup(tBuilding& building);
    void drawClearingPopup(tObstacle& obstacle);
    void drawCollectPopup(tCollectable& collectable);
    // A pop-up of work at a place: the crew's icon with `crewText`, the entries one a row after a "+" in
    // `plusFont`, then what the work gives, when anything.
    void drawWorkPopup(const std::string& title, float h, const std::string& crewText,
                       const std::vector<tResourceRef>& entries, const std::string& plusFont, tResource* given);
    // The "=" line and the entry `given` that a pop-up ends with, at row `row`.
    void drawGivenEntry(tResource& given, float ix, float row);
    int lastEntryIndex(int kind) const;
};
