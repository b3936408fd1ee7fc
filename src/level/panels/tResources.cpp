/*
 * Keeps the level's stock of resources and draws it as a bar of counters, together with the popups
 * that explain costs and yields. Counters come from the level script and change through
 * addResource and payOnce, which also send icons flying by way of the particle manager. Each step,
 * doEvents clears the selected objects; whatever is to have a popup must be selected again before
 * draw. draw paints the bar, then the flying icons, then the popups, so that popups lie on top.
 * The popup methods share one scheme: work out the height, open the box with its title, then fill
 * in rows downwards.
 */
#include "level/panels/tResources.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "level/buildings/tBuilding.h"
#include "level/collectables/tCollectable.h"
#include "level/collectables/tCollectableButtons.h"
#include "level/levelStates.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacleButtons.h"
#include "level/obstacles/tObstacleResource.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {

constexpr float kBarFirstX = 144;
constexpr float kBarStep = 85;
constexpr float kTooltipRadius = 22;
constexpr float kTooltipHeight = 23;
// The rounded box leaves 10 px free at either end of its bars, so 22 is the smallest size that
// still gives them 2 px.
constexpr int kRoundBoxMinimum = 22;
constexpr float kPopupMinWidth = 120;
constexpr float kTitleGap = 40;
constexpr float kBuildRowStep = 40;
constexpr float kProductionRowStep = 50;
// The amounts beside the icons and the worker rows' labels start in one column, this far right of the icons'
// centres, and 8 px above them.
constexpr float kAmountDx = 20;
constexpr float kAmountDy = -8;
// The "+" and "=" between a work box's rows stand right of the icons' amounts, clear of them.
constexpr float kOperatorDx = 45;
constexpr float kCollectPopupHeight = 60;
constexpr float kCollectPopupMinWidth = 130;

}  // namespace

// One table serves the script words, names, icons and points. It is built on the first call and
// stays unchanged, so the row pointers handed out by findResourceKind remain valid.
const std::vector<tResourceKind>& resourceKinds() {
    static const std::vector<tResourceKind> kinds = {
        {RESOURCE_WOOD, "wood", "[res_wood]", "rs.icon.wood", 1},
        {RESOURCE_STONE, "stone", "[res_stone]", "rs.icon.rock", 2},
        {RESOURCE_TOOLS, "tools", "[res_tools]", "rs.icon.tools", 3},
        {RESOURCE_FLOUR, "flour", "[res_flour]", "rs.icon.flour", 2},
        {RESOURCE_BREAD, "bread", "[res_bread]", "rs.icon.bread", 5},
        {RESOURCE_ROPE, "rope", "[res_rope]", "rs.icon.rope", 3},
        {RESOURCE_COTTON, "cotton", "[res_cotton]", "rs.icon.silk", 3},
        {RESOURCE_BALLOONS, "balloons", "[res_balloons]", "rs.icon.balloons", 2},
        {RESOURCE_SCRAPMETAL, "scrapmetal", "[res_scrapmetal]", "rs.icon.scrapMetal", 4},
        {RESOURCE_SHEETMETAL, "sheetmetal", "[res_sheetmetal]", "rs.icon.sheetMetal", 4},
        {RESOURCE_RUBBER, "rubber", "[res_rubber]", "rs.icon.rubber", 3},
        {RESOURCE_CORAL, "coral", "[res_coral]", "rs.icon.coral", 2},
        {RESOURCE_CRYSTALS, "crystals", "[res_crystals]", "rs.icon.crystals", 5},
        {RESOURCE_SPACELEAF, "spaceleaf", "[res_spaceleaf]", "rs.icon.alphaLeaf", 4},
        {RESOURCE_UMBRELLAS, "umbrellas", "[res_umbrellas]", "rs.icon.umbrellas", 1},
        {RESOURCE_EGGS, "eggs", "[res_dragonEgg]", "rs.icon.dragonEgg", 1},
        {RESOURCE_VAPOUR, "vapour", "[res_vapour]", "rs.icon.vapour", 3},
        {RESOURCE_DIVINGSUITS, "divingSuits", "[res_divingSuits]", "rs.icon.divingSuit", 0},
        {RESOURCE_HARDHATS, "hardHats", "[res_hardHats]", "rs.icon.hardHat", 0},
        {RESOURCE_SPACESUITS, "spacesuits", "[res_spaceSuits]", "rs.icon.spaceSuit", 0},
    };
    return kinds;
}

