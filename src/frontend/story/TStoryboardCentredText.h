// A centred text of a story scene: "|"-separated lines in a bitmap font of its own, each line centred on
// its position. It appears and disappears after a delay counted in frame time; a delay of 0 changes
// nothing.
#pragma once

#include <memory>
#include <string>

#include "frontend/story/TStoryboardObject.h"
#include "shell/TBitmapFont.h"

class TStoryboardCentredText : public TStoryboardObject {
public:
    // The bitmap font is the file `fontName` (trimmed) + ".fmf" in the font folder. A name with a path
    // separator or ".." is refused with a log line, and a missing file leaves the text undrawn.
    static std::shared_ptr<TStoryboardCentredText> init(const std::string& name, const std::string& text,
                                                        const std::string& fontName);

    // The widest line's width and the lines' height in `font`; 0 without a font.
    static int GetTextWidth(const std::string& text, const TBitmapFont* font);
    static int GetTextHeight(const std::string& text, const TBitmapFont* font);

    // Centred on (x, y), shown after `delay` seconds.
    void ShowAt(int x, int y, float delay);
    // Hidden after `delay` seconds.
    void HideAfter(float delay);

    int layer() const override { return STORY_LAYER_CENTRED_TEXTS; }
    void doEvents() override;
    void draw() override;

    std::string Text;
    TBitmapFontRef BitmapFont;
    std::string BitmapFontName;
    int txtWidth = 0;
    int txtHeight = 0;
    int XPosition = 300;
    int YPosition = 300;
    float VisibleCounter = 0;
    float HideCounter = 0;
};
