/*
 * Shows a text of one or more lines, separated by "|", centred on a point in a bitmap font. init
 * loads or shares the font and measures the text once. ShowAt and HideAfter merely start
 * countdowns; doEvents runs these down and switches Visible, which draw obeys. Without a font the
 * object still exists and takes commands, but it measures 0 and draws nothing.
 */
#include "frontend/story/TStoryboardCentredText.h"

#include <algorithm>

#include "frontend/story/storyScript.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tFonts.h"

namespace {

constexpr const char* kFontFolder = "fonts\\";
constexpr const char* kFontEnding = ".fmf";

// A font the font table has loaded already is shared rather than read again.
TBitmapFontRef loadFont(const std::string& name) {
    if (!storyScript::safeFontName(name)) {
        bl::writelog("The story font name \"" + name + "\" is not a plain file name; the text is not drawn.");
        return nullptr;
    }
    const std::string path = kFontFolder + name + kFontEnding;
    // Table entries without a loaded font are skipped, and paths are compared without regard to
    // case.
    for (const auto& font : tFonts::fontList)
        if (font->fnt && bl::sameIgnoringCase(font->filename, path)) return font->fnt;
    return LoadBitmapFont(path);
}

// Counts a delay down by the frame time; true in the frame it runs out.
bool runsOut(float& counter) {
    if (counter <= 0) return false;
    counter -= g.frameDelta;
    return counter <= 0;
}

}  // namespace

std::shared_ptr<TStoryboardCentredText> TStoryboardCentredText::init(const std::string& name,
                                                                     const std::string& text,
                                                                     const std::string& fontName) {
    auto centred = std::make_shared<TStoryboardCentredText>();
    centred->Name = name;
    centred->Text = text;
    centred->BitmapFontName = storyScript::trimmed(fontName);
    centred->BitmapFont = loadFont(centred->BitmapFontName);
    centred->txtWidth = GetTextWidth(text, centred->BitmapFont.get());
    centred->txtHeight = GetTextHeight(text, centred->BitmapFont.get());
    return centred;
}

int TStoryboardCentredText::GetTextWidth(const std::string& text, const TBitmapFont* font) {
    if (!font) return 0;
    int widest = 0;
    for (const std::string& line : tFonts::splitText(text, "|"))
        widest = std::max(widest, font->GetTxtWidth(line));
    return widest;
}

int TStoryboardCentredText::GetTextHeight(const std::string& text, const TBitmapFont* font) {
    if (!font) return 0;
    // Every line counts with the full font height: "A|B" in a font 20 high gives 40.
    return int(tFonts::splitText(text, "|").size()) * font->GetFontHeight();
}

void TStoryboardCentredText::ShowAt(int x, int y, float delay) {
    XPosition = x;
    YPosition = y;
    VisibleCounter = delay;
}

void TStoryboardCentredText::HideAfter(float delay) {
    HideCounter = delay;
}

void TStoryboardCentredText::doEvents() {
    if (runsOut(VisibleCounter)) Visible = 1;
    // Hiding is checked after showing, so if both countdowns end in the same frame the text is
    // left hidden.
    if (runsOut(HideCounter)) Visible = 0;
}

void TStoryboardCentredText::draw() {
    if (Visible != 1 || !BitmapFont) return;
    // Half the block's height is taken off the centre: two lines of 20 around 300 are drawn at 280
    // and 300.
    float lineY = float(YPosition) - float(txtHeight / 2);
    for (const std::string& line : tFonts::splitText(Text, "|")) {
        // Each line is centred by its own width, not by the block's txtWidth, so short lines sit
        // in the middle under long ones.
        BitmapFont->DrawText(line, float(XPosition) - float(BitmapFont->GetTxtWidth(line) / 2), lineY);
        lineY += float(BitmapFont->GetFontHeight());
    }
}
