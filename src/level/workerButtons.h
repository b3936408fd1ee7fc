// What the worker buttons of obstacles and collectables share with each other: where the pointer is and
// the pair of remove buttons either side of the main one.
#pragma once

namespace workerButtons {
constexpr float kMainRadius = 20;
constexpr float kRemoveRadius = 15;

// Whether the pointer lies closer to (x, y) than `radius`.
bool pointerWithin(float x, float y, float radius);
// Over either remove button, at (x ± sideOffset, y + lift).
bool overRemoveButtons(float x, float y, float sideOffset, float lift);
void drawRemoveButtons(float x, float y, float sideOffset, float lift);
}  // namespace workerButtons
