/*
 * Shows the flags of all achievements and the user's stack of totems, and celebrates what is new.
 * init asks for new achievements and picks the starting state; the celebrating state waits, fires
 * bursts at the new flags and then gives way to browsing for good. Browsing handles the exit
 * button, the hover texts and newly earned totems. dialogText is emptied in each doEvents and
 * filled again by what lies under the pointer, and draw turns it into the tooltip. The particles
 * stay null until something is celebrated.
 */
#include "frontend/achievements/tAchievementScreen.h"

#include <algorithm>

#include "level/achievements/tAchievements.h"
#include "level/panels/tResources.h"
#include "level/scenery/tEndingFireworks.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/tButton.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tUsers.h"
#include "shell/tss.h"

namespace {
constexpr float kCelebrationMillis = 2000;
constexpr float kTotemBaseY = 730;
constexpr float kTooltipLineHeight = 23;
constexpr float kTooltipGap = 20;   // from the pointer
constexpr float kScreenMargin = 5;  // the tooltip's box stays this far inside the screen
// Room between the text and the box's border on either side, and above and below.
constexpr float kTooltipPadX = 8;
constexpr float kTooltipPadY = 6;
constexpr float kMirroredFromX = 500;
constexpr int kBurstsPerThing = 3;
constexpr int kFlagHoverFrame = 2;
constexpr int kFlagJustReached = 0;
constexpr int kFlagOpen = 1;
constexpr int kFlagColoursFrom = 2;
}  // namespace

void tAchievementScreen::init() {
    imgBackground = tImages::getImage("ach.background");
    imgRopes = tImages::getImage("ach.ropes");
    imgFlag = tImages::getImage("ach.flags");
    imgIcon = tImages::getImage("ach.icons");
    for (int t = 1; t <= TOTEMS; ++t) imgTotem[size_t(t)] = tImages::getImage("ach.char." + std::to_string(t));
    backBar = tImages::getImage("rs.backBar");
    boxCorner = tImages::getImage("rs.boxCorner");
    titleText = tss::gettxt("[ach_title]");
    newText = tss::gettxt("[ach_newAchievement]");
    // The exit button gets events and is drawn only while browsing, so a celebration has to run
    // out before the board can be left.
    state = tAchievements::checkForAchievements() == 1 ? ACHSCREEN_CELEBRATING : ACHSCREEN_BROWSING;
    exitButton = tButton::newButton(900, 700, "button.small", "[ach_exitButton]", "standard.24");
    newTimer = 0;
}

void tAchievementScreen::doEvents() {
    dialogText = "";
    if (state == ACHSCREEN_BROWSING)
        doEvents_browsing();
    else
        doEvents_celebrating();
    if (particles) particles->doEvents();
}

void tAchievementScreen::doEvents_browsing() {
    // When flags overlap under the pointer, the last one in the list wins. The bar between name
    // and description is where the tooltip breaks the line.
    for (const tAchievementRef& achievement : tAchievements::achievementList) {
        if (platform::ImagesCollide(g.imgPointer, int(g.mouseX), int(g.mouseY), 0, imgFlag,
                                    int(achievement->flagX), int(achievement->flagY), kFlagHoverFrame))
            dialogText = achievement->name + "|" + achievement->description;
    }
    exitButton->doEvents();
    if (exitButton->hasBeenClicked == 1) {
        exitButton->hasBeenClicked = 0;
        // Zero means that no return state was set, and the board then leads to the area selection.
        g.gameState = g.stateAfterAchievements != 0 ? g.stateAfterAchievements : STATE_AREA_SELECT_INIT;
    }
    // Runs after the flags, so a totem's text replaces that of a flag under the same pointer.
    doEvents_totems();
}

// Stacks the totems upwards from the base line and hands each visitor the centre of its image.
// With heights 100 and 60 the first is centred at 730 - 50 = 680 and ends at 630, the second at
// 600. The state is passed by reference into the user's record, so a visitor can change it for
// good. Without a user nothing is visited.
template <class Visit>
void tAchievementScreen::forEachTotem(bool shownOnly, Visit visit) {
    if (!tUsers::currentUser) return;
    const float x = float(g.virtualWidth / 2);
    float y = kTotemBaseY;
    for (int t = 1; t <= TOTEMS; ++t) {
        int& totemState = tUsers::currentUser->totem[size_t(t)];
        // A totem passed over takes up no height, so the stack has no gaps. Drawing wants the
        // celebrated ones only; the events also need those earned but not yet celebrated.
        if (shownOnly ? totemState != TOTEM_CELEBRATED : totemState <= TOTEM_NOT_EARNED) continue;
        const float half = float(platform::ImageHeight(imgTotem[size_t(t)]) / 2);
        y -= half;
        visit(t, totemState, x, y);
        y -= half;
    }
}

void tAchievementScreen::doEvents_totems() {
    forEachTotem(false, [this](int t, int& totemState, float x, float y) {
        if (platform::ImagesCollide(imgTotem[size_t(t)], int(x), int(y), 0, g.imgPointer, int(g.mouseX),
                                    int(g.mouseY), 0))
            dialogText = tss::gettxt("[Challenge_" + std::to_string(t) + "]");
        // The state is changed at once, so each totem gets its bursts a single time and is drawn
        // from this frame on.
        if (totemState != TOTEM_EARNED) return;
        totemState = TOTEM_CELEBRATED;
        // A set that is already running is kept, or the bursts still in the air would vanish.
        if (!particles) particles = tEndingFireworks::init2();
        burstAround(x, y);
    });
}

