/*
 * Draws a flying object's picture with its own alpha, mirroring and rotation.
 */
#include "bonus/airship/tFlightObject.h"

void tFlightObject::drawPicture(float x, float y, float rotation) const {
    if (!img) return;
    platform::SetAlpha(alpha);
    platform::SetScale(xScale, 1);
    platform::SetRotation(rotation);
    platform::DrawImage(img, x, y, 0);
    // These go back to fixed neutral values, not to the previous ones, so a caller's own settings
    // are lost here.
    platform::SetRotation(0);
    platform::SetScale(1, 1);
    platform::SetAlpha(1);
}
