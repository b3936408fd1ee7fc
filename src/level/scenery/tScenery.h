// The level's scenery: the backdrop of the level's style and everything that moves behind the level or
// over it without taking part in it. It reads the level's style and tune, builds the backdrop and plays
// its ambient sound, and keeps two lists of scenery objects (drawn behind the tiles and over the
// workers) and the two particle systems every part throws its effects into.
#pragma once

#include <memory>
#include <vector>

#include "level/scenery/tSceneryObject.h"
#include "shell/particles/tParticles.h"

class tLevel;

class tScenery;
using tSceneryRef = std::shared_ptr<tScenery>;

class tScenery {
public:
    static constexpr float kNoDivingSuitsEvery = 1000;  // ms between two messages

    std::vector<tSceneryObjectRef> background;  // first = furthest back, stepped in this order
    // A background object drawn just behind another of the list rather than at its own place (the clouds
    // behind the temple's island), and what it is drawn behind; not owned.
    struct DrawnBehind {
        std::weak_ptr<tSceneryObject> object, inFrontOf;
    };
    std::vector<DrawnBehind> drawnBehind;
    std::vector<tSceneryObjectRef> foreground;
    tLevel* level = nullptr;
    tParticlesRef backgroundParticles;
    tParticlesRef foregroundParticles;
    float surfaceLevel = 0;
    int level48Flag = 0;
    float noDivingSuitsTimer = 0;
    int asteroidsDestroyed = 0;  // by the shields' bolts in this level
    // The picture the cave levels light up; not owned.
    std::weak_ptr<tSceneryObject> backdrop;

    // The level's scenery: its style and tune read from the script, its backdrop built.
    static tSceneryRef init(tLevel* level);
    void getLevelData();
    void init_basedOnLevel();
    void doEvents();
    void draw_background();
    void draw_foreground();
    void specialLevel48();
    // A worker could not leave for want of a diving suit: says so at the mouse, at most once a second.
    void displayNoDivingSuits();
    // A shield's bolt destroyed an asteroid: the one place that counts them, for the level and the achievement.
    void countAsteroidDestroyed();

    // A plain picture at the end of the background list.
    tSceneryObjectRef addPicture(const std::string& imageKey, float x, float y);
    void addBackground(tSceneryObjectRef object);
    // Adds `object` at the end of the background list, to be stepped there but drawn just behind `inFrontOf`.
    void addBackgroundBehind(tSceneryObjectRef object, const tSceneryObjectRef& inFrontOf);
    void addForeground(tSceneryObjectRef object);
};
