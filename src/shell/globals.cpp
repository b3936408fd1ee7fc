#include "shell/globals.h"

#include "level/levelScreen.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/screens.h"
#include "shell/soundLib.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tss.h"

Globals g;

void resetProgramState() {
    g = Globals{};
    platform::ResetPlatformState();
    bl::resetState();
    screens.reset();
    tss::reset();
    tImages::reset();
    tFonts::reset();
    soundLib::reset();
    resetLevelServices();
}
