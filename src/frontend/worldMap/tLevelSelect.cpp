/*
 * Builds one area's board from its table row and takes it through four states: hidden, appearing,
 * shown and disappearing. A click on the icon in doEventsIcon starts the cycle, doEvents carries
 * it on frame by frame, and the back button starts the way out. Both fades share one clock,
 * appearTime, which runs up from 0 to kFadeMillis and later down again, with alpha worked out from
 * it. The board drives the map's zoom through parent, a plain pointer, so the map has to outlive
 * its boards.
 */
#include "frontend/worldMap/tLevelSelect.h"

#include "frontend/worldMap/tAreaSelect.h"
#include "frontend/worldMap/tLevelSelectforestClouds.h"
#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tUsers.h"
#include "shell/tss.h"

namespace {
constexpr float kGridStep = 120;
constexpr float kFadeStart = 1000;  // the map zooms during the first second, the board fades in the next

// Gives 0 without a profile or for a level outside 0 to CAMPAIGN_LEVELS, so callers can treat "no
// profile" and "not yet won" alike.
int scoreOf(int level) {
    const tUserRef& user = tUsers::currentUser;
    return user && level >= 0 && level <= CAMPAIGN_LEVELS ? user->levelScores[size_t(level)] : 0;
}
}  // namespace

std::shared_ptr<tLevelSelect> tLevelSelect::init(tAreaSelect* map, const LevelSelectArea& area) {
    auto board = std::make_shared<tLevelSelect>();
    board->parent = map;
    for (int i = 0; i < area.decorationCount; ++i) {
        const LevelSelectDecoration& decoration = area.decorations[size_t(i)];
        // A decoration without an image key stands for the drifting clouds, which take no position
        // from the table.
        if (decoration.image)
            board->levelImages.push_back(
                tLevelSelectImage::init(decoration.image, decoration.at.x, decoration.at.y, 1));
        else
            board->levelImages.push_back(tLevelSelectforestClouds::init2());
    }
    const std::string title = tss::gettxt(area.titleId);
    board->levelTexts.push_back(tLevelSelectText::init(title, area.title.x, area.title.y, "standard.36", 1));
    if (area.selectInstruction)
        board->levelTexts.push_back(tLevelSelectText::init(tss::gettxt("[LevelSelect_SelectInstruction]"),
                                                           area.title.x, area.title.y + 60, "standard.12", 0));
    board->imgIcon = tImages::getImage(area.iconKey);
    board->imgIconHighlight = tImages::getImage(std::string(area.iconKey) + ".highlight");
    board->mapName = title;
    board->mapNameX = area.mapName.x;
    board->mapNameY = area.mapName.y;
    board->iconX = area.icon.x;
    board->iconY = area.icon.y;
    board->levelLowerBound = area.firstLevel;
    // The bounds are inclusive: with fifteen levels to an area, a first level of 16 gives 16 to
    // 30.
    board->levelUpperBound = area.firstLevel + LEVELS_PER_AREA - 1;
    board->xOffset = area.grid.x;
    board->yOffset = area.grid.y;
    board->columns = area.columns;
    board->button_back = tButton::newButton(area.back.x, area.back.y, "button.small",
                                            "[LevelSelect_BackButtonText]", "standard.24");
    // Must come after the level bounds, grid offset and column count are set, because it reads
    // them, and before the other buttons are added, because it empties levelButtons first.
    board->init_prepareButtons();

    auto& buttons = board->levelButtons;
    // The bonus and the ending film exist only if the area's last level had a score when the board
    // was built; a later win shows up only on a newly built board.
    if (scoreOf(board->levelUpperBound) > 0) {
        buttons.push_back(tLevelSelectButton::newBonusButton(area.bonusAt.x, area.bonusAt.y, area.bonus));
        if (area.hasEnding)
            buttons.push_back(tLevelSelectButton::newFilmButton(area.endingAt.x, area.endingAt.y,
                                                                tLevelSelectButton::kStoryEnding));
    }
    buttons.push_back(tLevelSelectButton::newFilmButton(area.filmAt.x, area.filmAt.y, area.film));
    for (int i = 0; i < 3; ++i) {
        const LevelSelectPlace& at = area.challengesAt[size_t(i)];
        buttons.push_back(tLevelSelectButton::newChallengeButton(at.x, at.y, area.firstChallenge + i));
    }
    return board;
}

void tLevelSelect::init_prepareButtons() {
    levelButtons.clear();
    isAvailable = 1;
    int column = 0;
    int row = 0;
    for (int i = 1; i <= LEVELS_PER_AREA; ++i) {
        levelButtons.push_back(tLevelSelectButton::newLevelButton(
            xOffset + kGridStep * float(column), yOffset + kGridStep * float(row), levelLowerBound + i - 1));
        // Fills the grid row by row: with three columns, the fourth level starts the second row,
        // kGridStep lower.
        if (++column >= columns) {
            column = 0;
            ++row;
        }
    }
    // An area opens once the last level of the one before has a score.
    if (levelLowerBound > 1 && scoreOf(levelLowerBound - 1) == 0) isAvailable = 0;
}

