/*
 * Shows a caption that drifts upward and fades as it ages. Each step changes the stored position,
 * while draw works on a copy of it, so moving a caption in from the edge never disturbs its path.
 */
#include "shell/particles/tParticle_text.h"

#include <algorithm>

#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tFonts.h"

namespace {
constexpr float kEdgeRoom = 6;  // px kept clear between the text and the screen's edge
}  // namespace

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
    float x = dx, y = dy;
    if (tFonts::drawsTexts()) {
        // A notice raised at the pointer near an edge of the screen is moved in, whole, rather than cut off.
        const float width = scale * tFonts::getTextWidth2(text, fntName);
        // Counted as at least one line, so the gap count below cannot go negative; two lines give
        // two font heights and one gap.
        const float lines = float(std::max<size_t>(tFonts::splitText(text, "|").size(), 1));
        const float height =
            scale * (lines * tFonts::getFontHeight(fntName) + (lines - 1) * tFonts::kSpacedLineGap);
        const float screenWidth = float(g.virtualWidth), screenHeight = float(g.virtualHeight);
        // The range is valid only if the text fits; wider text stays where it is. On a 1024 px
        // screen, 200 px of text keeps its centre between 106 and 918.
        if (width + 2 * kEdgeRoom <= screenWidth)
            x = std::clamp(x, kEdgeRoom + width / 2, screenWidth - kEdgeRoom - width / 2);
        if (height + 2 * kEdgeRoom <= screenHeight)
            y = std::clamp(y, kEdgeRoom, screenHeight - kEdgeRoom - height);
    }
    tFonts::drawtxtMid(text, x, y, fntName);
    bl::resetTransform();
}