void tAchievementScreen::doEvents_celebrating() {
    newTimer += g.gameDelta * 1000;
    if (newTimer < kCelebrationMillis) return;
    // Has to exist before the loop below, because burstAround uses it without a null check.
    particles = tEndingFireworks::init2();
    // Its own random bursts begin at once and go on while the board is open.
    particles->timer = -kCelebrationMillis;
    for (const tAchievementRef& achievement : tAchievements::achievementList) {
        if (achievement->justAchieved != 1) continue;
        burstAround(achievement->flagX, achievement->flagY);
        // Clearing the mark also changes the picture: the flag moves from its new frame to its
        // coloured one and its icon appears.
        achievement->justAchieved = 0;
    }
    state = ACHSCREEN_BROWSING;
}

// Scatters its bursts by up to 30 across and 40 up or down, so that they do not lie on top of each
// other. The particles must already exist.
void tAchievementScreen::burstAround(float x, float y) {
    for (int i = 0; i < kBurstsPerThing; ++i)
        particles->createStars(x + float(platform::Rand(-30, 30)), y + float(platform::Rand(-40, 40)));
}

int tAchievementScreen::flagFrameOf(int flagFrame, int achieved, int justAchieved) {
    // Tested first, so a new achievement shows the new frame even though it also counts as
    // achieved.
    if (justAchieved == 1) return kFlagJustReached;
    if (achieved == 0) return kFlagOpen;
    // The first two frames are taken by the new and the open flag, so a flagFrame of 0 is picture
    // 2 and a flagFrame of 3 is picture 5.
    return flagFrame + kFlagColoursFrom;
}

void tAchievementScreen::draw() {
    const float midX = float(g.virtualWidth / 2), midY = float(g.virtualHeight / 2);
    platform::DrawImage(imgBackground, midX, midY);
    platform::DrawImage(imgRopes, midX, midY);
    drawFlags();
    drawTotems();
    // The bursts lie over flags and totems but under the title, the button and the tooltip.
    if (particles) particles->draw(0);
    if (state == ACHSCREEN_BROWSING) {
        tFonts::drawtxt(titleText, 40, 5, "standard.36");
        exitButton->draw();
    } else {
        tFonts::drawtxt(newText, 40, 5, "standard.36");
    }
    drawDialog();
}

void tAchievementScreen::drawFlags() {
    for (const tAchievementRef& a : tAchievements::achievementList) {
        platform::SetRotation(a->flagRotation);
        // Flags to the right of x 500 are drawn mirrored. The scale is put back right after, or
        // the icon would be mirrored too.
        if (a->flagX > kMirroredFromX) platform::SetScale(-1, 1);
        platform::DrawImage(imgFlag, a->flagX, a->flagY, flagFrameOf(a->flagFrame, a->achieved, a->justAchieved));
        platform::SetScale(1, 1);
        if (a->achieved == 1 && a->justAchieved == 0) {
            platform::SetScale(a->iconScale, a->iconScale);
            platform::SetRotation(a->iconRotation);
            platform::DrawImage(imgIcon, a->flagX + a->iconXOffset, a->flagY + a->iconYOffset, a->iconIndex);
            platform::SetScale(1, 1);
        }
        // Rotation holds for whatever is drawn next, so it is cleared before the totems and texts
        // follow.
        platform::SetRotation(0);
    }
}

void tAchievementScreen::drawTotems() {
    forEachTotem(true, [this](int t, int&, float x, float y) { platform::DrawImage(imgTotem[size_t(t)], x, y); });
}

AchievementTooltip tAchievementScreen::tooltipFor(const std::string& text, const std::string& font, float mouseX,
                                                  float mouseY) {
    AchievementTooltip box;
    const std::vector<std::string> lines = tFonts::splitText(text, "|");
    // The lines as drawtxtMid spaces them, never less than one line of the old height each.
    const float lineStep = tFonts::getFontHeight(font) + tFonts::kSpacedLineGap;
    // The gap lies between lines only, so one is taken off after the last line.
    box.h = std::max(float(lines.size()) * lineStep - tFonts::kSpacedLineGap,
                     float(lines.size()) * kTooltipLineHeight);
    for (const std::string& line : lines) box.w = std::max(box.w, tFonts::getTextWidth(line, font));
    box.x = mouseX + kTooltipGap;
    box.y = mouseY + kTooltipGap;
    // Keeps the padded box on the screen. On a width of 1024, a text 200 wide at x 920 would reach
    // 1128, past the limit of 1019, so x becomes 1024 - 200 - 8 - 5 = 811 and the box ends at
    // 1019. The height works the same way.
    if (box.x + box.w + kTooltipPadX > float(g.virtualWidth) - kScreenMargin)
        box.x = float(g.virtualWidth) - box.w - kTooltipPadX - kScreenMargin;
    if (box.y + box.h + kTooltipPadY > float(g.virtualHeight) - kScreenMargin)
        box.y = float(g.virtualHeight) - box.h - kTooltipPadY - kScreenMargin;
    return box;
}

void tAchievementScreen::drawDialog() {
    // Alpha and colour are reset even when there is no tooltip, so whatever is drawn after the
    // board starts from plain white.
    platform::SetAlpha(1);
    platform::SetColor(255, 255, 255);
    if (dialogText.empty()) return;
    const AchievementTooltip box = tooltipFor(dialogText, fntName, g.mouseX, g.mouseY);
    // The tooltip's measures cover the text alone. The padding is taken off the corner once and
    // added to the size twice, so a text 200 wide gets a box of 216.
    drawBackbox(int(box.x - kTooltipPadX), int(box.y - kTooltipPadY), int(box.w + 2 * kTooltipPadX),
                int(box.h + 2 * kTooltipPadY));
    tFonts::drawtxtMid(dialogText, box.x + box.w / 2, box.y + 2, fntName);
}

void tAchievementScreen::drawBackbox(int x, int y, int w, int h) {
    tResources::drawBackboxWithCorner(boxCorner, x, y, w, h);
}
