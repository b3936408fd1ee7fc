/*
 * Turns the level script's goal lines into goals, compares each with the level's stock, buildings
 * and obstacles every frame, and ends the level once all are met together. The panel's init()
 * reads the goals and then lays out the board, whose resting places depend on its number of rows.
 * Each frame doEvents() updates the goals, may win the level, slides the board in and runs the
 * particles. draw() places the lines and leaves in each goal the position and width its star
 * starts from. A hovered line fills the single tooltip text, which is emptied once drawn.
 */
#include "level/panels/tTargets.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScript.h"
#include "level/levelStates.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/scenery/tEndingFireworks.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/particles/tParticles.h"
#include "shell/soundLib.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {
// A goal's line: this prefix and a word of the goal table, the value in its first field.
constexpr std::string_view kTargetPrefix = "target_";

constexpr float kLineSpacing = 26;
// The lines have 655 px to share. Columns this far apart start at 0, 225 and 450; a fourth would
// start at 675, so more than six goals cannot keep this spacing.
constexpr float kColumnSpacing = 225;
constexpr float kTooltipHeight = 23;
// The board's two rows of lines; where its lines start and where they must end, from its centre (the
// inlays under the lines run from 10 px inside the board's left edge to 10 px inside its right edge, and
// the first letter stands 5 px into the inlay, clear of the board's rim and the screen's edge); and the top
// line above its centre.
constexpr int kBoardRows = 2;
constexpr float kFirstLineDx = 325;
constexpr float kLastLineDx = 330;
constexpr float kFirstLineDy = 22;
// How far the board's top lies above its centre, its transparent rim not counted; the board's picture's
// second row, with the gap above it, starts this far below the centre.
constexpr float kBoardTopDy = 28;
constexpr float kSecondRowDy = 4;
// The highest the board's top may grow to: the stock bar's lower edge.
constexpr float kHighestBoardTop = 60;
// Room between a column's widest line, tick included, and the next column: at least, and at most once the
// columns are spread over the board.
constexpr float kLeastColumnGap = 14;
constexpr float kMostColumnGap = 40;
// The tick of a met goal stands this far after its line's last letter, clear of it.
constexpr float kTickGap = 4;

// The id alone decides how a goal is counted, so a new goal's number must lie in the range of its
// sort. The special goals, from 10001 up, fall in none of the three.
bool isResourceGoal(int id) {
    return id >= 1 && id <= 99;
}
bool isBuildingGoal(int id) {
    return id >= 100 && id <= 999;
}
bool isObstacleGoal(int id) {
    return id >= 1000 && id <= 9999;
}

}  // namespace

