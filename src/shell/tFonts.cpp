/*
 * Reads the font table into one list, then draws, measures, splits and wraps text with the fonts
 * found there by handle. Left, centred, right and button texts go through drawLines, which passes
 * each non-empty line to tFont::drawtxt, where the glyphs are drawn and, while recording, noted.
 * init has to run first, since an unknown handle draws nothing and measures 0. The font list and
 * the text record are shared by all callers, and reset empties both.
 */
#include "shell/tFonts.h"

#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/bl.h"

std::list<tFontRef> tFonts::fontList;

namespace {
// recordTexts switches this and clears the notes, tFont::drawtxt appends to them, and
// takeDrawnTexts empties them without switching recording off.
struct TextRecord {
    bool on = false;
    std::vector<tDrawnText> texts;
};
TextRecord textRecord;
}  // namespace

namespace {

const char* const kFontTable = "fonts.ini";
const char* const kFontFolder = "fonts";
const char* const kLineSeparator = "|";

// The "|"-separated lines of one text, one under the other: the font is fetched and the text split
// once per call. `firstY` places the first line from the line height and the number of lines; each
// next line comes height + gap lower; each line's x comes from its width as drawn (under the current
// horizontal scale, so that a narrowed line is centred or ended where a full one would be).
template <typename FirstY, typename PlaceX>
void drawLines(const std::string& text, const std::string& font, float gap, FirstY firstY, PlaceX placeX) {
    if (!tFonts::drawsTexts()) return;
    tFontRef found = tFonts::getFont(font);
    if (!found) return;
    float scaleX = 1, scaleY = 1;
    platform::GetScale(scaleX, scaleY);
    const float height = found->height();
    const std::vector<std::string> lines = tFonts::splitText(text, kLineSeparator);
    // The line count is passed as a float so that half of an odd count keeps its fraction: 3 lines
    // of height 20 put a button caption's top 1.5 * 20 = 30 above y.
    float lineY = firstY(height, float(lines.size()));
    for (const std::string& line : lines) {
        // An empty line draws nothing but still moves lineY on, so "a||b" leaves a blank row
        // between its two lines.
        if (!line.empty()) found->drawtxt(line, placeX(found->width(line) * scaleX), lineY);
        lineY += height + gap;
    }
}

}  // namespace

// --- one font -----------------------------------------------------------------------------------

std::shared_ptr<tFont> tFont::init(const std::string& handle, const std::string& file) {
    auto font = std::make_shared<tFont>();
    font->handle = handle;
    font->filename = file;
    // A corrupt font file is logged by the loader and leaves this font empty; the game goes on.
    font->fnt = LoadBitmapFont(file);
    return font;
}

float tFont::height() const {
    return fnt ? float(fnt->GetFontHeight()) : 0.0f;
}

float tFont::width(const std::string& text) const {
    return fnt ? float(fnt->GetTxtWidth(text)) : 0.0f;
}

void tFont::drawtxt(const std::string& text, float x, float y) const {
    if (!fnt || !tFonts::drawsTexts()) return;
    if (!textRecord.on) {
        fnt->DrawText(text, x, y, 1);
        return;
    }
    // The record's size is read before and after DrawText, so sizes 10 and 15 mean that items 10
    // to 14 are the glyphs. The noted width and height are the font's own, without the current
    // scale.
    tDrawnText drawn{text, handle, x, y, width(text), height(), platform::DrawingRecordSize(), 0};
    fnt->DrawText(text, x, y, 1);
    drawn.lastItem = platform::DrawingRecordSize();
    textRecord.texts.push_back(std::move(drawn));
}

// --- the table ----------------------------------------------------------------------------------

int tFonts::init() {
    bl::writelog("loading fonts started.");
    if (platform::FileType(kFontTable) != platform::FILETYPE_FILE) {
        platform::Notify(std::string("Could Not Find ") + kFontTable + " file!");
        bl::writelog(std::string("Could not find ") + kFontTable + " file To read image data from!");
        return -1;
    }

    std::vector<std::string> lines;
    if (platform::StreamRef stream = platform::ReadFile(kFontTable)) {
        while (!stream->eof()) {
            std::string line = stream->readLine();
            // Drops lines of fewer than two characters and those starting with an apostrophe; the
            // size test comes first, so line[0] is not read on an empty line.
            if (line.size() > 1 && line[0] != '\'') lines.push_back(line);
        }
        stream->close();
    } else {
        bl::writelog(std::string("Could not open ") + kFontTable + "; no fonts were loaded.");
    }

    // Emptied before filling, so that a second init replaces the fonts instead of appending
    // duplicates that look-ups would not reach.
    fontList.clear();
    for (const std::string& line : lines) {
        if (!bl::findCommand("loadFont", line)) continue;
        std::string handle = bl::withoutQuotes(bl::getArg(line, 1));
        std::string file = bl::withoutQuotes(bl::getArg(line, 2));
        fontList.push_back(tFont::init(handle, std::string(kFontFolder) + "\\" + file));
    }
    bl::writelog("Finished loading fonts.");
    return 0;
}

