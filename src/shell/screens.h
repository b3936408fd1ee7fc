// The screens the main loop has built: one reference per kind. A create state replaces only the
// object of its own kind; the others stay alive until their own kind is built again.
#pragma once

#include <memory>

#include "shell/tScreen.h"

class tbrandings;
class tWorklog;

struct Screens {
    std::shared_ptr<tbrandings> brandings;
    std::shared_ptr<tWorklog> worklog;

    // A screen put in for one run state, ahead of the kind the loop would drive there (tests use it).
    int installedState = -1;
    std::shared_ptr<tScreen> installed;

    void install(int runState, std::shared_ptr<tScreen> screen);
    void reset();
};

extern Screens screens;
