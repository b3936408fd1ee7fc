/*
 * The box is measured once, in init, from its text and font, and that size is both the target of a
 * pop-in and the base of the drawing scale. The commands set the tweens, doEvents advances them,
 * and draw takes the position as the centre. Changing the text, font, border or padding later
 * would not resize the box.
 */
#include "frontend/story/TStoryboardTextbox.h"

#include "platform/graphics.h"
#include "shell/tFonts.h"

namespace {
// A sheet of warm paper with a dark edge, a soft shadow under it, like the scene's picture frames.
constexpr int kEdgeColour[3] = {86, 58, 38};
constexpr int kPaperColour[3] = {252, 244, 224};
constexpr float kShadowAlpha = 0.3f;
constexpr float kShadowOffset = 4;

// Rounds a positive odd size up, 129 to 130, so that half the full size is a whole number.
int even(int size) {
    return size % 2 == 1 ? size + 1 : size;
}
}  // namespace

std::shared_ptr<TStoryboardTextbox> TStoryboardTextbox::init(const std::string& name, const std::string& text,
                                                             const std::string& font, int showBox) {
    auto box = std::make_shared<TStoryboardTextbox>();
    box->Name = name;
    box->Text = text;
    box->TextFont = font;
    box->showBox = showBox;
    // Edge and paper lie on both sides of the lines: with border 2 and padding 12 the edge is 14,
    // so a text 101.6 wide gives 101 + 28 = 129, made even as 130.
    const int edge = box->border + box->padding;
    box->textBoxWidth = even(int(GetTextWidth(text, font)) + 2 * edge);
    box->textBoxHeight = even(int(GetTextHeight(text, font)) + 2 * edge);
    box->XTween = tweenAt(0);
    box->YTween = tweenAt(0);
    box->WidthTween = tweenAt(float(box->textBoxWidth));
    box->HeightTween = tweenAt(float(box->textBoxHeight));
    return box;
}

float TStoryboardTextbox::GetTextWidth(const std::string& text, const std::string& font) {
    return tFonts::getTextWidth2(text, font);
}

float TStoryboardTextbox::GetTextHeight(const std::string& text, const std::string& font) {
    return float(tFonts::splitText(text, "|").size()) * tFonts::getFontHeight(font);
}

void TStoryboardTextbox::TextBoxMove(int x1, int y1, int x2, int y2, float time, float delay,
                                     const std::string& ease, int hide) {
    startMove(*XTween, *YTween, x1, y1, x2, y2, time, delay, ease, hide);
}

void TStoryboardTextbox::TextBoxPopIn(int x, int y, float time, float delay, const std::string& ease) {
    Visible = 1;
    jumpTween(*XTween, float(x));
    jumpTween(*YTween, float(y));
    WidthTween->StartNewTween(0, float(textBoxWidth), time, delay, ease);
    HeightTween->StartNewTween(0, float(textBoxHeight), time, delay, ease);
    // X stands still here, but it may still carry the hide request of an earlier move.
    hideWhenArrived(*XTween, nullptr);
}

void TStoryboardTextbox::doEvents() {
    for (const auto& tween : {XTween, YTween, WidthTween, HeightTween}) tween->doEvents();
}

void TStoryboardTextbox::draw() {
    if (Visible != 1) return;
    const float x = XTween->CurrentValue, y = YTween->CurrentValue;
    // Without a box the size tweens are not read, so a pop-in shows such a caption at full size
    // from the start.
    if (showBox == 1)
        drawBoxed(x, y, WidthTween->CurrentValue, HeightTween->CurrentValue);
    else
        tFonts::drawtxtButton(Text, x, y, TextFont);
}

void TStoryboardTextbox::drawBoxed(float x, float y, float width, float height) const {
    // Skips the start of a pop-in, where the size is still 0, and keeps the divisions below from a
    // zero box size.
    if (width <= 0 || height <= 0 || textBoxWidth <= 0 || textBoxHeight <= 0) return;
    // The box and its margins grow with it while it pops in, the lines with them.
    const float scaleX = width / float(textBoxWidth), scaleY = height / float(textBoxHeight);
    const float left = x - width / 2, top = y - height / 2;
    platform::SetColor(0, 0, 0);
    platform::SetAlpha(kShadowAlpha);
    platform::DrawRect(left + kShadowOffset * scaleX, top + kShadowOffset * scaleY, width, height);
    platform::SetAlpha(1);
    platform::SetColor(kEdgeColour[0], kEdgeColour[1], kEdgeColour[2]);
    platform::DrawRect(left, top, width, height);
    const float insetX = float(border) * scaleX, insetY = float(border) * scaleY;
    platform::SetColor(kPaperColour[0], kPaperColour[1], kPaperColour[2]);
    if (width > 2 * insetX && height > 2 * insetY)
        platform::DrawRect(left + insetX, top + insetY, width - 2 * insetX, height - 2 * insetY);
    // Reset before the font check, so that the paper colour does not stay set when the font is
    // missing.
    platform::SetColor(255, 255, 255);
    const tFontRef font = tFonts::getFont(TextFont);
    if (!font) return;
    const float edge = float(border + padding);
    // Set only once the font is known, so the early return above cannot leave the scale changed.
    platform::SetScale(scaleX, scaleY);
    float lineY = top + edge * scaleY;
    for (const std::string& line : tFonts::splitText(Text, "|")) {
        font->drawtxt(line, left + edge * scaleX, lineY);
        // Positions are scaled by hand: at half size an edge of 14 becomes 7 and a line height of
        // 30 becomes 15.
        lineY += font->height() * scaleY;
    }
    platform::SetScale(1, 1);
}
