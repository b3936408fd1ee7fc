// The world map: the game world with an icon for every open area. A click on an icon zooms the map in on
// it over two seconds while that area's board fades in; the board's back button zooms out again. On the
// plain map three buttons lead to the main menu, the achievements and the tutorial.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/worldMap/tLevelSelect.h"
#include "platform/graphics.h"
#include "shell/particles/tParticles.h"
#include "shell/tButton.h"
#include "shell/tScreen.h"

constexpr int AREA_SELECT_MAP = 0;
constexpr int AREA_SELECT_ZOOMING = 1;
constexpr int AREA_SELECT_ZOOMED = 3;

class tAreaSelect : public tScreen {
public:
    static constexpr float kMaxZoomTime = 2000;
    static constexpr float kZoomedScale = 2;
    static constexpr int kClouds = 5;

    void init();
    void doEvents() override;
    void setZoomIn(float tx, float ty);
    void setZoomOut();
    void doZooming();
    float getXoffset(float v) const;
    float getYoffset(float v) const;
    void draw() override;
    // While the map neither zooms nor fades a board in or out.
    bool waitsForPlayer() const override;

    platform::ImageRef imgBackground;
    std::vector<tLevelSelectRef> levelAreas;
    int state = AREA_SELECT_MAP;
    float x = 0;
    float y = 0;
    float scale = 1;
    float startX = 0, startY = 0, startScale = 1;
    float targetX = 0, targetY = 0, targetScale = 1;
    float zoomTime = 0;
    float maxZoomTime = kMaxZoomTime;
    std::shared_ptr<tButton> buttonBack, buttonAch, buttonTutorial;
    std::string titleText, instructionText;
    tParticlesRef areaSelectClouds;

private:
    void startZoom(float tx, float ty, float toScale);
};
