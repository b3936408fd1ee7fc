#include "level/panels/tEndOfLevelPanel.h"

#include <algorithm>
#include <cmath>

#include "level/achievements/tAchievements.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tButton.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {

constexpr float kWaitBeforeFadeMillis = 2500;
constexpr float kStageMillis = 1000;
constexpr float kFullFillMillis = 3000;
constexpr float kPanelAboveCentre = 170;
constexpr float kButtonRowY = 500;
constexpr float kScreenshotButtonY = 580;
constexpr float kScreenshotTextAlpha = 3;
constexpr float kScreenshotTextMargin = 20;  // from either side of the screen
// The title in the smaller font: in the larger one its ends reach the rainbow's arc.
constexpr const char* kTitleFont = "standard.24";
constexpr float kTitleAboveCentre = 92;
constexpr float kTitleRoom = 340;  // inside the rainbow's arc at the title's height
constexpr float kStarDegreesPerSecond = 120;

double radians(double degrees) {
    return degrees * M_PI / 180.0;
}

const char* ratingTextId(int merit) {
    static const char* const kIds[] = {"[panel_endLevel_ratingBronze]", "[panel_endLevel_ratingSilver]",
                                       "[panel_endLevel_ratingGold]"};
    return kIds[std::clamp(merit, 0, 2)];
}
const char* ratingFont(int merit) {
    static const char* const kFonts[] = {"bronze.24", "silver.30", "gold.40"};
    return kFonts[std::clamp(merit, 0, 2)];
}
const char* ratingSound(int merit) {
    static const char* const kSounds[] = {"rainbowBronze", "rainbowSilver", "rainbowGold"};
    return kSounds[std::clamp(merit, 0, 2)];
}

}  // namespace

std::shared_ptr<tEndOfLevelPanel> tEndOfLevelPanel::init(tLevel* level) {
    auto panel = std::make_shared<tEndOfLevelPanel>();
    panel->setUp(level, EndPanelLayout{});
    return panel;
}

void tEndOfLevelPanel::setUp(tLevel* level, const EndPanelLayout& variant) {
    layout = variant;
    img_back = tImages::getImage("panel.endlevel.backing");
    img_rainbow = tImages::getImage("panel.endlevel.rainbow");
    img_rainbowStar = tImages::getImage("panel.endlevel.star");
    dy = float(g.virtualHeight / 2) - kPanelAboveCentre;
    alpha = 0;
    parent = level;
    substate = 0;
    timeSoFar = 0;
    state = PANEL_IDLE;
    buttonRetry = tButton::newButton(layout.retryX, kButtonRowY, "button.big.1", "[panel_endLevel_button_retry]",
                                     "standard.24");
    buttonMenu = tButton::newButton(layout.menuX, kButtonRowY, "button.big.2", "[panel_endLevel_button_menu]",
                                    "standard.24");
    if (layout.hasNext)
        buttonNext = tButton::newButton(layout.nextX, kButtonRowY, "button.big.1", "[panel_endLevel_button_next]",
                                        "standard.24");
    buttonScreenshot = tButton::newButton(float(g.virtualWidth / 2), kScreenshotButtonY, "button.big.1",
                                          "[panel_endLevel_button_screenshot]", "standard.24");
}

float tEndOfLevelPanel::ratioOfTimeScore(int score) {
    return std::clamp(float(score) / 1000.0f, 0.0f, 1.0f);
}

int tEndOfLevelPanel::meritOfRatio(float ratio) {
    if (ratio >= 1) return MERIT_GOLD;
    if (ratio >= 0.5f) return MERIT_SILVER;
    return MERIT_BRONZE;
}

std::string tEndOfLevelPanel::screenshotFileName(const std::string& prefix, int levelNumber) {
    return prefix + std::to_string(levelNumber) + "_" + bl::replaceAll(platform::CurrentDate(), ' ', "-") + "_" +
           bl::replaceAll(platform::CurrentTime(), ':', "-") + ".jpg";
}

void tEndOfLevelPanel::activate() {
    if (state != PANEL_IDLE) return;
    state = PANEL_ACTIVATED;
}

void tEndOfLevelPanel::doEvents_getRainbowPercentage() {
    const int score = parent && parent->levelTime ? parent->levelTime->getTimerScore() : 0;
    rainbow_totalPercentage = ratioOfTimeScore(score);
}