const tResourceKind* findResourceKind(int kind) {
    for (const tResourceKind& row : resourceKinds())
        if (row.id == kind) return &row;
    return nullptr;
}

// Returns 0 for a word that is not in the table. loadLevelData relies on this to reject a line, so
// no kind may have the id 0.
int resourceKindFromKey(const std::string& key) {
    for (const tResourceKind& row : resourceKinds())
        if (bl::sameIgnoringCase(key, row.scriptKey)) return row.id;
    return 0;
}

// A kind outside the table still yields an entry with its amount, but name, icon and score keep
// their defaults.
tResourceRef tResource::init(int kind, int amount) {
    auto entry = std::make_shared<tResource>();
    entry->resourceType = kind;
    entry->amount = amount;
    if (const tResourceKind* row = findResourceKind(kind)) {
        entry->name = tss::gettxt(row->nameText);
        entry->imageName = row->iconImage;
        entry->score = row->points;
    }
    return entry;
}

void tResource::draw(float atX, float atY, int showAmount, int red) {
    // The icon is looked up on the first draw and only once: the flag is set even when no image
    // was found, so a missing one is not requested again every frame.
    if (!img && !iconLookedUp_ && !imageName.empty()) img = tImages::getImage(imageName);
    iconLookedUp_ = true;
    if (img) platform::DrawImage(img, atX, atY);
    if (showAmount == 1 && tFonts::drawsTexts()) {
        // Diving suits show their 0 in red even when the caller did not ask for red.
        if (red == 1 || (resourceType == RESOURCE_DIVINGSUITS && amount == 0)) platform::SetColor(255, 0, 0);
        tFonts::drawtxt(std::to_string(amount), atX + kAmountDx, atY + kAmountDy, "resource.12");
    }
    // The position is remembered because createOutGoingParticles starts its icons where the stock
    // entry was last drawn.
    x = atX;
    y = atY;
    platform::SetColor(255, 255, 255);
}

tResourcesRef tResources::init(tLevel* level) {
    auto stock = std::make_shared<tResources>();
    stock->backBar = tImages::getImage("rs.backBar");
    stock->boxCorner = tImages::getImage("rs.boxCorner");
    stock->level = level;
    // Needs the level pointer set just above; without a level the stock simply starts empty.
    stock->loadLevelData();
    stock->fntName = "resource.12";
    stock->resParticleManager = tResParticleManager::init(level ? level->images.resourceParts : nullptr);
    if (g.gameState == STATE_TUTORIAL_INIT)
        stock->levelText = tss::gettxt("[Tutorial_Title]");
    else
        stock->levelText = "Lv" + std::to_string(level ? level->levelNumber : 0);
    return stock;
}

void tResources::loadLevelData() {
    if (!level) return;
    // A stock line: "resource_" and a word of the kinds table, the amount in its first field.
    constexpr std::string_view prefix = "resource_";
    for (const tScriptCommand* command : level->script.commands(prefix)) {
        const int kind = resourceKindFromKey(command->keyAfter(prefix));
        if (!kind) {
            command->dropUnknownKind(prefix, "resource");
            continue;
        }
        // Read as 0, such an amount would add a second counter of the kind, showing nothing.
        if (!command->isNumber(1)) {
            const std::string amountText = command->text(1);
            command->drop(amountText.empty() ? "it gives no amount"
                                             : "its amount \"" + amountText + "\" is not a whole number");
            continue;
        }
        int amount = command->number(1);
        if (amount < 0) {
            // A stock below nothing would let nothing be paid from it and never fill up.
            bl::writelog("Level script line \"" + command->name + "\" gives a stock below 0: it starts at 0");
            amount = 0;
        }
        // Added directly and not through addResource, so the starting stock sends no icons flying.
        resources.push_back(tResource::init(kind, amount));
    }
}

void tResources::doEvents() {
    selectedBuildingR = nullptr;
    selectedBuildingG = nullptr;
    selectedObstacle = nullptr;
    selectedCollectable = nullptr;
    resParticleManager->doEvents();
}

float tResources::barSlotX(int index) {
    return kBarFirstX + kBarStep * float(index);
}

