#include "shell/tButton.h"

#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {
// How long a button stays down before its click is reported, in milliseconds of frame time.
constexpr float kPressMillis = 150;
}  // namespace

std::shared_ptr<tButton> tButton::newButton(float x, float y, const std::string& imageKey,
                                            const std::string& textId, const std::string& font) {
    auto button = std::make_shared<tButton>();
    button->setUp(x, y, imageKey, textId, font);
    return button;
}

void tButton::setUp(float x, float y, const std::string& imageKey, const std::string& textId,
                    const std::string& font) {
    dx = x;
    dy = y;
    img = tImages::getImage(imageKey);
    txt = tss::gettxt(textId);
    fName = font;
}

void tButton::doEvents() {
    if (state == BUTTON_NORMAL)
        checkForClicks();
    else if (state == BUTTON_PRESSED)
        doClicked();
}

void tButton::reposition(float x, float y) {
    dx = x;
    dy = y;
}

void tButton::checkForClicks() {
    if (g.mouseHit != 1 || !img) return;
    if (!platform::ImagesCollide(g.imgPointer, int(g.mouseX), int(g.mouseY), 0, img, int(dx), int(dy), 0)) return;
    state = BUTTON_PRESSED;
    g.mouseHit = 0;
    soundLib::playASound("switch", 0);
}

void tButton::doClicked() {
    // Frame time, not the game clock, so buttons still work while a level is paused.
    depressedTime += 1000 * g.frameDelta;
    if (depressedTime > kPressMillis) {
        state = BUTTON_NORMAL;
        depressedTime = 0;
        hasBeenClicked = 1;
    }
}

void tButton::draw() {
    const float d = float(dropShaddowAmount);
    if (state == BUTTON_PRESSED) {
        // The face drops onto where its shadow was.
        platform::DrawImage(img, dx + d, dy + d);
        tFonts::drawtxtButton(txt, dx + d, dy + d + 5, fName);
        return;
    }
    platform::SetColor(0, 0, 0);
    platform::DrawImage(img, dx + d, dy + d);
    platform::SetColor(255, 255, 255);
    platform::DrawImage(img, dx, dy);
    tFonts::drawtxtButton(txt, dx, dy + 5, fName);
}
