/*
 * Looks up a label's localized text once, at creation, and draws it through tFonts at the label's
 * position, which reposition can change.
 */
#include "shell/tLabel.h"

#include "shell/tFonts.h"
#include "shell/tss.h"

std::shared_ptr<tLabel> tLabel::newLabel(float x, float y, const std::string& textId, const std::string& font,
                                         int align) {
    auto label = std::make_shared<tLabel>();
    label->text = tss::gettxt(textId);
    label->dx = x;
    label->dy = y;
    label->font = font;
    label->align = align;
    return label;
}

void tLabel::reposition(float x, float y) {
    dx = x;
    dy = y;
}

void tLabel::doEvents() {}

// An align value other than the two constants draws nothing.
void tLabel::draw() {
    if (align == LABEL_ALIGN_LEFT)
        tFonts::drawtxtLeft(text, dx, dy, font);
    else if (align == LABEL_ALIGN_CENTRE)
        tFonts::drawtxtMid(text, dx, dy, font);
}