void tResources::draw() {
    if (backBar) platform::DrawImage(backBar, float(g.virtualWidth / 2), 24);
    for (size_t i = 0; i < resources.size(); ++i) {
        const float x = barSlotX(int(i));
        resources[i]->draw(x, kBarSlotY, 1, 0);
        // Counters stand 85 px apart and the radius is 22, so the mouse is never over two at once.
        // The text set here is shown by drawPopups later in the same draw.
        if (bl::getDist(g.mouseX, g.mouseY, x, kBarSlotY) < kTooltipRadius)
            setupTempDialog(g.mouseX, g.mouseY, resources[i]->name);
    }
    tFonts::drawtxtRight(levelText, 1000, 5, "Standard.24");
    resParticleManager->draw();
    drawPopups();
}

tResourceRef tResources::firstEntry(int kind) const {
    for (const tResourceRef& entry : resources)
        if (entry->resourceType == kind) return entry;
    return nullptr;
}

// Searches from the right and returns -1 when the kind has no counter. It only picks the end point
// of flying icons; amounts are read and changed through firstEntry.
int tResources::lastEntryIndex(int kind) const {
    for (int i = int(resources.size()) - 1; i >= 0; --i)
        if (resources[size_t(i)]->resourceType == kind) return i;
    return -1;
}

// A kind without a counter counts as unavailable, even for an amount of 0. The result must stay
// exactly 0 or 1, since drawCostEntry subtracts it from 1 to get the red flag.
int tResources::isResourceAvailable(int kind, int amount) const {
    tResourceRef entry = firstEntry(kind);
    return entry && entry->amount >= amount ? 1 : 0;
}

// Subtracts without testing the stock, so the caller has to check first, as payOnce does with
// holdsAll. A kind without a counter is ignored.
void tResources::depleteResource(int kind, int amount) {
    if (tResourceRef entry = firstEntry(kind)) entry->amount -= amount;
}

int tResources::holdsAll(const std::vector<tResourceRef>& cost) const {
    // Entries of one kind are added up: two of 5 tools need 10 in stock, not 5 twice.
    for (const tResourceRef& entry : cost) {
        // Summed in a wider type so that large amounts cannot overflow, then capped at INT_MAX for
        // the comparison. Amounts of 0 or less ask for nothing, and an empty cost counts as held.
        long long needed = 0;
        for (const tResourceRef& other : cost)
            if (other->resourceType == entry->resourceType && other->amount > 0) needed += other->amount;
        if (needed > 0 && !isResourceAvailable(entry->resourceType, int(std::min<long long>(needed, INT_MAX))))
            return 0;
    }
    return 1;
}

// Pays everything or nothing. Each paid entry is set to 0 in the caller's own list, so a second
// call with that list finds nothing left to pay and takes nothing twice. The icons fly to (x, y),
// one for each unit.
void tResources::payOnce(std::vector<tResourceRef>& cost, float x, float y) {
    if (!holdsAll(cost)) return;
    for (const tResourceRef& entry : cost) {
        if (entry->amount <= 0) continue;
        depleteResource(entry->resourceType, entry->amount);
        createOutGoingParticles(entry->resourceType, entry->amount, x, y);
        entry->amount = 0;
    }
}

void tResources::addResource(int kind, int amount) {
    if (tResourceRef entry = firstEntry(kind))
        entry->amount += amount;
    else
        resources.push_back(tResource::init(kind, amount));
    // Comes after the counter is updated or created, because the icons look up that counter as
    // their target. The amount counts at once and does not wait for them to land.
    createIncomingParticles(kind, amount);
}

// Each unit left over is worth 100 times its points: 12 wood and 3 tools give 100 * (12 * 1 + 3 *
// 3) = 2100.
int tResources::getResourceScore() const {
    double total = 0;
    for (const tResourceRef& entry : resources) total += double(entry->score) * double(entry->amount);
    return int(100.0 * total);
}

void tResources::createIncomingParticles(int kind, int count) {
    float sx = 0, sy = 0;
    if (level) level->getChiefHutPosition(sx, sy);
    const int slot = lastEntryIndex(kind);
    // The target is computed from the slot number and not read from the entry, since a counter
    // that was just added has not been drawn and holds no position yet.
    const float tx = slot >= 0 ? barSlotX(slot) : 0;
    const float ty = slot >= 0 ? kBarSlotY : 0;
    for (int i = 0; i < count; ++i) createResParticle(kind, sx, sy, tx, ty);
}