void tEndOfLevelPanel::doEvents() {
    if (state == PANEL_IDLE) return;
    if (state == PANEL_ACTIVATED) {
        timeSoFar += 1000 * g.frameDelta;
        if (timeSoFar >= kWaitBeforeFadeMillis) {
            FadeIn();
            substate = 0;
            timeSoFar = 0;
        }
        return;
    }
    doMovement();
    if (state != PANEL_SHOWN) return;
    runStages();
    if (layout.starTurns) {
        rainbowStarRotation += kStarDegreesPerSecond * g.gameDelta;
        if (rainbowStarRotation > 360) rainbowStarRotation -= 360;
    }
}

// The stage clock moves on; true when the stage is over by time or by a click (which the caller may take).
void tEndOfLevelPanel::countUpStage(int stage, int score, int& visible) {
    if (substate != stage) return;
    const bool over = stageTimeUp(1000);
    visible = int(timeSoFar / timeToMove * float(score));
    if (!over) return;
    visible = score;
    g.mouseHit = 0;
    soundLib::playASound("score1", 0);
    timeSoFar = 0;
    substate = stage + 1;
}

bool tEndOfLevelPanel::stageTimeUp(float rate) {
    timeSoFar += rate * g.frameDelta;
    return timeSoFar >= timeToMove || g.mouseHit == 1;
}

void tEndOfLevelPanel::runStages() {
    if (substate == 0) {
        resourceScore = parent && parent->resources ? parent->resources->getResourceScore() : 0;
        buildingScore = parent && parent->buildings ? parent->buildings->getBuildingsScore() : 0;
        timeScore = parent && parent->levelTime ? parent->levelTime->getTimerScore() : 0;
        timeToMove = kStageMillis;
        timeSoFar = 0;
        substate = layout.stageAfterScores;
    }
    countUpStage(1, buildingScore, visibleBuildingScore);
    if (substate == 2 && stageTimeUp(1000)) {
        g.mouseHit = 0;
        timeSoFar = 0;
        substate = 3;
    }
    countUpStage(3, resourceScore, visibleResourceScore);
    if (substate == 4 && stageTimeUp(1000)) {
        g.mouseHit = 0;
        timeSoFar = 0;
        doEvents_getRainbowPercentage();
        timeToMove = kFullFillMillis * rainbow_totalPercentage;
        soundLib::playASound("rainbowLead", 1);
        substate = 5;
    }
    if (substate == 5) {
        // The click that ends the fill is left for the stages and buttons after it.
        const bool over = stageTimeUp(layout.fillRate);
        visibleTimeScore = timeToMove > 0 ? int(timeSoFar / timeToMove * float(timeScore)) : timeScore;
        if (over) {
            visibleTimeScore = timeScore;
            soundLib::stopSpecialChannel();
            soundLib::playASound(ratingSound(meritOfRatio(rainbow_totalPercentage)), 1);
            timeSoFar = 0;
            timeToMove = kStageMillis;
            substate = 6;
        }
    }
    if (substate == 6 && stageTimeUp(1000)) {
        totalScore = buildingScore + resourceScore + timeScore;
        meritScore = meritOfRatio(rainbow_totalPercentage);
        recordResult();
        soundLib::playASound("score2", 0);
        platform::FlushMouse();
        timeSoFar = 0;
        timeToMove = 500;
        substate = 7;
    }
    if (substate == 7) runButtons();
}

void tEndOfLevelPanel::runButtons() {
    // The message tells what became of the picture, so it waits until the main loop has written it (after
    // the frame of the request, which therefore shows no message).
    if (!awaitedScreenshot.empty() && g.screenshotPending == 0) {
        const bool saved = g.screenshotResult == SCREENSHOT_SAVED;
        saveScreenshotText =
            tss::gettxt(saved ? "[panel_endLevel_text_screenshot]" : "[panel_endLevel_text_screenshotFailed]") +
            "|" + awaitedScreenshot;
        screenshotTextAlpha = kScreenshotTextAlpha;
        awaitedScreenshot.clear();
    }
    screenshotTextAlpha = std::max(screenshotTextAlpha - 0.5f * g.gameDelta, 0.0f);
    for (tButton* button : {buttonRetry.get(), buttonMenu.get(), buttonNext.get(), buttonScreenshot.get()})
        if (button) button->doEvents();
    if (buttonRetry->hasBeenClicked == 1) {
        buttonRetry->hasBeenClicked = 0;
        onRetry();
    }
    if (buttonMenu->hasBeenClicked == 1) {
        buttonMenu->hasBeenClicked = 0;
        onMenu();
    }
    if (buttonNext && buttonNext->hasBeenClicked == 1) {
        buttonNext->hasBeenClicked = 0;
        onNext();
    }
    if (buttonScreenshot->hasBeenClicked == 1) {
        buttonScreenshot->hasBeenClicked = 0;
        takeScreenshot();
    }
}

