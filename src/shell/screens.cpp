#include "shell/screens.h"

#include "shell/globals.h"
#include "shell/tImages.h"

Screens screens;

void Screens::registerKind(int initState, int runState, ScreenFactory create, bool releaseOnLeave) {
    if (ScreenKind* known = kindOf(initState)) {
        known->create = std::move(create);
        known->releaseOnLeave = releaseOnLeave;
        return;
    }
    kinds_.push_back({initState, runState, std::move(create), releaseOnLeave, nullptr});
}

ScreenKind* Screens::kindOf(int state) {
    for (ScreenKind& kind : kinds_)
        if (kind.initState == state || kind.runState == state) return &kind;
    return nullptr;
}

bool Screens::dispatch(int state) {
    if (installed_ && state == installedState_) {
        auto screen = installed_;
        screen->doEvents();
        screen->draw();
        return true;
    }
    ScreenKind* kind = kindOf(state);
    if (!kind) return false;
    if (state == kind->initState) {
        // The factory sets the screen up; its run state follows unless it sent the player elsewhere.
        kind->live = nullptr;
        tImages::beginScreen();
        auto screen = kind->create ? kind->create() : nullptr;
        kind->live = screen;
        // Only now: the pictures the screen before used and this one uses again are loaded once.
        tImages::releaseUnusedPictures();
        if (g.gameState == kind->initState)
            g.gameState = kind->runState;
        else if (kind->releaseOnLeave)
            kind->live = nullptr;
        return true;
    }
    // Held for the whole frame: the screen may leave its state (and be let go) in the middle of it.
    auto screen = kind->live;
    if (!screen) return true;
    screen->doEvents();
    screen->draw();
    if (kind->releaseOnLeave && g.gameState != kind->runState && kind->live == screen) kind->live = nullptr;
    return true;
}

bool Screens::has(int state) const {
    if (installed_ && state == installedState_) return true;
    for (const ScreenKind& kind : kinds_)
        if (kind.initState == state || kind.runState == state) return true;
    return false;
}

std::shared_ptr<tScreen> Screens::live(int runState) const {
    if (installed_ && runState == installedState_) return installed_;
    for (const ScreenKind& kind : kinds_)
        if (kind.runState == runState) return kind.live;
    return nullptr;
}

void Screens::install(int runState, std::shared_ptr<tScreen> screen) {
    installedState_ = runState;
    installed_ = std::move(screen);
}

void Screens::reset() {
    for (ScreenKind& kind : kinds_) kind.live = nullptr;
    installedState_ = -1;
    installed_ = nullptr;
}