// `counted` is read according to the range the row's id lies in, so the two must agree. The list
// is built at the first call and then stays, so pointers to its rows remain valid.
const std::vector<tTargetKind>& targetKinds() {
    static const std::vector<tTargetKind> kinds = {
        {TARGET_WOOD, "wood", RESOURCE_WOOD, "wood"},
        {TARGET_STONE, "stone", RESOURCE_STONE, "stone"},
        {TARGET_TOOLS, "tools", RESOURCE_TOOLS, "tools"},
        {TARGET_FLOUR, "flour", RESOURCE_FLOUR, "flour"},
        {TARGET_BREAD, "bread", RESOURCE_BREAD, "bread"},
        {TARGET_BALLOONS, "balloons", RESOURCE_BALLOONS, "balloons"},
        {TARGET_SCRAPMETAL, "scrapMetal", RESOURCE_SCRAPMETAL, "scrapMetal"},
        {TARGET_SHEETMETAL, "sheetMetal", RESOURCE_SHEETMETAL, "sheetMetal"},
        {TARGET_VAPOUR, "vapour", RESOURCE_VAPOUR, "vapour"},
        {TARGET_RUBBER, "rubber", RESOURCE_RUBBER, "Rubber"},
        {TARGET_DIVINGSUITS, "divingSuits", RESOURCE_DIVINGSUITS, "DivingSuits"},
        {TARGET_CORAL, "coral", RESOURCE_CORAL, "Coral"},
        {TARGET_HARDHATS, "hardhats", RESOURCE_HARDHATS, "hardhats"},
        {TARGET_CRYSTALS, "crystals", RESOURCE_CRYSTALS, "crystals"},
        {TARGET_SPACESUITS, "spaceSuits", RESOURCE_SPACESUITS, "spaceSuits"},
        {TARGET_HOUSES, "houses", BUILDING_HOUSE, "houses"},
        {TARGET_SAWMILLS, "sawmills", BUILDING_SAWMILL, "sawmills"},
        {TARGET_UMBRELLAS, "umbrellas", BUILDING_UMBRELLA, "umbrellas"},
        {TARGET_SHELTERS, "shelters", BUILDING_DRAGONSHELTER, "shelters"},
        {TARGET_WINDMILLS, "windmills", BUILDING_WINDMILL, "windmills"},
        {TARGET_BAKERIES, "bakeries", BUILDING_BAKERY, "bakeries"},
        {TARGET_WEATHERSTATIONS, "weatherStations", BUILDING_WEATHERSTATION, "weatherStations"},
        {TARGET_BALLOONAGE, "balloonage", BUILDING_BALLOONAGE, "balloonage"},
        {TARGET_BALLOONHOOKS, "balloonHooks", BUILDING_BALLOONHOOK, "balloonHooks"},
        {TARGET_FOUNDRIES, "foundries", BUILDING_FOUNDRY, "foundries"},
        {TARGET_PIPES, "pipes", BUILDING_PIPES, "pipes"},
        {TARGET_DIVINGSHOPS, "divingShops", BUILDING_DIVINGSHOP, "DivingShops"},
        {TARGET_BUBBLECATCHERS, "bubbleCatchers", BUILDING_BUBBLECATCHER, "bubbleCatchers"},
        {TARGET_CORALLAMPS, "coralLamps", BUILDING_CORALLAMP, "coralLamps"},
        {TARGET_DOLPHINS, "dolphins", BUILDING_TRAPPEDDOLPHIN, "dolphins"},
        {TARGET_HELMETEERS, "helmeteers", BUILDING_HELMETEERS, "helmeteers"},
        {TARGET_BRIDGES, "bridges", BUILDING_BRIDGE, "bridges"},
        {TARGET_GATES, "gates", BUILDING_GATE, "gates"},
        {TARGET_CRYSTALCUTTERS, "crystalCutters", BUILDING_CRYSTALCUTTER, "crystalCutters"},
        {TARGET_SHIELDS, "shields", BUILDING_SHIELD, "shields"},
        {TARGET_TOOLSHEDS, "toolsheds", BUILDING_TOOLSHED, "toolsheds"},
        {TARGET_WOODPILES, "woodPiles", OBSTACLE_WOODPILE, "woodpiles"},
        {TARGET_ROCKPILES, "rockPiles", OBSTACLE_ROCKPILE, "rockpiles"},
        {TARGET_VINES, "vines", OBSTACLE_VINEBUSH, "vineBushes"},
        {TARGET_SCRAPPILES, "scrapPiles", OBSTACLE_SCRAPMETAL, "scrapPiles"},
        {TARGET_RUBBERPLANTS, "rubberPlants", OBSTACLE_RUBBERPLANT, "rubberPlants"},
        {TARGET_CORALSTEM, "coralStem", OBSTACLE_CORAL, "coralStem"},
        {TARGET_CRYSTALDEPOSITS, "crystalDeposits", OBSTACLE_CRYSTAL, "crystalDeposits"},
        {TARGET_AIRSHIP, "airship", 0, ""},
        {TARGET_SIGNALLER, "signaller", 0, ""},
    };
    return kinds;
}

const tTargetKind* findTargetKind(int id) {
    for (const tTargetKind& kind : targetKinds())
        if (kind.id == id) return &kind;
    return nullptr;
}

int targetKindFromKey(const std::string& key) {
    for (const tTargetKind& kind : targetKinds())
        if (bl::sameIgnoringCase(kind.scriptKey, key)) return kind.id;
    return 0;
}

// ---- one goal ----

tTargetRef tTarget::init(int kind, int value, tTargets* parent) {
    auto target = std::make_shared<tTarget>();
    target->targetType = kind;
    target->targetValue = value;
    target->parent = parent;
    target->getTargetText();
    return target;
}

