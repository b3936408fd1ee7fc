// Registers the shell's own screens (the splash series and the work log) with the main loop.
#pragma once

void registerShellScreens();
