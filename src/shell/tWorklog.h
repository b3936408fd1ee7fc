// A developer screen that lists the lines of "worklog.txt" and jumps to a few screens by key.
// No screen of the game switches to it.
#pragma once

#include <list>
#include <string>

#include "shell/tScreen.h"

class tWorklog : public tScreen {
public:
    virtual void init();
    void doEvents() override;
    void draw() override;
    virtual void drawLogText();

    std::list<std::string> worklog;
};