void tResources::createOutGoingParticles(int kind, int count, float x, float y) {
    const int slot = lastEntryIndex(kind);
    const float sx = slot >= 0 ? resources[size_t(slot)]->x : 0;
    const float sy = slot >= 0 ? resources[size_t(slot)]->y : 0;
    for (int i = 0; i < count; ++i) createResParticle(kind, sx, sy, x, y);
}

void tResources::createResParticle(int kind, float sx, float sy, float tx, float ty) {
    resParticleManager->addParticle(kind, sx, sy, tx, ty);
}

void tResources::setupTempDialog(float x, float y, const std::string& text) {
    tempDx = x;
    tempDy = y;
    tempText = text;
}

// Opens 20 px right of and below the mouse and is pushed back if it would cross the right or
// bottom margin. On a screen 1024 wide with the mouse at 950, a box of 160 would end at 1130, so
// px becomes 1024 - 160 - 5 = 859.
void tResources::popupPosition(float w, float h, float& px, float& py, float bottomMargin) {
    px = g.mouseX + 20;
    py = g.mouseY + 20;
    if (px + w > float(g.virtualWidth) - 5) px = float(g.virtualWidth) - w - 5;
    if (py + h > float(g.virtualHeight) - bottomMargin) py = float(g.virtualHeight) - h - bottomMargin;
}

void tResources::drawPopups() {
    platform::SetAlpha(1);
    platform::SetColor(255, 255, 255);
    // While a conversation runs, neither tooltips nor selection popups are drawn.
    if (level && level->conversationState() == CONVERSATION_RUNNING) return;
    if (!tempText.empty()) {
        drawOneLinePopup(tempText);
        // Emptied after use, so a tooltip lasts only as long as something sets its text again each
        // frame.
        tempText = "";
    }
    if (selectedBuildingR) drawBuildPopup(*selectedBuildingR);
    if (selectedBuildingG) drawProductionPopup(*selectedBuildingG);
    if (selectedObstacle) drawClearingPopup(*selectedObstacle);
    if (selectedCollectable) drawCollectPopup(*selectedCollectable);
}

float tResources::popupWidth(const std::string& title, const std::string& font, float least) {
    return std::max(tFonts::getTextWidth(title, font) + 2 * kTitleInset, least);
}

// Fits the box including its padding onto the screen, then moves px and py inwards. From here on
// they mean the corner of the content, and drawPopupBox steps back out by the same padding.
void tResources::placePopup(float w, float h, float& px, float& py, float bottomMargin) {
    popupPosition(w + 2 * kPopupPadX, h + 2 * kPopupPadY, px, py, bottomMargin);
    px += kPopupPadX;
    py += kPopupPadY;
}

void tResources::drawPopupBox(float px, float py, float w, float h) {
    drawBackbox(int(px - 2 - kPopupPadX), int(py - 2 - kPopupPadY), int(w + 4 + 2 * kPopupPadX),
                int(h + 4 + 2 * kPopupPadY));
}

// Places the popup, draws the box and then the title over it. px and py come back as the corner of
// the content; the return value is the x of the icon column that the rows share.
float tResources::openPopup(const std::string& title, float least, float h, float& px, float& py) {
    const float w = popupWidth(title, fntName, least);
    placePopup(w, h, px, py);
    drawPopupBox(px, py, w, h);
    tFonts::drawtxt(title, px + kTitleInset, py + 2, fntName);
    return px + 20;
}

void tResources::drawOneLinePopup(const std::string& text) {
    float px = 0, py = 0;
    openPopup(text, 0, kTooltipHeight, px, py);
}

void tResources::drawCostEntry(tResource& entry, float x, float y) {
    entry.draw(x, y, 1, 1 - isResourceAvailable(entry.resourceType, entry.amount));
}

void tResources::drawWorkerIcon(float x, float y) const {
    if (level && level->workers && level->workers->workerIcon)
        platform::DrawImage(level->workers->workerIcon, x, y, 0);
}

