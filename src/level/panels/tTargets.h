// The level's goals: the stock amounts, finished buildings and cleared obstacles the player must reach,
// counted every frame, shown in the goal panel along the bottom of the screen, and the win that follows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "shell/particles/tParticle_targetStar.h"

class tLevel;
class tTargets;
class tParticles;

constexpr int TARGET_WOOD = 1;
constexpr int TARGET_STONE = 2;
constexpr int TARGET_TOOLS = 3;
constexpr int TARGET_FLOUR = 4;
constexpr int TARGET_BREAD = 5;
constexpr int TARGET_BALLOONS = 6;
constexpr int TARGET_SCRAPMETAL = 7;
constexpr int TARGET_SHEETMETAL = 8;
constexpr int TARGET_VAPOUR = 9;
constexpr int TARGET_RUBBER = 10;
constexpr int TARGET_DIVINGSUITS = 11;
constexpr int TARGET_CORAL = 12;
constexpr int TARGET_HARDHATS = 13;
constexpr int TARGET_CRYSTALS = 14;
constexpr int TARGET_SPACESUITS = 15;
constexpr int TARGET_HOUSES = 101;
constexpr int TARGET_SAWMILLS = 102;
constexpr int TARGET_UMBRELLAS = 103;
constexpr int TARGET_SHELTERS = 104;
constexpr int TARGET_WINDMILLS = 105;
constexpr int TARGET_BAKERIES = 106;
constexpr int TARGET_WEATHERSTATIONS = 107;
constexpr int TARGET_BALLOONAGE = 108;
constexpr int TARGET_BALLOONHOOKS = 109;
constexpr int TARGET_FOUNDRIES = 110;
constexpr int TARGET_PIPES = 111;
constexpr int TARGET_DIVINGSHOPS = 112;
constexpr int TARGET_BUBBLECATCHERS = 113;
constexpr int TARGET_CORALLAMPS = 114;
constexpr int TARGET_DOLPHINS = 115;
constexpr int TARGET_HELMETEERS = 116;
constexpr int TARGET_BRIDGES = 117;
constexpr int TARGET_GATES = 118;
constexpr int TARGET_CRYSTALCUTTERS = 119;
constexpr int TARGET_SHIELDS = 120;
constexpr int TARGET_TOOLSHEDS = 121;
constexpr int TARGET_WOODPILES = 1001;
constexpr int TARGET_ROCKPILES = 1002;
constexpr int TARGET_VINES = 1003;
constexpr int TARGET_SCRAPPILES = 1004;
constexpr int TARGET_RUBBERPLANTS = 1005;
constexpr int TARGET_CORALSTEM = 1006;
constexpr int TARGET_CRYSTALDEPOSITS = 1007;
constexpr int TARGET_AIRSHIP = 10001;
constexpr int TARGET_SIGNALLER = 10002;

// One row of the goal table: the script word after "target_", what it counts and its text key.
struct tTargetKind {
    int id;
    const char* scriptKey;
    int counted;  // resource kind, building type or obstacle type; 0 for the special goals
    const char* textKey;
};

const std::vector<tTargetKind>& targetKinds();
const tTargetKind* findTargetKind(int id);
// The goal a script word names, ignoring letter case; 0 when none does.
int targetKindFromKey(const std::string& key);

class tTarget;
using tTargetRef = std::shared_ptr<tTarget>;

class tTarget : public tStarTarget {
public:
    int targetType = 0;
    int targetValue = 0;
    int targetAchievement = 0;
    int targetAchieved = 0;
    int targetNewlyAchieved = 0;
    tTargets* parent = nullptr;
    std::string targetText;
    std::string targetTextShort;
    float myWidth = 0;
    float dx = 0;
    float dy = 0;
    int addTickAndLine = 0;
    float lineLength = 0;
    // The short line as last drawn and its width, measured again only when the line changes.
    std::string drawnLine;
    float drawnLineWidth = 0;

    static tTargetRef init(int kind, int value, tTargets* parent);
    void doEvents();
    void doEvents_resources();
    void doEvents_buildings();
    void doEvents_obstacles();
    void draw(float x, float y);
    void getTargetText();
    // The star of a newly met goal strikes its line through as it runs, and ticks it on arrival; a goal
    // lost again meanwhile keeps neither.
    void starReached(float length) override;
    void starArrived() override;

    // `text` with "%" as the goal's value and "#" as the amount still missing.
    std::string fillIn(const std::string& text) const;
    int missing() const;
    // The most room the goal's line takes in the panel, its tick included, whatever is still missing.
    float widestLine() const;
};

class tTargets;
using tTargetsRef = std::shared_ptr<tTargets>;

class tTargets {
public:
    std::vector<tTargetRef> targets;  // in script order
    tLevel* level = nullptr;
    platform::ImageRef img;
    float dx = 340;
    float dy = 0;
    float moveTimer = 0;
    float duration = 1000;
    std::string tempText;
    float tempDx = 0;
    float tempDy = 0;
    platform::ImageRef boxCorner;
    std::string fntName;
    std::shared_ptr<tParticles> particles;

    static tTargetsRef init(tLevel* level);
    void getLevelData();
    void doEvents();
    void doEvents_positioning();
    void draw();
    void drawPopups();

    void setupTempDialog(float x, float y, const std::string& text);
    void drawBackbox(int x, int y, int w, int h);
    void drawbackboxSquare(int x, int y, int w, int h);
    static void setBackBoxColour();

    // 1 while every goal is met.
    int allTargetsMet() const;
    // Where the i-th goal line (0-based) is drawn.
    void linePosition(int index, float& x, float& y) const;

    // The panel's layout, set once the goals are read: columns of `rows` lines, left to right. Two rows
    // 225 px apart while those hold every line; else the columns close up to their widest lines, and when
    // even that runs past the board, the board grows upward by a row at a time.
    int rows = 2;
    std::vector<float> columnX;  // each column's left end from the panel's centre; empty for 225 px apart
    void layOut();
    // How far the board reaches above its two rows.
    float extraHeight() const;
    // Where the panel rests below the screen until it slides in, and where it stops.
    float hiddenY() const;
    float shownY() const;

private:
    // What the level does once, in the frame every goal is met.
    void winLevel();
    void drawBoard();
};
