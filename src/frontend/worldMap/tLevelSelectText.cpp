/*
 * Sets up a board's text and draws it centred, with a line beneath if asked, putting back the
 * alpha it found.
 */
#include "frontend/worldMap/tLevelSelectText.h"

#include "platform/platform.h"
#include "shell/bl.h"
#include "shell/tFonts.h"

namespace {
constexpr const char* kDefaultFont = "standard.36";
constexpr float kUnderlineWidth = 0.95f;
constexpr float kUnderlineRise = 8;
}  // namespace

std::shared_ptr<tLevelSelectText> tLevelSelectText::init(const std::string& text, float x, float y,
                                                         const std::string& font, int underline) {
    auto label = std::make_shared<tLevelSelectText>();
    label->text = text;
    label->dx = x;
    label->dy = y;
    // An empty font name selects the default font.
    label->fntname = font.empty() ? kDefaultFont : font;
    label->underline = underline;
    return label;
}

void tLevelSelectText::draw() const {
    const float found = platform::GetAlpha();
    platform::SetAlpha(found * alpha);
    if (underline == 1) {
        const float w = kUnderlineWidth * tFonts::getTextWidth2(text, fntname);
        const float fontHeight = tFonts::getFontHeight(fntname);
        // A '|' in the text counts as a second line. With a font height of 40 the underline lies
        // at 40 - 8 = 32, or at 80 - 8 = 72 for two lines.
        const float h = text.find('|') != std::string::npos ? 2 * fontHeight - kUnderlineRise
                                                             : fontHeight - kUnderlineRise;
        // Starting half its width left of dx centres the line under the text.
        bl::drawBorderedLine(dx - w / 2, dy + h, w, 2, 2);
    }
    tFonts::drawtxtMid(text, dx, dy, fntname);
    platform::SetAlpha(found);
}
