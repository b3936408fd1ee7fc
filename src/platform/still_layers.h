// The backdrop's still layers (see backdrop.h): the pictures drawn between BeginBackdrop and EndBackdrop
// are kept, and drawn at its end or before anything else is drawn, grabbed or shown.
#pragma once

#include "platform/graphics.h"

namespace platform::detail {

// Draws the kept pictures (see still_layers.cpp) and stops keeping them.
void drawBackdrop();

// Keeps a picture drawn while the backdrop is kept; false when it is not.
bool keepForBackdrop(const ImageRef& image, int frame, float x, float y, float sx, float sy);

// Lets go of what the backdrop kept and the still layers it put together: the window closes or the drawing
// state is reset.
void forgetBackdrop();

}  // namespace platform::detail
