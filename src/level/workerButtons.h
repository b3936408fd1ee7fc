// What the worker buttons of obstacles and collectables share with each other: where the pointer is and
// the pair of remove buttons either side of the main one.
#pragma once

#include <string>

#include "platform/graphics.h"

class tResources;

namespace workerButtons {
constexpr float kMainRadius = 20;
constexpr float kRemoveRadius = 15;

// Whether the pointer lies closer to (x, y) than `radius`.
bool pointerWithin(float x, float y, float radius);
// Over either remove button, at (x ± sideOffset, y + lift).
bool overRemoveButtons(float x, float y, float sideOffset, float lift);
void drawRemoveButtons(float x, float y, float sideOffset, float lift);
// With the pointer strictly inside `img` drawn at (x, y), the one-frame tooltip `text` beside it.
void tooltipOverImage(tResources* stock, const platform::ImageRef& img, float x, float y, const std::string& text);
}  // namespace workerButtons