void tEndOfLevelPanel::takeScreenshot() {
    const int number = parent ? parent->levelNumber : 0;
    const std::string path =
        platform::GetUserDocumentsDir() + "/" + screenshotFileName(layout.screenshotPrefix, number);
    g.screenshotPath = path;
    g.screenshotPending = 1;
    g.screenshotResult = SCREENSHOT_NONE;
    awaitedScreenshot = path;
    // An earlier message is not drawn into the new picture.
    screenshotTextAlpha = 0;
}

void tEndOfLevelPanel::recordResult() {
    bl::saveUserLevelData(parent ? parent->levelNumber : 0, totalScore, meritScore);
}

void tEndOfLevelPanel::onRetry() {
    g.gameState = STATE_LEVEL_INIT;
    soundLib::stopAllSounds();
}

void tEndOfLevelPanel::onMenu() {
    g.gameState = STATE_AREA_SELECT_INIT;
    soundLib::stopAllSounds();
}

void tEndOfLevelPanel::onNext() {
    // The result is recorded by now, so a bonus level won here counts as won.
    if (parent) tAchievements::checkAgainstCompletedLevel(parent);
    bl::moveOnFromLevel(parent ? parent->levelNumber : 0);
    soundLib::stopAllSounds();
}

void tEndOfLevelPanel::draw() {
    if (state == PANEL_IDLE) return;  // not yet called up: nothing of it shows
    platform::SetAlpha(alpha);
    platform::DrawImage(img_back, dx, dy + 15);
    drawStages();
    platform::SetAlpha(alpha);
    if (tFonts::drawsTexts()) {
        std::string title = tss::gettxt(layout.titleId);
        if (layout.titleNumbered)
            title = bl::replaceAll(title, '%', std::to_string(parent ? parent->levelNumber : 0));
        // Under the rainbow's arc, and narrowed, when long, to the room the arc leaves it.
        tFonts::drawtxtNarrowed(title, dx, dy - kTitleAboveCentre, kTitleFont, kTitleRoom, true);
    }
    platform::SetAlpha(1);
}

void tEndOfLevelPanel::drawStages() {
    if (state != PANEL_SHOWN) return;
    platform::SetAlpha(1);
    const float labelX = dx - 200;
    const float valueX = dx + 120;
    auto line = [&](const char* label, int value, float y) {
        tFonts::drawtxt(tss::gettxt(label), labelX, dy + y, "standard.24");
        tFonts::drawtxt(std::to_string(value), valueX, dy + y, "standard.24");
    };
    if (layout.showsBuildingAndResource) {
        if (substate >= 1) line("[panel_endLevel_buildingScore]", visibleBuildingScore, -50);
        if (substate >= 3) line("[panel_endLevel_resourceScore]", visibleResourceScore, -20);
    }
    if (substate >= 5) {
        draw_timeRainbow();
        line("[panel_endLevel_timeScore]", visibleTimeScore, layout.timeLineY);
        tFonts::drawtxt(tss::gettxt("[panel_endLevel_timeRating]"), labelX, dy + layout.ratingLabelY,
                        "standard.24");
    }
    if (substate >= 6) {
        const int merit = meritOfRatio(rainbow_totalPercentage);
        tFonts::drawtxtMid(tss::gettxt(ratingTextId(merit)), dx + 130, dy + layout.ratingY[merit],
                           ratingFont(merit));
    }
    if (substate >= 7) {
        tFonts::drawtxtMid(tss::gettxt("[panel_endLevel_totalScore]") + " " + std::to_string(totalScore), dx,
                           dy + 135, "standard.36");
        for (tButton* button : {buttonRetry.get(), buttonMenu.get(), buttonNext.get(), buttonScreenshot.get()})
            if (button) button->draw();
        if (screenshotTextAlpha > 0 && screenshotTextAlpha < kScreenshotTextAlpha) {
            platform::SetAlpha(screenshotTextAlpha);
            // A path longer than the screen is wide (a deep documents folder) is narrowed to fit it.
            const float room = float(g.virtualWidth) - 2 * kScreenshotTextMargin;
            const float widest = tFonts::getTextWidth2(saveScreenshotText, "standard.12");
            platform::SetScale(widest > room ? room / widest : 1.0f, 1);
            tFonts::drawtxtMid(saveScreenshotText, float(g.virtualWidth / 2), 650, "standard.12");
            platform::SetScale(1, 1);
            platform::SetAlpha(1);
        }
    }
}

