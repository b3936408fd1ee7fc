// The font table: reading "fonts.ini", finding fonts by handle, and where the aligned and
// multi-line text functions put each line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/fmf_fixture.h"
#include "shell/globals.h"
#include "shell/tFonts.h"
#include "support/scratch_data.h"

using fmffixture::Box;
using fmffixture::boxOf;
using fmffixture::FmfWriter;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Each glyph has its own pure colour, so the drawn extent of the A lines and of the B lines can be
// found separately in one frame.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

// Tests write their font files and fonts.ini into the data folder first and call tFonts::init()
// afterwards, since init() reads whatever is there at that moment.
class FontTableTest : public testsupport::ScratchDataTest {
protected:
    // "A" a red 10 x 20 advancing 12, "B" a green 6 x 20 advancing 8, lines 20 high.
    void writeFont(const std::string& name) {
        FmfWriter font(scratch);
        // The arguments are character, width, height, advance and colour. The advance is 2 more
        // than the width, which shows whether a line ends at its last glyph's edge: "AB" measures
        // 12 + 6 = 18, not 12 + 8 = 20.
        font.glyph('A', 10, 20, 12, kRed);
        font.glyph('B', 6, 20, 8, kGreen);
        font.glyph(' ', 4, 20, 4, 0);
        writeFile(dir.file("fonts/" + name), font.bytes());
    }
    void writeTable(const std::string& body) { writeFile(dir.file("fonts.ini"), body); }

    TempDir scratch;
};

}  // namespace

// Keywords match in any case, quotes around arguments are dropped, and both line endings are
// accepted. Lines starting with an apostrophe, other commands and lines too short to hold a
// command add no entry.
TEST_F(FontTableTest, ReadsTheTableSkippingCommentsAndShortLines) {
    writeFont("plain.fmf");
    // The length 10 is given because the bytes contain zeros; without it the string would end
    // after the first character.
    testsupport::writeFile(dir.file("fonts/broken.fmf"), std::string("\x41\0\0\0WRONG\n", 10));
    writeTable(
        "' the fonts of the game\n"
        "loadFont(\"standard.24\", \"plain.fmf\")\r\n"
        "x\n"
        "\n"
        "loadPicture(foo, plain.fmf)\n"
        "'loadFont(commented.12, plain.fmf)\n"
        "LOADFONT(standard.12,plain.fmf)\n"
        "loadFont(broken.12, broken.fmf)\n"
        "loadFont(missing.12, nothing.fmf)\n");
    // Two of the four fonts cannot be loaded, yet init() still returns 0: a bad font file does not
    // fail the table.
    EXPECT_EQ(tFonts::init(), 0);

    // Entries keep the order of the table, and a font that failed to load keeps its place in the
    // list.
    std::vector<std::string> handles;
    for (const auto& font : tFonts::fontList) handles.push_back(font->handle);
    EXPECT_EQ(handles, (std::vector<std::string>{"standard.24", "standard.12", "broken.12", "missing.12"}));
    EXPECT_EQ(tFonts::fontList.front()->filename, "fonts\\plain.fmf");
    EXPECT_TRUE(tFonts::getFont("standard.24")->fnt);
    EXPECT_TRUE(tFonts::getFont("standard.12")->fnt);
    // A corrupt or missing file leaves its font empty: it measures 0 and the game carries on.
    EXPECT_FALSE(tFonts::getFont("broken.12")->fnt);
    EXPECT_FALSE(tFonts::getFont("missing.12")->fnt);
    EXPECT_EQ(tFonts::getTextWidth("AB", "broken.12"), 0);
    EXPECT_EQ(tFonts::getFontHeight("missing.12"), 0);

    std::string text = log();
    EXPECT_NE(text.find("loading fonts started."), std::string::npos);
    EXPECT_NE(text.find("corrupted or unsuported file format: fonts\\broken.fmf"), std::string::npos) << text;
    EXPECT_NE(text.find("Finished loading fonts."), std::string::npos);
}