void tTarget::getTargetText() {
    const tTargetKind* kind = findTargetKind(targetType);
    // The special goals have an empty text key, so both texts stay empty and their line is just
    // the "> " that draw() puts in front.
    if (!kind || kind->textKey[0] == '\0') {
        targetText.clear();
        targetTextShort.clear();
        return;
    }
    const std::string key = std::string("[target_") + kind->textKey;
    targetText = tss::gettxt(key + "]");
    targetTextShort = tss::gettxt(key + "_short]");
}

int tTarget::missing() const {
    // In a wider type: a goal value typed far too large or small must not overflow.
    const long long left = static_cast<long long>(targetValue) - targetAchievement;
    // A goal of 10 with 4 reached leaves 6; with 12 reached the difference is -2 and counts as 0.
    return int(std::clamp(left, 0LL, static_cast<long long>(INT_MAX)));
}

std::string tTarget::fillIn(const std::string& text) const {
    return bl::replaceAll(bl::replaceAll(text, '%', std::to_string(targetValue)), '#', std::to_string(missing()));
}

float tTarget::widestLine() const {
    // What is still missing is never more than the value: at its widest, the widest digit as often as the
    // value has digits.
    char widestDigit = '0';
    for (char digit = '1'; digit <= '9'; ++digit)
        if (tFonts::getTextWidth(std::string(1, digit), "targets") >
            tFonts::getTextWidth(std::string(1, widestDigit), "targets"))
            widestDigit = digit;
    const std::string value = std::to_string(targetValue);
    // A value of 25 gives two of the widest digit, room for every amount from 0 to 25. A negative
    // value is taken as 0, one digit.
    const std::string widestMissing(std::to_string(std::max(targetValue, 0)).size(), widestDigit);
    const std::string line =
        "> " + bl::replaceAll(bl::replaceAll(targetTextShort, '%', value), '#', widestMissing);
    const float width = tFonts::getTextWidth(line, "targets");
    const float tick = tFonts::getTextWidth(tss::gettxt("[mm_tick]"), "symbols3");
    return width + kTickGap + tick;
}

void tTarget::doEvents() {
    targetNewlyAchieved = 0;
    // A special goal matches none of these, so its targetAchievement is left alone here; with a
    // value of 1 it is met once that reaches 1.
    if (isResourceGoal(targetType))
        doEvents_resources();
    else if (isBuildingGoal(targetType))
        doEvents_buildings();
    else if (isObstacleGoal(targetType))
        doEvents_obstacles();

    if (targetAchievement >= targetValue) {
        if (targetAchieved == 0) targetNewlyAchieved = 1;
        targetAchieved = 1;
    } else {
        // A goal can be lost again, as when stock is spent. Clearing the tick and the strike lets
        // it start afresh, with a new star, when it is met again.
        targetAchieved = 0;
        targetNewlyAchieved = 0;
        addTickAndLine = 0;
        lineLength = 0;
    }
    if (targetNewlyAchieved == 1 && parent && parent->particles) {
        // The star gets dx, dy and myWidth as the last draw() left them. It holds plain pointers
        // to this goal and the particle list and keeps neither alive.
        auto star = tParticle_targetStar::init(dx, dy, myWidth, 80);
        star->parent = parent->particles.get();
        star->target = this;
        parent->particles->add(star);
    }
}

void tTarget::starReached(float length) {
    // doEvents() zeroes lineLength when the goal is lost; without this check a star still running
    // would bring the strike back.
    if (targetAchieved == 1) lineLength = length;
}

void tTarget::starArrived() {
    if (targetAchieved == 1) addTickAndLine = 1;
}

void tTarget::doEvents_resources() {
    const tTargetKind* kind = findTargetKind(targetType);
    tLevel* level = parent ? parent->level : nullptr;
    if (!kind || !level || !level->resources) return;
    // The goal follows the stock at hand, not the total ever gathered. With no entry of the kind
    // the previous amount stands; with several, the last one counts.
    for (const tResourceRef& entry : level->resources->resources)
        if (entry && entry->resourceType == kind->counted) targetAchievement = entry->amount;
}

void tTarget::doEvents_buildings() {
    const tTargetKind* kind = findTargetKind(targetType);
    // An id in the building range without a row in the table counts chief huts.
    const int type = kind ? kind->counted : BUILDING_CHIEFHUT;
    tLevel* level = parent ? parent->level : nullptr;
    int count = 0;
    if (level && level->buildings) {
        // Counted afresh each frame, so a building that goes into rebuilding drops out and may
        // undo a met goal.
        for (const tBuildingRef& building : level->buildings->buildings)
            if (building && building->buildingType == type && building->state != BUILDINGSTATE_REBUILDING) ++count;
    }
    targetAchievement = count;
}

