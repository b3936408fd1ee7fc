#include "shell/tbrandings.h"

#include <string>

#include "shell/globals.h"

namespace {
constexpr float kHoldMillis = 2000;
}  // namespace

void tbrandings::init() {
    alpha = 0;
    state = BRANDING_CHANGING;
}

void tbrandings::doEvents() {
    switch (state) {
        case BRANDING_FADING_IN:
            doEvents_fadingIn();
            break;
        case BRANDING_WAITING:
            doEvents_waiting();
            break;
        case BRANDING_FADING_OUT:
            doEvents_fadingOut();
            break;
        case BRANDING_CHANGING:
            doEvents_changing();
            break;
    }
    if (g.mouseHit == 1) {
        g.mouseHit = 0;
        state = BRANDING_CHANGING;
    }
}

void tbrandings::doEvents_fadingIn() {
    alpha += g.gameDelta;
    if (alpha >= 1) {
        alpha = 1;
        state = BRANDING_WAITING;
    }
}

void tbrandings::doEvents_waiting() {
    timer += 1000 * g.gameDelta;
    if (timer >= kHoldMillis) {
        state = BRANDING_FADING_OUT;
        timer = 0;
    }
}

void tbrandings::doEvents_fadingOut() {
    alpha -= g.gameDelta;
    if (alpha <= 0) {
        alpha = 0;
        state = BRANDING_CHANGING;
    }
}

void tbrandings::doEvents_changing() {
    alpha = 0;
    // The hold's clock starts again only when a hold runs out: a picture skipped by a click during its hold
    // hands what it had held on to the next one, which is then held the shorter.
    imageIndex++;
    currentImage = platform::LoadImage("branding\\splash" + std::to_string(imageIndex) + ".jpg");
    state = BRANDING_FADING_IN;
    if (!currentImage) g.gameState = STATE_MAIN_MENU_INIT;
}

void tbrandings::draw() {
    if (!currentImage) return;
    float cx = float(g.virtualWidth) / 2;
    float cy = float(g.virtualHeight) / 2;
    platform::SetScale(26, 26);
    platform::DrawImage(g.imgBlackScreen, cx, cy);
    platform::SetScale(1, 1);
    platform::SetAlpha(alpha);
    platform::DrawImage(currentImage, cx, cy);
    platform::SetAlpha(1);
}