// No fonts.ini is written here, so init() returns -1. Measuring and drawing must still cope with
// an empty list.
TEST_F(FontTableTest, AMissingTableIsReportedAndLeavesNoFonts) {
    EXPECT_EQ(tFonts::init(), -1);
    EXPECT_TRUE(tFonts::fontList.empty());
    auto shown = platform::testing::TakeNotifications();
    // This has to be an ASSERT, because shown[0] on the next line would read past the end of an
    // empty list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Could Not Find fonts.ini file!");
    EXPECT_NE(log().find("Could not find fonts.ini file To read image data from!"), std::string::npos);
    EXPECT_EQ(tFonts::getTextWidth2("AB", "standard.24"), 0);
    tFonts::drawtxtMid("AB", 100, 100, "standard.24");  // draws nothing, and does not fail
}

// A text with n separators gives n + 1 pieces, empty ones included, so "|" gives two. The empty
// text is the exception and gives none.
TEST_F(FontTableTest, SplitsAtEveryOneCharacterSeparator) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"", "|", {}},
        {"a", "|", {"a"}},
        {"a|", "|", {"a", ""}},
        {"|a", "|", {"", "a"}},
        {"a||b", "|", {"a", "", "b"}},
        {"|", "|", {"", ""}},
        {"one|two|three", "|", {"one", "two", "three"}},
        {"a||b", "||", {"a||b"}},  // only a one-character separator can match
        {"a,b", ",", {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tFonts::splitText(c.text, c.separator), c.pieces) << '"' << c.text << '"';
}

TEST_F(FontTableTest, FindsFontsIgnoringCaseAndMeasuresLines) {
    writeFont("plain.fmf");
    // The second line repeats the handle in capitals and names a file that does not exist, so
    // finding it instead of the first would give a font that measures 0.
    writeTable("loadFont(standard.24, plain.fmf)\nloadFont(STANDARD.24, none.fmf)\n");
    ASSERT_EQ(tFonts::init(), 0);

    ASSERT_TRUE(tFonts::getFont("Standard.24"));
    EXPECT_EQ(tFonts::getFont("Standard.24")->handle, "standard.24") << "the first of two equal handles";
    // A handle has to match over its whole length; the beginning of one finds nothing.
    EXPECT_FALSE(tFonts::getFont("standard.2"));

    struct Case {
        const char* text;
        float widest;
    };
    // The result is the widest line, wherever it stands: "AAAB" is 3 * 12 + 6 = 42 and "AB" is 18.
    // The empty line after a trailing bar adds nothing.
    const Case cases[] = {{"", 0}, {"AB", 18}, {"AB|AAAB", 42}, {"AAAB|AB", 42}, {"AB|", 18}};
    // The whole text counts "|" as a character without a glyph.
    EXPECT_EQ(tFonts::getTextWidth("AB|AB", "standard.24"), 12 + 8 + 12 + 6);
    for (const Case& c : cases)
        EXPECT_EQ(tFonts::getTextWidth2(c.text, "STANDARD.24"), c.widest) << '"' << c.text << '"';
    EXPECT_EQ(tFonts::getFontHeight("standard.24"), 20);
    EXPECT_EQ(tFonts::getTextWidth("AB", "nothing.24"), 0);
}

// --- where the lines go ---------------------------------------------------------------------------

class FontLayoutTest : public FontTableTest {
protected:
    // The drawing state is set in full so that earlier drawing cannot shift or tint the glyphs:
    // white at full alpha keeps their red and green, and scale 1 without rotation keeps one font
    // unit to one pixel.
    void SetUp() override {
        FontTableTest::SetUp();
        // GTEST_SKIP returns from SetUp, and the test body is then not run.
        if (!testsupport::openHeadlessGraphics()) GTEST_SKIP() << "no headless graphics";
        writeFont("plain.fmf");
        writeTable("loadFont(standard.24, plain.fmf)\n");
        ASSERT_EQ(tFonts::init(), 0);
        platform::SetClsColor(0, 0, 0);
        platform::Cls();
        platform::SetColor(255, 255, 255);
        platform::SetAlpha(1);
        platform::SetScale(1, 1);
        platform::SetRotation(0);
    }
};

