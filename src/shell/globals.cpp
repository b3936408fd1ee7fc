/*
 * Owns the shared values and returns the program to its start: the object is replaced first, then
 * the platform and services are reset, and last the registered callbacks run in the order they
 * were added.
 */
#include "shell/globals.h"

#include <vector>

#include "platform/system.h"
#include "shell/bl.h"
#include "shell/screens.h"
#include "shell/soundLib.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tUsers.h"
#include "shell/tss.h"

Globals g;

namespace {
std::vector<std::function<void()>>& layerResets() {
    // Built at first use, so a reset can be registered even during static initialisation.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void addProgramReset(std::function<void()> reset) {
    layerResets().push_back(std::move(reset));
}

void resetProgramState() {
    g = Globals{};
    platform::ResetPlatformState();
    bl::resetState();
    screens.reset();
    tss::reset();
    tImages::reset();
    tFonts::reset();
    soundLib::reset();
    tUsers::reset();
    for (const auto& reset : layerResets()) reset();
}
