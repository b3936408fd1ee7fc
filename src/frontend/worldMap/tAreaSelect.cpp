#include "frontend/worldMap/tAreaSelect.h"

#include <cmath>
#include <numbers>

#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {
constexpr float kMapCentreY = -130;  // the map point the picture's centre is drawn at
}  // namespace

void tAreaSelect::init() {
    imgBackground = tImages::getImage("levelSelect.background.main");
    for (const LevelSelectArea& area : kLevelSelectAreas) levelAreas.push_back(tLevelSelect::init(this, area));
    x = 0;
    y = 0;
    scale = 1;
    buttonBack = tButton::newButton(960, 730, "button.small", "[LevelSelect_BackButtonText]", "standard.24");
    buttonAch = tButton::newButton(830, 730, "button.small", "[LevelSelect_Flag]", "symbols3");
    // In the smaller font: the larger one's question mark reaches past the small button's edge.
    buttonTutorial = tButton::newButton(710, 730, "button.small", "[LevelSelect_Tutorial]", "standard.24");
    titleText = tss::gettxt("[LevelSelect_worldTitle]");
    instructionText = tss::gettxt("[LevelSelect_Instruction]");
    areaSelectClouds = tParticles::init();
    for (int i = 0; i < kClouds; ++i) areaSelectClouds->createParticle(0, 0, PARTICLE_AREA_SELECT_CLOUD);
    soundLib::playMusic("overworld", 0, 0);
    g.stateAfterAchievements = 0;
}

void tAreaSelect::doEvents() {
    const bool wasZooming = state == AREA_SELECT_ZOOMING;
    switch (state) {
        case AREA_SELECT_MAP:
            for (const auto& area : levelAreas) area->doEventsIcon();
            for (const auto& button : {buttonBack, buttonAch, buttonTutorial}) button->doEvents();
            if (buttonBack->hasBeenClicked == 1) {
                buttonBack->hasBeenClicked = 0;
                g.gameState = STATE_MAIN_MENU_INIT;
            }
            if (buttonAch->hasBeenClicked == 1) {
                buttonAch->hasBeenClicked = 0;
                g.gameState = STATE_ACHIEVEMENTS_INIT;
            }
            if (buttonTutorial->hasBeenClicked == 1) {
                buttonTutorial->hasBeenClicked = 0;
                g.gameState = STATE_TUTORIAL_INIT;
            }
            break;
        case AREA_SELECT_ZOOMING:
            doZooming();
            [[fallthrough]];
        case AREA_SELECT_ZOOMED:
            for (const auto& area : levelAreas)
                if (area->state != LEVEL_SELECT_HIDDEN) area->doEvents();
            break;
        default:
            break;
    }
    areaSelectClouds->doEvents();
    // Also on the frame the zoom ends, so the clouds (and the icons and texts drawn with their alpha) come
    // back whole after a zoom out.
    if (wasZooming) {
        const float p = zoomTime / maxZoomTime;
        areaSelectClouds->setAllAlpha(targetScale == kZoomedScale ? 1 - 2 * p : p);
    }
}

void tAreaSelect::startZoom(float tx, float ty, float toScale) {
    state = AREA_SELECT_ZOOMING;
    targetX = tx;
    targetY = ty;
    targetScale = toScale;
    startX = x;
    startY = y;
    startScale = scale;
    zoomTime = 0;
}

void tAreaSelect::setZoomIn(float tx, float ty) {
    startZoom(tx, ty, kZoomedScale);
}

void tAreaSelect::setZoomOut() {
    startZoom(0, 0, 1);
}

void tAreaSelect::doZooming() {
    zoomTime += 1000 * g.gameDelta;
    if (zoomTime >= maxZoomTime) {
        zoomTime = maxZoomTime;
        // Decided by the scale, so an area whose icon sat at the map centre would still end zoomed in.
        state = targetScale == kZoomedScale ? AREA_SELECT_ZOOMED : AREA_SELECT_MAP;
    }
    const float e = float(std::sin(std::numbers::pi / 2 * zoomTime / maxZoomTime));
    scale = startScale + (targetScale - startScale) * e;
    x = startX + (targetX - startX) * e;
    y = startY + (targetY - startY) * e;
    const float half = float(g.virtualWidth / 2);
    // The map never uncovers the screen sideways.
    if ((half + x) * scale < half) x = half / scale - half;
    if ((half - x) * scale < half) x = half - half / scale;
}

float tAreaSelect::getXoffset(float v) const {
    return float(g.virtualWidth / 2) + (v - x) * scale;
}

float tAreaSelect::getYoffset(float v) const {
    return float(g.virtualHeight / 2) + (v - y) * scale;
}

bool tAreaSelect::waitsForPlayer() const {
    if (state == AREA_SELECT_ZOOMING) return false;
    for (const auto& area : levelAreas)
        if (area->state == LEVEL_SELECT_APPEARING || area->state == LEVEL_SELECT_DISAPPEARING) return false;
    return true;
}

void tAreaSelect::draw() {
    platform::SetScale(scale, scale);
    platform::DrawImage(imgBackground, getXoffset(0), getYoffset(kMapCentreY), 0);
    // The clouds leave the drawing alpha at theirs: icons, buttons and texts fade with them.
    areaSelectClouds->draw();
    for (const auto& area : levelAreas) area->drawIcon();
    platform::SetScale(1, 1);
    if (state == AREA_SELECT_MAP)
        for (const auto& button : {buttonBack, buttonAch, buttonTutorial}) button->draw();
    // The map's own title and instruction fade with the clouds while zooming; an open board stands over the
    // spot where they were, and by then the clouds have taken them out of sight.
    if (state != AREA_SELECT_ZOOMED && platform::GetAlpha() > 0) {
        tFonts::drawtxt(titleText, 30, 30, "standard.36");
        tFonts::drawtxt(instructionText, 30, 70, "standard.24");
    }
    for (const auto& area : levelAreas)
        if (area->state != LEVEL_SELECT_HIDDEN) area->draw();
    platform::SetAlpha(1);
}
