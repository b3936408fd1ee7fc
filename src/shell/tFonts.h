// The font table: the game names its fonts by handles such as "standard.24", and "fonts.ini" maps
// each handle to a bitmap-font file. Every screen writes its text through the functions here: one
// line at a point, or "|"-separated lines aligned left, centred, right or centred as a block.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "shell/TBitmapFont.h"

// One font of the table; `fnt` is none when its file could not be loaded, and then the font draws
// nothing and measures 0.
class tFont {
public:
    TBitmapFontRef fnt;
    std::string filename;
    std::string handle;

    static std::shared_ptr<tFont> init(const std::string& handle, const std::string& file);
    float height() const;
    float width(const std::string& text) const;
    void drawtxt(const std::string& text, float x, float y) const;
};
using tFontRef = std::shared_ptr<tFont>;

// A text as the font layer drew it, while texts are recorded: its first line's top left, its font's
// line box, and the drawing record's items [firstItem, lastItem) that are its glyphs.
struct tDrawnText {
    std::string text;
    std::string font;
    float x = 0, y = 0, width = 0, height = 0;
    size_t firstItem = 0, lastItem = 0;
};

struct tFonts {
    // The room between the lines of drawtxtMid and drawtxtRight.
    static constexpr float kSpacedLineGap = 4;

    // The fonts in file order; the first of two equal handles wins every look-up.
    static std::list<tFontRef> fontList;

    // Reads "fonts.ini" and loads every font. -1 when the file is missing, else 0.
    static int init();

    // The whole text, not split, with its top-left corner at (x, y), in the font whose handle is
    // exactly `font`, letter case included.
    static void drawtxt(const std::string& text, float x, float y, const std::string& font);
    // The functions below split the text at "|" and find the font ignoring letter case.
    // Lines start at x, one font height apart.
    static void drawtxtLeft(const std::string& text, float x, float y, const std::string& font);
    // Lines centred on x, font height + 4 apart.
    static void drawtxtMid(const std::string& text, float x, float y, const std::string& font);
    // Lines ending at x, font height + 4 apart.
    static void drawtxtRight(const std::string& text, float x, float y, const std::string& font);
    // The block of lines centred on (x, y), one font height apart (button captions).
    static void drawtxtButton(const std::string& text, float x, float y, const std::string& font);
    // One line starting at x (or centred on it), narrowed to `maxWidth` when the font would run wider, so
    // that a player's name of any length stays on its slate.
    static void drawtxtNarrowed(const std::string& text, float x, float y, const std::string& font, float maxWidth,
                                bool centred);
    // Whether a text drawn now would show or be noted; in a frame played without pictures the drawing
    // functions above return at once, before the font is looked up or the text measured.
    static bool drawsTexts();

    // The text with "|" put between words wherever one of its lines would run wider than `maxWidth`
    // (a single word wider than that stays whole on its line).
    static std::string wrapText(const std::string& text, const std::string& font, float maxWidth);

    static float getTextWidth(const std::string& text, const std::string& font);
    // The width of the widest line.
    static float getTextWidth2(const std::string& text, const std::string& font);
    static float getFontHeight(const std::string& font);
    static tFontRef getFont(const std::string& handle);
    // Cuts at every occurrence of a one-character separator; "" gives no pieces, "a|" gives "a", "".
    static std::vector<std::string> splitText(const std::string& text, const std::string& separator);

    // While on, every text drawn is noted, and the platform records what is drawn (see tDrawnText).
    static void recordTexts(bool on);
    static std::vector<tDrawnText> takeDrawnTexts();

    // Back to the empty table of a fresh start.
    static void reset();
};
