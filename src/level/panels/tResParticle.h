// The little resource icons that fly between the stock bar and the village when goods arrive or are spent;
// each arrival plays the next note of a short tune.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"

class tResParticle;
class tResParticleManager;
using tResParticleRef = std::shared_ptr<tResParticle>;
using tResParticleManagerRef = std::shared_ptr<tResParticleManager>;

class tResParticle {
public:
    int iFrame = 0;
    float dx = 0;
    float dy = 0;
    float vx = 0;
    float vy = 0;
    float lifeLeft = 0;
    int remove = 0;
    float rotation = 0;

    static tResParticleRef init(int kind, float sx, float sy, float tx, float ty);
    void doEvents();
    // `icons` holds one frame a resource kind.
    void draw(const platform::ImageRef& icons);
};

class tResParticleManager {
public:
    std::vector<tResParticleRef> resourceParticles;       // in flight
    std::vector<tResParticleRef> resourceParticlesStore;  // waiting to start
    float resTimeGap = 100;
    float currentGap = 0;
    std::string resTune = "EGEGEFAFAEGEGEFEDC";
    int currentNote = 1;
    platform::ImageRef icons;  // the level's resource icons

    static tResParticleManagerRef init(platform::ImageRef icons = nullptr);
    void addParticle(int kind, float sx, float sy, float tx, float ty);
    void doEvents();
    void transferParticle();
    void draw();
    std::string getResLetter();
};