tLevelSelectButtonRef tLevelSelect::findButton(int kind, int number) const {
    for (const auto& button : levelButtons)
        if (button->kind == kind && button->levelNumber == number) return button;
    return nullptr;
}

void tLevelSelect::doEvents() {
    switch (state) {
        case LEVEL_SELECT_APPEARING:
            doEvents_appearing();
            break;
        case LEVEL_SELECT_SHOWN:
            for (const auto& button : levelButtons) {
                button->doEvents();
                // The click flag is cleared before the start, so one click starts the level or
                // film once.
                if (button->hasBeenClicked != 1) continue;
                button->hasBeenClicked = 0;
                button->start();
            }
            button_back->doEvents();
            if (button_back->hasBeenClicked == 1) {
                button_back->hasBeenClicked = 0;
                // The clock is set to its full value, from which the fade-out counts down;
                // informParent is cleared so that the zoom out is asked for once in this round.
                appearTime = kFadeMillis;
                state = LEVEL_SELECT_DISAPPEARING;
                informParent = 0;
            }
            doEvents_others();
            break;
        case LEVEL_SELECT_DISAPPEARING:
            doEvents_disapearing();
            break;
        default:
            break;
    }
}

// Runs only while the board is shown, so clouds stand still during both fades.
void tLevelSelect::doEvents_others() {
    for (const auto& image : levelImages) image->doEvents();
    for (const auto& text : levelTexts) text->doEvents();
}

// gameDelta is in seconds, the clock in milliseconds. Up to kFadeStart alpha keeps its earlier
// value of 0; at 1500 it is (1500 - 1000) / 1000 = 0.5, and the end sets it to exactly 1.
void tLevelSelect::doEvents_appearing() {
    appearTime += 1000 * g.gameDelta;
    if (appearTime >= kFadeMillis) {
        alpha = 1;
        state = LEVEL_SELECT_SHOWN;
    } else if (appearTime >= kFadeStart) {
        alpha = (appearTime - kFadeStart) / kFadeStart;
    }
}

// The mirror of the fade-in: alpha falls to 0 by the time the clock is down to 1000, and the board
// stays in this state, unseen, until the clock reaches 0.
void tLevelSelect::doEvents_disapearing() {
    appearTime -= 1000 * g.gameDelta;
    if (informParent == 0) {
        parent->setZoomOut();
        informParent = 1;
    }
    alpha = appearTime > kFadeStart ? (appearTime - kFadeStart) / kFadeStart : 0;
    if (appearTime <= 0) {
        appearTime = 0;
        state = LEVEL_SELECT_HIDDEN;
    }
}

void tLevelSelect::draw() {
    // Images and texts multiply their own alpha into this one and put it back, so it holds for the
    // buttons too. It is reset to 1 at the end so that later drawing is not faded.
    platform::SetAlpha(alpha);
    for (const auto& image : levelImages) image->draw();
    for (const auto& text : levelTexts) text->draw();
    drawButtons();
    platform::SetAlpha(1);
}

void tLevelSelect::drawButtons() {
    for (const auto& button : levelButtons) button->draw();
    button_back->draw();
}

void tLevelSelect::doEventsIcon() {
    if (isAvailable == 0) return;
    // The hit test uses the same converted position as drawIcon, so it follows the icon as drawn;
    // setZoomIn gets the unconverted map position.
    isHighlighted = platform::ImagesCollide(imgIcon, int(parent->getXoffset(iconX)), int(parent->getYoffset(iconY)),
                                            0, g.imgPointer, int(g.mouseX), int(g.mouseY), 0);
    if (isHighlighted == 1 && g.mouseHit == 1) {
        parent->setZoomIn(iconX, iconY);
        // Uses up the click, so that nothing checked later in the frame acts on it as well.
        g.mouseHit = 0;
        state = LEVEL_SELECT_APPEARING;
        isHighlighted = 0;
    }
}

void tLevelSelect::drawIcon() {
    if (isAvailable == 0) return;
    const float x = parent->getXoffset(iconX);
    const float y = parent->getYoffset(iconY);
    platform::DrawImage(imgIcon, x, y, 0);
    // The highlight and the name belong to the resting map; during a zoom only the bare icon is
    // drawn.
    if (parent->state != AREA_SELECT_MAP) return;
    if (isHighlighted == 1) platform::DrawImage(imgIconHighlight, x, y, 0);
    tFonts::drawtxtMid(mapName, mapNameX, mapNameY, "standard.24");
}