void tEndOfLevelPanel::draw_timeRainbow() {
    const float R = layout.rainbowRadius;
    const int h = platform::ImageHeight(img_rainbow);
    const float p = rainbow_totalPercentage;
    float f = 1;
    if (substate == 5) f = timeToMove > 0 ? std::min(timeSoFar / timeToMove, 1.0f) : 1;
    const double a = radians(180.0 * p * f - 90.0);
    const float sx = float(R * std::sin(a));
    const float sy = float(h / 2) - 10 - float(R * std::cos(a));
    drawRainbowUpTo(a, dx, dy + float(h / 2) - 10);
    platform::SetViewport(0, 0, g.virtualWidth, g.virtualHeight);
    platform::SetRotation(rainbowStarRotation);
    platform::DrawImage(img_rainbowStar, dx + sx, dy + sy);
    platform::SetRotation(0);
}

// The arc shows from its left foot up to the ray from its centre (cx, cy) at angle `a` (radians, -90 degrees
// at the left foot, 0 at the top, +90 at the right foot), cut along that ray as the band itself turns.
// Clips are rectangles, so the cut is a staircase of thin strips over the band's width; away from the cut
// whole rectangles show or hide. Every strip starts where the one before it ended, so no line of the
// half-clear band is drawn twice. The feet reach 10 rows below the centre line, to the picture's lowest row.
void tEndOfLevelPanel::drawRainbowUpTo(double a, float cx, float cy) const {
    constexpr int kStrip = 2;  // px: the staircase's step
    // The picture's band, its inked edges included, lies between these radii from the arc's centre, whatever
    // radius the star rides.
    constexpr float kBandInner = 318;
    constexpr float kBandOuter = 405;
    constexpr float kFoot = 1e-4f;  // how near the ray lies to a foot's centre line to stand on it
    const int w = g.virtualWidth;
    const float s = float(std::sin(a));
    const float c = float(std::cos(a));
    auto px = [](float v) { return int(std::floor(v)); };
    auto show = [&](int left, int top, int right, int bottom) {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, w);
        if (right <= left || bottom <= top) return;
        platform::SetViewport(left, top, right - left, bottom - top);
        platform::DrawImage(img_rainbow, dx, dy);
    };
    const int centreX = px(cx), centreY = px(cy);
    const int pictureBottom = px(dy + float(platform::ImageHeight(img_rainbow)) / 2);
    // Below the centre line only the feet's ends: the left one from the start (all that shows of the rainbow
    // at a time score of 0), the right one once the arc is full.
    const bool full = s > 0 && c <= kFoot;
    show(0, centreY, full ? w : centreX, pictureBottom);
    if (s < 0 && c <= kFoot) return;  // the star still stands on the left foot
    if (std::fabs(s) <= std::fabs(c)) {
        // Steep ray: rows of strips, each cut where the ray crosses it.
        const int yFar = px(cy - kBandOuter * c), yNear = px(cy - kBandInner * c);
        if (s > 0) show(0, 0, w, yFar);
        for (int y = yFar; y < yNear; y += kStrip) {
            const float middle = float(y) + kStrip / 2.0f;
            show(0, y, px(cx + (cy - middle) * s / c), std::min(y + kStrip, yNear));
        }
        show(0, yNear, centreX, centreY);
    } else if (s < 0) {
        // The ray lies low on the left leg: columns of strips, each shown from where the ray crosses it down.
        const int xFar = px(cx + kBandOuter * s), xNear = px(cx + kBandInner * s);
        show(0, 0, xFar, centreY);
        for (int x = xFar; x < xNear; x += kStrip) {
            const float middle = float(x) + kStrip / 2.0f;
            show(x, px(cy - (middle - cx) * c / s), std::min(x + kStrip, xNear), centreY);
        }
    } else {
        // Low on the right leg: everything up to the columns the ray crosses, each shown down to it.
        const int xNear = px(cx + kBandInner * s), xFar = px(cx + kBandOuter * s);
        show(0, 0, xNear, centreY);
        for (int x = xNear; x < xFar; x += kStrip) {
            const float middle = float(x) + kStrip / 2.0f;
            show(x, 0, std::min(x + kStrip, xFar), px(cy - (middle - cx) * c / s));
        }
    }
}