void tResources::drawBuildPopup(tBuilding& building) {
    // Once a worker is assigned the cost no longer matters, and one line about adding workers
    // replaces the whole popup. Clearing and collecting do the same.
    if (building.buttons && building.buttons->workersAssigned >= 1) {
        drawOneLinePopup(tss::gettxt("[Add_Worker]"));
        return;
    }
    // Stands in for a missing cost list so that the rows below need no null test. It must live as
    // long as the reference to it.
    const std::vector<tResourceRef> noCost;
    const auto& cost = building.rebuildingResources ? building.rebuildingResources->resources : noCost;
    // Leaves 20 px below the centre of the last row. Three costs give 5 * 40 - 20 = 180: the costs
    // stand at 40, 80 and 120 and the worker row at 160.
    const float h = float(cost.size() + 2) * kBuildRowStep - 20;
    float px = 0, py = 0;
    const float ix = openPopup(building.rebuildText, kPopupMinWidth, h, px, py);
    float row = py + kTitleGap;
    for (const tResourceRef& entry : cost) {
        drawCostEntry(*entry, ix, row);
        row += kBuildRowStep;
    }
    drawWorkerIcon(ix, row);
    tFonts::drawtxt(tss::gettxt("[Max]") + " " + std::to_string(building.maxRepairers), ix + kAmountDx,
                    row + kAmountDy, fntName);
    platform::SetColor(255, 255, 255);
}

void tResources::drawProductionPopup(tBuilding& building) {
    const std::vector<tResourceRef> noInput;
    const auto& input = building.productionResources ? building.productionResources->resources : noInput;
    // Two inputs give 5 * 50 - 30 = 220, with rows at 40, 90 and 140 and the product at 195.
    // Without a product its row is taken off again, which leaves 180.
    float h = float(input.size() + 3) * kProductionRowStep - 30;
    if (!building.resourceProduced) h -= 40;
    drawWorkPopup(building.gatheringText, h, "x 1 ", input, "standard.12", building.resourceProduced.get());
}

// Common layout for production and clearing: the crew row first, then each entry with a plus sign
// above it, and last the yield if there is one. The caller works out h, so a change to the row
// spacing here must be matched in both callers.
void tResources::drawWorkPopup(const std::string& title, float h, const std::string& crewText,
                               const std::vector<tResourceRef>& entries, const std::string& plusFont,
                               tResource* given) {
    float px = 0, py = 0;
    const float ix = openPopup(title, kPopupMinWidth, h, px, py);
    float row = py + kTitleGap;
    drawWorkerIcon(ix, row);
    tFonts::drawtxt(crewText, ix + kAmountDx, row + kAmountDy, fntName);
    row = py + kTitleGap + kProductionRowStep;
    for (const tResourceRef& entry : entries) {
        // Rows are 50 px apart, so 35 px above this row is 15 px below the centre of the previous
        // one, which puts the sign between the two.
        tFonts::drawtxt("+", ix + kOperatorDx, row - 35, plusFont);
        drawCostEntry(*entry, ix, row);
        row += kProductionRowStep;
    }
    if (given) drawGivenEntry(*given, ix, row);
    platform::SetColor(255, 255, 255);
}

// Draws the equals sign in the gap above, then a plus sign and the yielded resource side by side,
// 5 px lower than an ordinary row. A yield is not checked against the stock, hence the 0 for red.
void tResources::drawGivenEntry(tResource& given, float ix, float row) {
    tFonts::drawtxt("=", ix + kOperatorDx, row - 35, "standard.12");
    const float r = row + 5;
    tFonts::drawtxtButton("+", ix, r - 20, "symbols2");
    given.draw(ix + 35, r, 1, 0);
}

void tResources::drawClearingPopup(tObstacle& obstacle) {
    if (obstacle.obstacleButtons && obstacle.obstacleButtons->workersAssigned >= 1) {
        drawOneLinePopup(tss::gettxt("[Add_Worker]"));
        return;
    }
    const std::vector<tResourceRef> noCost;
    const auto& cost = obstacle.clearingResources ? obstacle.clearingResources->resources : noCost;
    const float h = float(cost.size() + 3) * kProductionRowStep - 20;
    // The font table gives the obstacle's plus signs a handle of their own, "symbol2".
    drawWorkPopup(obstacle.clearingText, h, tss::gettxt("[Max]") + " " + std::to_string(obstacle.maxClearers),
                  cost, "symbol2", obstacle.resourceGiven.get());
}

