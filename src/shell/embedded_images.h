// The six pictures built into the program, so that the loading screen, the cursor and the
// placeholder for a missing image exist before any data file is read.
#pragma once

// Draws them and loads them into g.imgNoImage, g.imgPointer, g.imgLoadingScreen,
// g.imgLoadingBarTop, g.imgLoadingBarBottom and g.imgCursorArrow (handle at its tip, (2, 2)).
void loadEmbeddedImages();
