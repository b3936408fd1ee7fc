#include "shell/screens.h"

#include "shell/tWorklog.h"
#include "shell/tbrandings.h"

Screens screens;

void Screens::install(int runState, std::shared_ptr<tScreen> screen) {
    installedState = runState;
    installed = std::move(screen);
}

void Screens::reset() {
    *this = Screens{};
}