tFontRef tFonts::getFont(const std::string& handle) {
    for (const auto& font : fontList)
        if (bl::sameIgnoringCase(font->handle, handle)) return font;
    return nullptr;
}

bool tFonts::drawsTexts() {
    return textRecord.on || platform::DrawingHasEffect();
}

void tFonts::drawtxt(const std::string& text, float x, float y, const std::string& font) {
    if (!drawsTexts()) return;
    for (const auto& entry : fontList) {
        if (entry->handle == font) {
            entry->drawtxt(text, x, y);
            return;
        }
    }
}

void tFonts::drawtxtLeft(const std::string& text, float x, float y, const std::string& font) {
    drawLines(
        text, font, 0, [y](float, float) { return y; }, [x](float) { return x; });
}

void tFonts::drawtxtMid(const std::string& text, float x, float y, const std::string& font) {
    drawLines(
        text, font, kSpacedLineGap, [y](float, float) { return y; }, [x](float width) { return x - width / 2; });
}

void tFonts::drawtxtRight(const std::string& text, float x, float y, const std::string& font) {
    drawLines(
        text, font, kSpacedLineGap, [y](float, float) { return y; }, [x](float width) { return x - width; });
}

void tFonts::drawtxtButton(const std::string& text, float x, float y, const std::string& font) {
    drawLines(
        text, font, 0, [y](float height, float lines) { return y - (lines / 2) * height; },
        [x](float width) { return x - width / 2; });
}

void tFonts::drawtxtNarrowed(const std::string& text, float x, float y, const std::string& font, float maxWidth,
                             bool centred) {
    if (!drawsTexts()) return;
    tFontRef found = getFont(font);
    if (!found) return;
    const float width = found->width(text);
    float sx = 1, sy = 1;
    platform::GetScale(sx, sy);
    // A text 200 wide with maxWidth 150 gets 0.75, and when centred starts at x - 75. The width >
    // 0 test keeps a zero width out of the division if maxWidth is negative.
    const float narrowing = width > maxWidth && width > 0 ? maxWidth / width : 1.0f;
    // Multiplies the scale already in force; the old scale is put back after drawing, or whatever
    // is drawn next would be narrowed too.
    platform::SetScale(sx * narrowing, sy);
    found->drawtxt(text, centred ? x - width * narrowing / 2 : x, y);
    platform::SetScale(sx, sy);
}

// Fills each line greedily and keeps the breaks already there. With words 20 wide, spaces 5 and
// maxWidth 50, "aa bb cc" becomes "aa bb|cc", since two words take 45 and three take 70. An
// unknown font returns the text unchanged.
std::string tFonts::wrapText(const std::string& text, const std::string& font, float maxWidth) {
    tFontRef found = getFont(font);
    if (!found) return text;
    std::string out;
    const std::vector<std::string> lines = splitText(text, kLineSeparator);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += kLineSeparator;
        std::string line;
        for (const std::string& word : splitText(lines[i], " ")) {
            const std::string longer = line.empty() ? word : line + " " + word;
            // Without the test for an empty line, a first word wider than maxWidth would put an
            // empty line before itself.
            if (!line.empty() && found->width(longer) > maxWidth) {
                out += line + kLineSeparator;
                line = word;
            } else {
                line = longer;
            }
        }
        out += line;
    }
    return out;
}

float tFonts::getTextWidth(const std::string& text, const std::string& font) {
    tFontRef found = getFont(font);
    return found ? found->width(text) : 0.0f;
}

float tFonts::getTextWidth2(const std::string& text, const std::string& font) {
    tFontRef found = getFont(font);
    if (!found) return 0;
    float widest = 0;
    for (const std::string& line : splitText(text, kLineSeparator)) widest = std::max(widest, found->width(line));
    return widest;
}

float tFonts::getFontHeight(const std::string& font) {
    tFontRef found = getFont(font);
    return found ? found->height() : 0.0f;
}

// The last piece is pushed when i reaches the final character. If that character is a separator,
// start is already past i and the piece is empty. A separator that is not one character long
// matches nothing, so the whole text comes back as one piece.
std::vector<std::string> tFonts::splitText(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    const bool oneCharacter = separator.size() == 1;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (oneCharacter && text[i] == separator[0]) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
        if (i + 1 == text.size()) pieces.push_back(start <= i ? text.substr(start, i - start + 1) : std::string());
    }
    return pieces;
}

// Switching either way clears the notes, so take them with takeDrawnTexts before switching off.
void tFonts::recordTexts(bool on) {
    textRecord.on = on;
    textRecord.texts.clear();
    platform::RecordDrawing(on);
}

std::vector<tDrawnText> tFonts::takeDrawnTexts() {
    return std::exchange(textRecord.texts, {});
}

void tFonts::reset() {
    fontList.clear();
    textRecord = TextRecord{};
}
