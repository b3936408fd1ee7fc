// An area's level-select board. On the plain map it is only the area's icon and name, shown once the area
// is open; a click on the icon zooms the map in and the board fades in over it with the area's fifteen
// level buttons, its bonus, film and challenge buttons and a back button that zooms out again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/worldMap/levelSelectAreas.h"
#include "frontend/worldMap/tLevelSelectButton.h"
#include "frontend/worldMap/tLevelSelectImage.h"
#include "frontend/worldMap/tLevelSelectText.h"
#include "platform/graphics.h"
#include "shell/tButton.h"

class tAreaSelect;

constexpr int LEVEL_SELECT_HIDDEN = 0;
constexpr int LEVEL_SELECT_APPEARING = 2;
constexpr int LEVEL_SELECT_SHOWN = 3;
constexpr int LEVEL_SELECT_DISAPPEARING = 4;

class tLevelSelect {
public:
    static constexpr float kFadeMillis = 2000;

    // The board of one row of the areas table, its looks from the current profile as it is now.
    static std::shared_ptr<tLevelSelect> init(tAreaSelect* map, const LevelSelectArea& area);

    void init_prepareButtons();
    void doEvents();
    void doEvents_others();
    void doEvents_appearing();
    void doEvents_disapearing();
    void draw();
    void drawButtons();
    void doEventsIcon();
    void drawIcon();

    // The button of a kind and number, or null.
    tLevelSelectButtonRef findButton(int kind, int number) const;

    platform::ImageRef imgIcon, imgIconHighlight;
    std::vector<std::shared_ptr<tLevelSelectImage>> levelImages;
    std::vector<std::shared_ptr<tLevelSelectText>> levelTexts;
    float xOffset = 700;
    float yOffset = 100;
    int columns = 3;
    std::vector<tLevelSelectButtonRef> levelButtons;
    int levelLowerBound = 1;
    int levelUpperBound = 15;
    int state = LEVEL_SELECT_HIDDEN;
    tAreaSelect* parent = nullptr;  // not owned
    int isHighlighted = 0;
    float iconX = 0;
    float iconY = 0;
    float appearTime = 0;
    float alpha = 0;
    std::shared_ptr<tButton> button_back;
    int informParent = 0;
    int isAvailable = 0;
    std::string mapName;
    float mapNameX = 0;
    float mapNameY = 0;
};

using tLevelSelectRef = std::shared_ptr<tLevelSelect>;