void tResources::drawCollectPopup(tCollectable& collectable) {
    if (collectable.buttons && collectable.buttons->workersAssigned >= 1) {
        drawOneLinePopup(tss::gettxt("[Add_Worker]"));
        return;
    }
    const float w = popupWidth(collectable.collectText, fntName, kCollectPopupMinWidth);
    const float h = kCollectPopupHeight;
    float px = g.mouseX + 20, py = g.mouseY + 20;
    if (px + w + 2 * kPopupPadX > float(g.virtualWidth) - 5) px = float(g.virtualWidth) - w - 2 * kPopupPadX - 5;
    // 120 is the popup's height of 60 plus the bottom margin of 60, so it has to change together
    // with kCollectPopupHeight. Unlike placePopup, this test leaves the vertical padding out of
    // the height.
    if (py + h > float(g.virtualHeight) - 60) py = float(g.virtualHeight) - 120;
    px += kPopupPadX;
    py += kPopupPadY;
    drawPopupBox(px, py, w, h);
    tFonts::drawtxt(collectable.collectText, px + kTitleInset, py + 2, fntName);
    tFonts::drawtxtButton("+", px + 15, py + 20, "symbols2");
    if (collectable.resourceGiven) collectable.resourceGiven->draw(px + 50, py + 40, 1, 0);
    platform::SetColor(255, 255, 255);
}

void tResources::setBackBoxColour() {
    platform::SetColor(218, 179, 117);
}

void tResources::drawbackboxSquare(int x, int y, int w, int h) {
    // The black rectangle reaches 1 px beyond the box on each side. It must be drawn first, so
    // that the fill leaves just that rim visible.
    platform::SetColor(0, 0, 0);
    platform::DrawRect(float(x - 1), float(y - 1), float(w + 2), float(h + 2));
    setBackBoxColour();
    platform::DrawRect(float(x), float(y), float(w), float(h));
    platform::SetColor(255, 255, 255);
}

void tResources::drawBackbox(int x, int y, int w, int h) {
    drawBackboxWithCorner(boxCorner, x, y, w, h);
}

// Builds the box from two crossing bars, which leave out the corners, and one corner image turned
// four ways. Boxes too small for that are drawn square. Without a corner image the four corners
// stay open.
void tResources::drawBackboxWithCorner(const platform::ImageRef& corner, int x, int y, int w, int h) {
    if (w < kRoundBoxMinimum || h < kRoundBoxMinimum) {
        drawbackboxSquare(x, y, w, h);
        return;
    }
    platform::SetColor(0, 0, 0);
    platform::DrawRect(float(x + 10), float(y - 1), float(w - 20), float(h + 2));
    platform::DrawRect(float(x - 1), float(y + 10), float(w + 2), float(h - 20));
    setBackBoxColour();
    // The fill starts 2 px inside the black bars on the outer edges, which leaves an outline. Both
    // black bars must come before both fills, or the second black bar would cover the first fill
    // where they cross.
    platform::DrawRect(float(x + 10), float(y + 1), float(w - 20), float(h - 2));
    platform::DrawRect(float(x + 1), float(y + 10), float(w - 2), float(h - 20));
    if (corner) {
        // Each corner covers the 11 by 11 pixels round the pixel (x + 4, y + 4) and its mirrors: drawn on that
        // pixel's centre, so that the rotated corners land on whole pixels too and meet the rectangles.
        struct Corner {
            int cx, cy;
            float angle;
        };
        // For a box of 100 by 60 at the origin the centres are (4, 4), (95, 4), (95, 55) and (4,
        // 55). The first image covers pixels -1 to 9 and so meets the bar that starts at 10.
        const Corner corners[4] = {
            {x + 4, y + 4, 0}, {x + w - 5, y + 4, 90}, {x + w - 5, y + h - 5, 180}, {x + 4, y + h - 5, 270}};
        for (const Corner& c : corners) {
            platform::SetRotation(c.angle);
            platform::DrawImage(corner, float(c.cx) + 0.5f, float(c.cy) + 0.5f);
        }
    }
    // The loop ends at 270 degrees; without this reset, whatever is drawn next would be turned
    // too.
    platform::SetRotation(0);
    platform::SetColor(255, 255, 255);
}
