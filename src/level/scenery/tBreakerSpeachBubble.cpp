/*
 * Builds, times out and draws one bubble; doEvents only sets remove, and the scenery's list run
 * then drops it.
 */
#include "level/scenery/tBreakerSpeachBubble.h"

#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tFonts.h"

std::shared_ptr<tBreakerSpeachBubble> tBreakerSpeachBubble::init2(const std::string& text, int maxTime) {
    auto bubble = std::make_shared<tBreakerSpeachBubble>();
    bubble->setUp("breaker.speachBubble", kX, kY, 0, 1, 0, 0);
    bubble->speachtext = text;
    // Whole milliseconds; -1 converts exactly to kForever, so the equality test in doEvents is
    // dependable.
    bubble->maxTime = float(maxTime);
    return bubble;
}

void tBreakerSpeachBubble::doEvents() {
    if (maxTime == kForever) return;
    timer += 1000 * g.gameDelta;
    if (timer > maxTime) remove = 1;
}

void tBreakerSpeachBubble::draw(int) {
    platform::SetRotation(rotation);
    platform::SetAlpha(alpha);
    platform::DrawImage(img, dx, dy, frame);
    if (!speachtext.empty()) tFonts::drawtxtMid(speachtext, dx, dy - kTextAbove, "standard.12");
    bl::resetTransform();
}