void tTarget::doEvents_obstacles() {
    const tTargetKind* kind = findTargetKind(targetType);
    tLevel* level = parent ? parent->level : nullptr;
    int cleared = 0;
    if (kind && level && level->obstacles) {
        // A cleared obstacle counts only while it stays in this list in the cleared state; taking
        // it out would lower the count again.
        for (const tObstacleRef& obstacle : level->obstacles->obstacles)
            if (obstacle->obstacleType == kind->counted && obstacle->state == OBSTACLE_CLEARED) ++cleared;
    }
    targetAchievement = cleared;
}

void tTarget::draw(float x, float y) {
    std::string line = "> " + fillIn(targetTextShort);
    tFonts::drawtxt(line, x, y, "targets");
    if (line != drawnLine) {
        drawnLineWidth = tFonts::getTextWidth(line, "targets");
        drawnLine = std::move(line);
    }
    const float w = drawnLineWidth;
    // The hover band is 28 px high but lines are 26 px apart: with lines at 100 and 126, a mouse
    // at 125 is over both. The lower line is drawn later, so its text replaces the other.
    if (parent && x < g.mouseX && g.mouseX < x + w && y - 2 < g.mouseY && g.mouseY < y + 26)
        parent->setupTempDialog(g.mouseX, g.mouseY, fillIn(targetText));
    const float fontHeight = tFonts::getFontHeight("targets");
    myWidth = w;
    dx = x;
    dy = y + fontHeight / 2;
    // After the star's arrival the whole line is struck and ticked; until then the strike reaches
    // as far as lineLength, and is left out up to 4 px. Alpha goes back to 1 so that later drawing
    // is not faded.
    if (addTickAndLine == 1) {
        platform::SetColor(20, 255, 20);
        // Just after the line's last letter, clear of it.
        if (tFonts::drawsTexts()) tFonts::drawtxt(tss::gettxt("[mm_tick]"), x + w + kTickGap, y - 5, "symbols3");
        platform::SetColor(255, 255, 255);
        platform::SetAlpha(0.7f);
        bl::drawBorderedLine(x, y + fontHeight / 2, myWidth, 2, 2);
        platform::SetAlpha(1);
    } else if (lineLength > 4) {
        platform::SetAlpha(0.7f);
        bl::drawBorderedLine(x, y + fontHeight / 2, lineLength, 2, 2);
        platform::SetAlpha(1);
    }
}

// ---- the goal panel ----

tTargetsRef tTargets::init(tLevel* level) {
    auto panel = std::make_shared<tTargets>();
    panel->level = level;
    // The order matters: the goals must be read before layOut() measures them, and layOut() must
    // set `rows` before hiddenY() can tell how far down a taller board starts.
    panel->getLevelData();
    panel->img = tImages::getImage("targets.back");
    panel->dx = 340;
    panel->layOut();
    panel->dy = panel->hiddenY();
    panel->duration = 1000;
    panel->boxCorner = tImages::getImage("rs.boxCorner");
    panel->fntName = "resource.12";
    panel->particles = tParticles::init();
    return panel;
}

void tTargets::getLevelData() {
    if (!level) return;
    for (const tScriptCommand* command : level->script.commands(kTargetPrefix)) {
        const int kind = targetKindFromKey(command->keyAfter(kTargetPrefix));
        if (kind == 0) {
            // A word outside the goal table adds no goal, so it cannot keep the level from being
            // won.
            command->dropUnknownKind(kTargetPrefix, "goal");
            continue;
        }
        // The airship and signaller goals ignore any amount in their script line: they are either
        // done or not.
        const int value = kind >= TARGET_AIRSHIP ? 1 : command->number(1);
        targets.push_back(tTarget::init(kind, value, this));
    }
}

int tTargets::allTargetsMet() const {
    for (const tTargetRef& target : targets)
        if (target->targetAchieved == 0) return 0;
    return 1;
}

