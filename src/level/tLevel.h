// The level being played: it reads the level's script, owns one object for each part of the level world,
// builds them in a fixed order and runs and draws them once per frame. The other level kinds derive from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/levelScript.h"
#include "level/levelStates.h"
#include "level/tLevelImages.h"
#include "shell/particles/tParticle_Building_PipeSteam.h"
#include "shell/tScreen.h"

class tTiles;
class tResources;
class tPathfinding;
class tLevelTime;
class tButton;
class tWorkers;
class tBuildings;
class tTargets;
class tObstacles;
class tScenery;
class tCollectables;
class tEndOfLevelPanel;
class tGameMenu;
class tConversation;
class tArrow;
class tParticles;

class tLevel : public tScreen, public tSteamVictims {
public:
    int levelNumber = 0;
    int levelState = LEVELSTATE_PLAYING;
    int levelSceneryStyle = 0;
    std::vector<std::string> levelData;  // the script's lines as read
    tScript script;                      // the same lines read into commands, once, at load
    std::string musicName;
    std::shared_ptr<tTiles> tiles;
    std::shared_ptr<tResources> resources;
    std::shared_ptr<tPathfinding> pathfinder;
    std::shared_ptr<tWorkers> workers;
    std::shared_ptr<tLevelTime> levelTime;
    std::shared_ptr<tBuildings> buildings;
    std::shared_ptr<tObstacles> obstacles;
    std::shared_ptr<tScenery> scenery;
    std::shared_ptr<tConversation> Conversation;
    std::shared_ptr<tTargets> targets;
    std::shared_ptr<tCollectables> collectables;
    std::shared_ptr<tButton> menuButton;
    std::shared_ptr<tEndOfLevelPanel> endLevelPanel;
    std::shared_ptr<tGameMenu> menuPanel;
    tLevelImages images;
    // Only the tutorial has these: the arrow its dialogue points with, and its own particles.
    std::shared_ptr<tArrow> tutorialArrow;
    std::shared_ptr<tParticles> parts;

    // 1 once the script was read; a level without its script is left at once and never counts as played.
    int scriptLoaded = 0;

    virtual ~tLevel();

    virtual void init(int levelNumber);
    void doEvents() override;
    void draw() override;
    // While the pause menu stands shown the level's world stands still, and only the player moves it on.
    bool waitsForPlayer() const override;
    virtual void getDrawPos(int gridX, int gridY, float& x, float& y);
    virtual void loadLevelData();
    // Takes `lines` as the level's script: levelData and the commands read from them; `source` names the
    // script in the log.
    void useScript(std::vector<std::string> lines, const std::string& source = "");

    // What the parts ask of each other.
    int conversationState() const;
    bool menuPanelIdle() const;
    bool endPanelIdle() const;
    bool workersOut() const;
    void getHomeCell(int& x, int& y) const;
    void getChiefHutPosition(float& x, float& y) const;
    // Pipe steam scalds the walking workers it touches.
    void scaldWalkersWithin(float x, float y, float distance) override;
    // Whether the buildings' doors open and shut without a sound (the signal level's quiet).
    virtual bool doorsAreQuiet() const { return false; }

protected:
    // The parts of the level world after the scenery, in the order each reads the ones before it; the clock
    // on the right (0) or the left (1).
    void makeWorld(int clockSide);
    // Where the tiles go once read, before anything is placed on them (centred on the screen).
    virtual void placeTiles() {}
    // One frame of every part of the level world, and its drawing from the backdrop to the scenery in front.
    void doEvents_world();
    void drawWorld();
    // Called in doEvents_world once the opening scene has had its frame.
    virtual void conversationRan() {}
    virtual void doEvents_targets();
    // Opens the pause menu on the menu button, Escape, Space or the window losing focus; in a campaign level
    // only once the opening scene is over.
    void doEvents_openMenu();
    virtual bool menuOpensDuringConversation() const { return false; }
    // What a level kind runs and draws of its own, after the scenery.
    virtual void doEvents_ownParts() {}
    virtual void draw_ownParts() {}
    // Reads the script at `path` into levelData, or shows the message and leaves it empty.
    void loadScript(const std::string& path);
    // Where the player goes when the level cannot be played.
    virtual void leaveUnplayable();
};

using tLevelRef = std::shared_ptr<tLevel>;
