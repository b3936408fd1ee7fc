// The result panel of a won level: it fades in over the level, counts up the building, resource and time
// scores, fills a rainbow by the time score, shows the rating, records the result in the player's profile
// and offers retry, back to the map, next and a screenshot. The bonus and challenge variants derive from it.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics.h"
#include "shell/tPanel.h"

class tLevel;
class tButton;

constexpr int MERIT_BRONZE = 0;
constexpr int MERIT_SILVER = 1;
constexpr int MERIT_GOLD = 2;

// Where a variant puts its lines and what it does differently only in values.
struct EndPanelLayout {
    int stageAfterScores = 1;  // the stage that follows fetching the scores
    float fillRate = 1100;     // fill-clock milliseconds per real second while the rainbow fills
    float rainbowRadius = 370;
    bool starTurns = true;
    bool showsBuildingAndResource = true;
    float timeLineY = 10, ratingLabelY = 70;  // below the panel's centre
    float ratingY[3] = {70, 60, 57};          // bronze, silver, gold
    float retryX = 207, menuX = 512, nextX = 817;
    bool hasNext = true;
    const char* titleId = "[panel_endLevel_title]";
    bool titleNumbered = true;
    const char* screenshotPrefix = "Duzovuze_2_Screenshot_Level_";
};

class tEndOfLevelPanel : public tPanel {
public:
    static std::shared_ptr<tEndOfLevelPanel> init(tLevel* level);

    tLevel* parent = nullptr;
    platform::ImageRef img_back;
    platform::ImageRef img_rainbow;
    platform::ImageRef img_rainbowStar;
    int substate = 0;
    int buildingScore = 0, visibleBuildingScore = 0;
    int resourceScore = 0, visibleResourceScore = 0;
    int timeScore = 0, visibleTimeScore = 0;
    float rainbow_totalPercentage = 0;
    int totalScore = 0;
    int meritScore = 0;
    std::shared_ptr<tButton> buttonRetry, buttonMenu, buttonNext, buttonScreenshot;
    std::string saveScreenshotText;
    float screenshotTextAlpha = 0;
    // The picture asked for and not yet written; empty when none is awaited.
    std::string awaitedScreenshot;
    float rainbowStarRotation = 0;
    EndPanelLayout layout;

    void doEvents() override;
    void draw() override;
    virtual void doEvents_getRainbowPercentage();
    // The level is won: the panel comes up after a short wait. Only the first call counts.
    virtual void activate();
    virtual void drawStages();
    virtual void draw_timeRainbow();
    void drawRainbowUpTo(double angle, float centreX, float centreY) const;

    // The rating of a time score: gold from 1000 on, silver from 500, else bronze.
    static float ratioOfTimeScore(int timeScore);
    static int meritOfRatio(float ratio);
    // The file a screenshot of level `levelNumber` is saved to, named by the date and time now.
    static std::string screenshotFileName(const std::string& prefix, int levelNumber);

protected:
    // Sets the panel up for `level` with a variant's layout.
    void setUp(tLevel* level, const EndPanelLayout& variant);
    // What the variants record and where their buttons lead.
    virtual void recordResult();
    virtual void onRetry();
    virtual void onMenu();
    virtual void onNext();

private:
    void runStages();
    void runButtons();
    void takeScreenshot();
    bool stageTimeUp(float rate);
    // One score's count-up: the shown value climbs to `score`, then holds it with the score sound.
    void countUpStage(int stage, int score, int& visible);
};

using tEndOfLevelPanelRef = std::shared_ptr<tEndOfLevelPanel>;