void tTargets::doEvents() {
    int allMet = 1;
    // The loop goes on past an unmet goal, because each one must update its count, tick and star
    // every frame.
    for (const tTargetRef& target : targets) {
        target->doEvents();
        if (target->targetAchieved == 0) allMet = 0;
    }
    // The goals must all be met in the same frame; with none at all, allMet stays 1. Testing for
    // the playing state makes the win happen once, since winLevel() changes that state.
    if (allMet == 1 && level && level->levelState == LEVELSTATE_PLAYING) winLevel();
    doEvents_positioning();
    particles->doEvents();
}

void tTargets::winLevel() {
    level->levelState = LEVELSTATE_COMPLETE;
    if (level->workers) level->workers->sendAllHome();
    if (level->endLevelPanel) level->endLevelPanel->activate();
    if (level->levelTime) level->levelTime->levelEnded = 1;
    if (level->scenery) level->scenery->addForeground(tEndingFireworks::init2());
    soundLib::playMusic("completeFanfare", 0, 0);
}

float tTargets::extraHeight() const {
    return kLineSpacing * float(rows - kBoardRows);
}

float tTargets::hiddenY() const {
    // A taller board starts lower, so that none of it shows before it slides in.
    return float(g.virtualHeight) + 30 + extraHeight();
}

float tTargets::shownY() const {
    // The lowest line is at dy + 4, so it stops 26 px above the screen's bottom edge however many
    // rows there are; further rows are added on top.
    return float(g.virtualHeight) - 30;
}

void tTargets::doEvents_positioning() {
    // The board waits below the screen, its timer standing still, until the conversation is over.
    if (!level || level->conversationState() != CONVERSATION_OVER) return;
    if (moveTimer < duration) {
        moveTimer += 1000 * g.gameDelta;
        // A quarter of a sine wave, fast at first and slow at the end: 500 ms into 1000 it gives
        // 0.71, so 71 percent of the way is done. If the last step overshoots the duration, the
        // next frame sets shownY() exactly.
        const float s = std::min(float(std::sin(M_PI / 2 * moveTimer / duration)), 1.0f);
        dy = hiddenY() - (hiddenY() - shownY()) * s;
    } else {
        dy = shownY();
    }
}

void tTargets::layOut() {
    rows = kBoardRows;
    columnX.clear();
    if (targets.empty()) return;
    std::vector<float> widths;
    widths.reserve(targets.size());
    for (const tTargetRef& target : targets) widths.push_back(target->widestLine());
    const float room = kFirstLineDx + kLastLineDx;
    // The widest line of each column when columns hold `perColumn` lines.
    auto columnWidths = [&](int perColumn) {
        // Rounded up to give a part-filled last column its place: 5 goals at 2 a column make 3
        // columns, and goal 4, counted from 0, goes to column 2.
        std::vector<float> columns((widths.size() + size_t(perColumn) - 1) / size_t(perColumn), 0.0f);
        for (size_t i = 0; i < widths.size(); ++i)
            columns[i / size_t(perColumn)] = std::max(columns[i / size_t(perColumn)], widths[i]);
        return columns;
    };

    std::vector<float> columns = columnWidths(kBoardRows);
    bool fitsEvenColumns = true;
    for (size_t c = 0; c < columns.size(); ++c) {
        const float start = kColumnSpacing * float(c);
        const bool last = c + 1 == columns.size();
        // A column with another to its right may be at most 211 px wide. The last is bound by the
        // board's end instead: a third column, starting at 450, has 205 px.
        if (start + columns[c] > room || (!last && columns[c] + kLeastColumnGap > kColumnSpacing))
            fitsEvenColumns = false;
    }
    // columnX stays empty, which tells linePosition() to use the even spacing.
    if (fitsEvenColumns) return;

    // The board grows no higher than the stock bar; goals past what it then holds run on in more columns.
    const int mostRows = kBoardRows + std::max(0, int((shownY() - kBoardTopDy - kHighestBoardTop) / kLineSpacing));
    // Two rows are tried again first, as columns closed up to their lines may fit where even ones
    // did not. The first row count that fits wins, and mostRows ends the loop. On a screen 768 px
    // high that is 27: 738 - 28 - 60 leaves 650, or 25 further rows.
    for (rows = kBoardRows;; ++rows) {
        columns = columnWidths(rows);
        float total = kLeastColumnGap * float(columns.size() - 1);
        for (float w : columns) total += w;
        if (total <= room || rows >= mostRows || columns.size() == 1) {
            // Spare room is shared among the gaps. Widths of 240, 200 and 160 with two gaps of 14
            // make 628 of 655, so each gap grows to 27.5, the columns start at -325, -57.5 and
            // 170, and the last ends at 330. If nothing fits, spare is negative and the gap stays
            // 14. A single column has no gap to divide by.
            const float spare = columns.size() > 1 ? (room - total) / float(columns.size() - 1) : 0.0f;
            const float gap = kLeastColumnGap + std::clamp(spare, 0.0f, kMostColumnGap - kLeastColumnGap);
            float x = -kFirstLineDx;
            for (float w : columns) {
                columnX.push_back(x);
                x += w + gap;
            }
            return;
        }
    }
}