// One call of a text function; most cases use the font by its own handle.
struct Drawing {
    void (*draw)(const std::string&, float, float, const std::string&);
    const char* text;
    float x, y;
    const char* handle = "standard.24";
};

// Box corners are inclusive pixels, so a 22 wide line starting at 100 ends at 121. A box left as
// {} expects nothing in that colour.
struct Placement {
    const char* name;
    Drawing drawing;
    Box red;    // the A lines
    Box green;  // the B lines
};

// Vectors can be compared by EXPECT_EQ and are printed number by number when a case fails.
std::vector<int> corners(const Box& box) {
    return {box.left, box.top, box.right, box.bottom};
}

// For drawtxtMid at x 500, "AA" starts at 500 - 22 / 2 = 489 and "B" at 500 - 6 / 2 = 497, one
// step of 20 + 4 lower. drawtxtButton centres the block on y: three lines start at 300 - 3 * 20 /
// 2 = 270, so the two B lines fill 270 to 309 and "AA" begins at 310.
TEST_F(FontLayoutTest, PlacesEachLineByItsAlignment) {
    using F = tFonts;
    // "AA" is 22 wide, "B" 6; lines are 20 high.
    const Placement cases[] = {
        {"mid: centred, height + 4 apart",
         {F::drawtxtMid, "AA|B", 500, 100},
         {489, 100, 510, 119},
         {497, 124, 502, 143}},
        {"right: ending at x", {F::drawtxtRight, "AA|B", 500, 100}, {478, 100, 499, 119}, {494, 124, 499, 143}},
        {"left: one height apart", {F::drawtxtLeft, "AA|B", 100, 100}, {100, 100, 121, 119}, {100, 120, 105, 139}},
        {"button, two lines: from y - height",
         {F::drawtxtButton, "AA|B", 500, 300},
         {489, 280, 510, 299},
         {497, 300, 502, 319}},
        {"button, three lines: from y - 1.5 height",
         {F::drawtxtButton, "B|B|AA", 500, 300},
         {489, 310, 510, 329},
         {497, 270, 502, 309}},
        {"button, one line: half a line above y", {F::drawtxtButton, "B", 500, 300}, {}, {497, 290, 502, 309}},
        {"a trailing bar is one more, empty line", {F::drawtxtButton, "B|", 500, 300}, {}, {497, 280, 502, 299}},
        {"an empty piece still moves down",
         {F::drawtxtMid, "AA||B", 500, 100},
         {489, 100, 510, 119},
         {497, 148, 502, 167}},
        {"handles are found ignoring case",
         {F::drawtxtMid, "B", 500, 100, "STANDARD.24"},
         {},
         {497, 100, 502, 119}},
        {"the exact-case one-liner is not split",
         {F::drawtxt, "A|B", 100, 100},
         {100, 100, 109, 119},
         {112, 100, 117, 119}},
    };
    for (const Placement& c : cases) {
        // Without clearing, the box of a colour would also take in what the previous case drew.
        platform::Cls();
        const Drawing& d = c.drawing;
        d.draw(d.text, d.x, d.y, d.handle);
        EXPECT_EQ(corners(boxOf(kRed)), corners(c.red)) << c.name;
        EXPECT_EQ(corners(boxOf(kGreen)), corners(c.green)) << c.name;
    }
}

// The same handle with a capital S draws nothing through drawtxt but does draw through drawtxtMid,
// so callers of drawtxt must spell the handle as the table does.
TEST_F(FontLayoutTest, TheOneLinerMatchesTheHandleExactlyWhileTheOthersIgnoreCase) {
    tFonts::drawtxt("AB", 100, 100, "Standard.24");
    EXPECT_TRUE(boxOf(kRed).empty());
    tFonts::drawtxtMid("AB", 100, 100, "Standard.24");
    EXPECT_FALSE(boxOf(kRed).empty());

    // The red left by drawtxtMid has to go first, or the last check would pass even if drawtxt
    // drew nothing.
    platform::Cls();
    tFonts::drawtxt("AB", 100, 100, "standard.24");
    EXPECT_FALSE(boxOf(kRed).empty());
}
