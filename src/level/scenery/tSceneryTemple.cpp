/*
 * Bobs a picture on a sine: each frame advances an angle, which drawing turns into a height
 * offset.
 */
#include "level/scenery/tSceneryTemple.h"

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticle.h"

void tSceneryTemple::init_Specific() {
    useImage("scenery.temple.background.1.layer.3");
    ang = float(platform::Rand(0, 360));
}

void tSceneryTemple::doEvents() {
    // At 20 degrees a second, one full bob takes 18 s.
    ang += angSpeed * g.gameDelta;
    if (ang > 360) ang -= 360;
}

void tSceneryTemple::draw(int) {
    platform::SetAlpha(alpha);
    platform::DrawImage(img, dx, dy + sinDegrees(ang) * oscilationAmount, 0);
    platform::SetAlpha(1);
}