void tTargets::linePosition(int index, float& x, float& y) const {
    // Goals fill a column from top to bottom before the next one: with 3 rows, goal 4 is in column
    // 1, row 1, at y = dy - 22.
    const int column = index / rows;
    if (column < int(columnX.size()))
        x = dx + columnX[size_t(column)];
    else
        x = dx - kFirstLineDx + kColumnSpacing * float(column);
    y = dy - kFirstLineDy - extraHeight() + kLineSpacing * float(index % rows);
}

void tTargets::draw() {
    // The lines must come before the tooltip, since the hovered one sets its text; the tooltip
    // comes last to lie over lines and stars.
    drawBoard();
    for (size_t i = 0; i < targets.size(); ++i) {
        float x = 0, y = 0;
        linePosition(int(i), x, y);
        targets[i]->draw(x, y);
    }
    particles->draw();
    drawPopups();
}

void tTargets::drawBoard() {
    if (!img) return;
    // The picture is the board's rounded top and two rows; each further row repeats its second row below.
    const float top = dy - extraHeight();
    platform::DrawImage(img, dx, top);
    if (rows <= kBoardRows) return;
    int vx = 0, vy = 0, vw = 0, vh = 0;
    platform::GetViewport(vx, vy, vw, vh);
    for (int row = kBoardRows; row < rows; ++row) {
        // The last copy has its centre at dy, so the board's lower edge stays where it is with two
        // rows.
        const float centre = top + kLineSpacing * float(row - 1);
        const int from = int(std::lround(centre + kSecondRowDy));
        // Clips off the part of the copy above its second row, which would cover the rows already
        // drawn. The old viewport is put back after the loop, or the goal lines would be clipped
        // too.
        platform::SetViewport(0, from, g.virtualWidth, g.virtualHeight - from);
        platform::DrawImage(img, dx, centre);
    }
    platform::SetViewport(vx, vy, vw, vh);
}

void tTargets::setupTempDialog(float x, float y, const std::string& text) {
    tempDx = x;
    tempDy = y;
    tempText = text;
}

void tTargets::drawPopups() {
    platform::SetAlpha(1);
    platform::SetColor(255, 255, 255);
    if (tempText.empty()) return;
    const float w = tResources::popupWidth(tempText, fntName);
    const float h = kTooltipHeight;
    float px = 0, py = 0;
    // This panel's tooltips may come down to 5 px above the bottom edge, where the panel itself lies.
    tResources::placePopup(w, h, px, py, 5);
    // The box reaches 8 px past the content at the sides and 6 px above and below, so it is w + 16
    // wide and 35 high.
    drawBackbox(int(px - 2 - tResources::kPopupPadX), int(py - 2 - tResources::kPopupPadY),
                int(w + 4 + 2 * tResources::kPopupPadX), int(h + 4 + 2 * tResources::kPopupPadY));
    tFonts::drawtxt(tempText, px + tResources::kTitleInset, py + 2, fntName);
    // Emptied once shown, so the tooltip goes as soon as no line is hovered to set it again.
    tempText = "";
}

void tTargets::setBackBoxColour() {
    tResources::setBackBoxColour();
}

void tTargets::drawbackboxSquare(int x, int y, int w, int h) {
    tResources::drawbackboxSquare(x, y, w, h);
}

void tTargets::drawBackbox(int x, int y, int w, int h) {
    tResources::drawBackboxWithCorner(boxCorner, x, y, w, h);
}
