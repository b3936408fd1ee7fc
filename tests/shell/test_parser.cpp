// The line-command rules every data file is read with, and the shell's small drawing helpers.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "support/game_harness.h"

namespace {

struct CommandCase {
    const char* command;
    const char* line;
    int expected;
};

// The name runs up to the first parenthesis, or up to the first equals sign when there is no
// parenthesis. It is compared whole, so "a=b(c)" carries the name "a=b" and "a" does not match it.
TEST(LineCommands, FindCommandMatchesTheNameBeforeTheFirstParenthesisOrEquals) {
    const CommandCase cases[] = {
        {"loadPicture", "loadPicture(\"a\",\"b.png\",0)", 1},
        {"LOADPICTURE", "loadPicture(\"a\",\"b.png\",0)", 1},
        {"loadsound", "loadSound(id, file.wav, 0)", 1},
        {"loadSound", " loadSound(id)", 0},  // a leading blank is part of the name
        {"loadSound", "load Sound(id)", 0},  // so is a blank inside it
        {"loadSound", "loadSound (id)", 0},  // and one before the parenthesis
        {"loadSound", "loadSound id", 0},    // neither "(" nor "="
        {"fullScreen", "fullscreen=2", 1},
        {"a=b", "a=b(c)", 1},  // the parenthesis wins over an earlier "="
        {"a", "a=b(c)", 0},
        {"x", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bl::findCommand(c.command, c.line), c.expected) << c.command << " in " << c.line;
    }
}

struct ArgCase {
    const char* line;
    int n;
    const char* expected;
};

// Fields count from 1 and start after the command name, and a field exists once a separator closes
// it. "x(a=b)" cuts into x, a and b, so field 2 is b, while in "fullScreen=2" nothing follows the
// 2 and field 1 is empty. A missing field gives an empty string rather than an error.
TEST(LineCommands, GetArgCutsTrimmedFieldsBetweenSeparators) {
    const ArgCase cases[] = {
        {"x(a,,b)", 1, "a"},
        {"x(a,,b)", 2, ""},
        {"x(a,,b)", 3, "b"},
        {"x(a|b)", 2, "b"},
        {"x( \"k\" ,f)", 1, "\"k\""},  // quotes stay, blanks go
        {"x(a,b", 2, ""},              // no separator closes the field
        {"x(a,b", 1, "a"},
        {"fullScreen=2", 1, ""},  // the value of key=value is no field
        {"x(a,b)", 0, ""},
        {"x(a,b)", -1, ""},
        {"x(\"a,b\",c)", 1, "\"a"},  // a separator inside quotes still splits
        {"pic(a,b,c,d,e,f,g)", 7, "g"},
        {"pic(a,b,c,d,e,f,g)", 8, ""},
        {"x(a=b)", 2, "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bl::getArg(c.line, c.n), c.expected) << c.line << " field " << c.n;
    }
}

// Nothing is trimmed, so a blank after the equals sign belongs to the value. A line without one
// comes back whole, so a caller cannot take an empty result as the sign of a missing equals.
TEST(LineCommands, GetSettingIsEverythingAfterTheFirstEquals) {
    EXPECT_EQ(bl::getSetting("fullScreen=2"), "2");
    EXPECT_EQ(bl::getSetting("k= 2"), " 2");
    EXPECT_EQ(bl::getSetting("k=a=b"), "a=b");
    EXPECT_EQ(bl::getSetting("k="), "");
    EXPECT_EQ(bl::getSetting("no equals"), "no equals");
}

// Leading blanks and tabs are skipped, then as much of the text as forms a number counts. toInt
// drops the fraction towards zero and stops at the ends of the int range. The words nan and inf
// read as 0, although strtof would accept them.
TEST(LineCommands, NumbersConvertLikeTheDataFilesMeanThem) {
    struct {
        const char* text;
        int asInt;
        float asFloat;
    } cases[] = {
        {"550", 550, 550},  {" 2", 2, 2},
        {"\t-7x", -7, -7},  {"+3", 3, 3},
        {"abc", 0, 0},      {"", 0, 0},
        {"1.75", 1, 1.75f}, {"-0.5", 0, -0.5f},
        {"12abc", 12, 12},  {"99999999999", 2147483647, 99999999999.0f},
        {"nan", 0, 0},      {"inf", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bl::toInt(c.text), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(bl::toFloat(c.text), c.asFloat) << c.text;
    }
    EXPECT_EQ(bl::toInt("-99999999999"), -2147483647 - 1);
}

// A line feed ends a line and takes a carriage return just before it along. A carriage return
// elsewhere stays in the line, and the end of the last line starts no further one.
TEST(LineCommands, FilesSplitIntoLinesWithoutTheirLineEnds) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(bl::textLines(""), Lines{});
    EXPECT_EQ(bl::textLines("a=1\r\nb=2\r\n"), (Lines{"a=1", "b=2"}));
    EXPECT_EQ(bl::textLines("a\n\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(bl::textLines("a\rb\r\n"), Lines{"a\rb"});
}

TEST(LineCommands, KeysCompareIgnoringTheCaseOfLettersOnly) {
    EXPECT_TRUE(bl::sameIgnoringCase("standard.24", "Standard.24"));
    EXPECT_TRUE(bl::sameIgnoringCase("", ""));
    EXPECT_FALSE(bl::sameIgnoringCase("menu", "menus"));
    // '@' and '`' sit next to the letters; only A..Z and a..z fold.
    EXPECT_FALSE(bl::sameIgnoringCase("@", "`"));
    // These two bytes are a capital and a small letter in Latin-1 and differ by 0x20 as A and a
    // do, yet bytes beyond ASCII must match exactly.
    EXPECT_FALSE(bl::sameIgnoringCase("\xC4", "\xE4"));
}

TEST(ShellGeometry, GetDistIsEuclidean) {
    EXPECT_FLOAT_EQ(bl::getDist(0, 0, 3, 4), 5);
    EXPECT_FLOAT_EQ(bl::getDist(1, 1, 1, 1), 0);
    EXPECT_FLOAT_EQ(bl::getDist(10, 0, 4, -8), 10);
}

// The drawing helpers, read back from the screen.
class ShellDrawing : public ::testing::Test {
protected:
    testsupport::GameHarness game{testsupport::drawn()};

    // Masks off the alpha byte so that the tests compare red, green and blue alone.
    static uint32_t pixel(const platform::Pixmap& shot, int x, int y) { return shot.at(x, y) & 0xFFFFFF; }
};

TEST_F(ShellDrawing, ProgressBarShowsTheFillFromTheLeftEdge) {
    // Three 60x10 frames: the front is see-through, the fill red, the back blue.
    platform::Pixmap strip(180, 10, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 60; ++x) {
            strip.at(60 + x, y) = platform::argb(255, 255, 0, 0);
            strip.at(120 + x, y) = platform::argb(255, 0, 0, 255);
        }
    g.imgProgressBar = platform::LoadAnimImage(strip, 60, 10, 0, 3);
    ASSERT_TRUE(g.imgProgressBar);
    // With the handle in the middle, drawing the 60x10 frame at (100, 50) covers columns 70 to
    // 129, which is the range counted below. At 50 percent columns 70 to 99 are red.
    platform::MidHandleImage(g.imgProgressBar);

    struct {
        float percent;
        int redColumns;
    } cases[] = {{0, 0},
                 {50, 30},
                 {100, 60},
                 {250, 60},
                 {-20, 0},
                 // what a progress over a zero duration comes to
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 60},
                 {-std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases) {
        platform::Cls();
        bl::drawProgressBar(100, 50, c.percent);
        platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
        int red = 0;
        for (int x = 70; x < 130; ++x) red += pixel(shot, x, 50) == 0xFF0000;
        EXPECT_EQ(red, c.redColumns) << c.percent << "%";
        // The rightmost column stays blue until the bar is full, so a fill growing from the right
        // would fail here even with the right count.
        EXPECT_EQ(pixel(shot, 129, 50), c.redColumns == 60 ? 0xFF0000u : 0x0000FFu);
        // The whole screen must be the viewport again after the call, or later drawing would be
        // clipped.
        int vx, vy, vw, vh;
        platform::GetViewport(vx, vy, vw, vh);
        EXPECT_EQ(vw, 1024);
        EXPECT_EQ(vh, 768);
    }
}

// The bar is 40 wide from column 100, so with a border of 2 the white spans columns 98 to 141 and
// column 142 is already outside.
TEST_F(ShellDrawing, BorderedLineIsABlackBarInAWhiteBorderAndLeavesTheColourWhite) {
    platform::SetColor(10, 20, 30);
    platform::Cls();
    // Thickness 5 halves to 2: the bar covers rows 48..52, the border rows 46..54.
    bl::drawBorderedLine(100, 50, 40, 5, 2);
    platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    EXPECT_EQ(pixel(shot, 120, 45), 0x000000u);  // outside (the cleared screen)
    EXPECT_EQ(pixel(shot, 120, 46), 0xFFFFFFu);
    EXPECT_EQ(pixel(shot, 120, 48), 0x000000u);
    EXPECT_EQ(pixel(shot, 120, 52), 0x000000u);
    EXPECT_EQ(pixel(shot, 120, 53), 0xFFFFFFu);
    EXPECT_EQ(pixel(shot, 120, 54), 0xFFFFFFu);
    EXPECT_EQ(pixel(shot, 98, 50), 0xFFFFFFu);
    EXPECT_EQ(pixel(shot, 141, 50), 0xFFFFFFu);
    EXPECT_EQ(pixel(shot, 142, 50), 0x000000u);
    int r, gr, b;
    platform::GetColor(r, gr, b);
    // A channel holds at most 255, so the sum reaches 765 only when all three are full.
    EXPECT_EQ(r + gr + b, 3 * 255);
}

TEST_F(ShellDrawing, ResetTransformRestoresAlphaRotationAndScaleButNotTheColour) {
    platform::SetColor(1, 2, 3);
    platform::SetAlpha(0.3f);
    platform::SetRotation(45);
    platform::SetScale(2, 3);
    bl::resetTransform();
    float sx, sy;
    platform::GetScale(sx, sy);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 1);
    EXPECT_FLOAT_EQ(platform::GetRotation(), 0);
    EXPECT_FLOAT_EQ(sx, 1);
    EXPECT_FLOAT_EQ(sy, 1);
    int r, gr, b;
    platform::GetColor(r, gr, b);
    EXPECT_EQ(r, 1);
}

}  // namespace
