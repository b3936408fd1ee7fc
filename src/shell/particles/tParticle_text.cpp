#include "shell/particles/tParticle_text.h"

#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tFonts.h"

std::shared_ptr<tParticle_text> tParticle_text::init(const std::string& text, float x, float y,
                                                     const std::string& font) {
    auto particle = std::make_shared<tParticle_text>();
    particle->text = text;
    particle->fntName = font;
    particle->dx = x;
    particle->dy = y;
    particle->vy = -100;
    particle->setLife(1600);
    return particle;
}

void tParticle_text::doEvents() {
    age();
    dy += vy * g.gameDelta;
    fade();
}

void tParticle_text::draw() {
    platform::SetAlpha(alpha);
    platform::SetRotation(rotation);
    platform::SetScale(scale, scale);
    tFonts::drawtxtMid(text, dx, dy, fntName);
    bl::resetTransform();
}
