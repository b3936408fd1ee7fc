/*
 * Gives the main loop a factory for each shell screen; both screens stay live after their run
 * state is left, until created again or reset.
 */
#include "shell/shellScreens.h"

#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tWorklog.h"
#include "shell/tbrandings.h"

namespace {
template <class Kind>
std::shared_ptr<tScreen> makeScreen() {
    auto screen = std::make_shared<Kind>();
    screen->init();
    return screen;
}
}  // namespace

void registerShellScreens() {
    screens.registerKind(STATE_BRANDINGS_INIT, STATE_BRANDINGS_RUN, makeScreen<tbrandings>);
    screens.registerKind(STATE_WORKLOG_INIT, STATE_WORKLOG_RUN, makeScreen<tWorklog>);
}
