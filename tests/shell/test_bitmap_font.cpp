// Bitmap-font files: reading the records into the glyph tables, measuring, drawing layer by layer,
// and files that are broken in the ways a disk or a bad tool breaks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/TBitmapFont.h"
#include "shell/bl.h"
#include "shell/fmf_fixture.h"
#include "shell/globals.h"
#include "support/scratch_data.h"

using fmffixture::Box;
using fmffixture::boxOf;
using fmffixture::FmfWriter;
using testsupport::openHeadlessGraphics;

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kWhite = 0xFFFFFFFF;

class BitmapFontTest : public testsupport::ScratchDataTest {
protected:
    // "A" 10 wide advancing 12, "B" 6 wide advancing 8, a space 20 high: the fixture most cases use.
    FmfWriter standardFont() {
        FmfWriter font(dir);
        font.glyph('A', 10, 20, 12, kRed);
        font.glyph('B', 6, 20, 8, kGreen);
        font.glyph(' ', 4, 20, 4, 0);
        return font;
    }
};

}  // namespace

TEST_F(BitmapFontTest, ReadsRecordsIntoTablesThatGrowOnceForLargeCodes) {
    FmfWriter small = standardFont();
    TBitmapFontRef font = LoadBitmapFont(small.save("small.fmf"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->FontLoaded(), 1);
    EXPECT_EQ(font->tableLength(), 256u);
    EXPECT_EQ(font->PrivateData.Shadow.size(), 256u);
    ASSERT_NE(font->faceEntry('A'), nullptr);
    EXPECT_EQ(font->faceEntry('A')->DrawWidth, 10);
    EXPECT_EQ(font->faceEntry('A')->Charwidth, 12);
    EXPECT_EQ(font->faceEntry('C'), nullptr);

    FmfWriter large = standardFont();
    large.glyph(1000, 7, 20, 9);
    font = LoadBitmapFont(large.save("large.fmf"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->PrivateData.Shadow.size(), 65536u);
    EXPECT_EQ(font->PrivateData.Border.size(), 65536u);
    EXPECT_EQ(font->PrivateData.Face.size(), 65536u);
    EXPECT_EQ(font->faceEntry('A')->Charwidth, 12) << "entries read before the growth are kept";
    ASSERT_NE(font->faceEntry(1000), nullptr);
    EXPECT_EQ(font->faceEntry(1000)->DrawWidth, 7);
    EXPECT_EQ(font->GetTxtWidth("\xCF\xA8"), 7) << "U+03E8 is code 1000";
}

TEST_F(BitmapFontTest, ARecordMakesEntriesInAllThreeTablesAndSetsHandles) {
    FmfWriter file(dir);
    platform::Pixmap pixel(2, 2, kWhite);
    file.record('A', "SHADOW", pixel, {3, 2, 2, 2, 5});
    file.record('A', "FACE", pixel, {4, 5, 2, 2, 6});
    file.record('A', "FACE", pixel, {7, 8, 2, 2, 6});
    file.record('B', "FACE", pixel, {1, 1, 2, 2, 6});
    TBitmapFontRef font = LoadBitmapFont(file.save("handles.fmf"));
    ASSERT_TRUE(font);

    ASSERT_TRUE(font->PrivateData.Border['B']) << "every code seen has an entry in each table";
    EXPECT_FALSE(font->PrivateData.Border['B']->Image);

    platform::ImageRef shadow = font->GetCharImage('A', FONTLAYER_SHADOW);
    ASSERT_TRUE(shadow);
    EXPECT_EQ(platform::ImageHandleX(shadow), -3);
    EXPECT_EQ(platform::ImageHandleY(shadow), -2);
    // A face takes its handle from the metrics before its own record: 0 for a first record.
    platform::ImageRef firstFace = font->GetCharImage('B', FONTLAYER_FACE);
    ASSERT_TRUE(firstFace);
    EXPECT_EQ(platform::ImageHandleX(firstFace), 0);
    EXPECT_EQ(platform::ImageHandleY(firstFace), 0);
    platform::ImageRef secondFace = font->GetCharImage('A', FONTLAYER_FACE);
    EXPECT_EQ(platform::ImageHandleX(secondFace), -4);
    EXPECT_EQ(platform::ImageHandleY(secondFace), -5);
    EXPECT_EQ(font->faceEntry('A')->DrawOffsetX, 7);
}

TEST_F(BitmapFontTest, MeasuresTextByAdvancesAndTheLastGlyphsDrawnWidth) {
    FmfWriter file = standardFont();
    TBitmapFontRef font = LoadBitmapFont(file.save("measure.fmf"));
    ASSERT_TRUE(font);

    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"", 0},           {"A", 10}, {"AB", 12 + 6}, {"BA", 8 + 10}, {"AAA", 12 + 12 + 10},
        {"AzA", 12 + 10},   // no glyph: adds nothing
        {"A\nA", 12 + 10},  // a line feed counts only with a glyph of its own
        {"Az", 10},         // the last glyph with an entry is the one measured by its drawn width
        {"zz", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(font->GetTxtWidth(c.text), c.width) << '"' << c.text << '"';
    EXPECT_EQ(font->GetFontHeight(), 20);
}

TEST_F(BitmapFontTest, HeightAndEmptyWidthDependOnTheSpaceAndCodeZero) {
    FmfWriter file(dir);
    file.glyph('A', 10, 20, 12);
    file.glyph(0, 3, 9, 5);
    TBitmapFontRef font = LoadBitmapFont(file.save("nospace.fmf"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetFontHeight(), 0) << "no space, no line height";
    // The closing correction measures code 0 when the font has it: its drawn width minus its advance.
    EXPECT_EQ(font->GetTxtWidth(""), 3 - 5);
}

TEST_F(BitmapFontTest, CodesOutsideTheTablesAreReadThroughAndSkipped) {
    FmfWriter file(dir);
    file.glyph(-5, 4, 4, 4);
    file.glyph(70000, 4, 4, 4);
    file.glyph('A', 10, 20, 12);
    TBitmapFontRef font = LoadBitmapFont(file.save("outside.fmf"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->tableLength(), 256u);
    EXPECT_EQ(font->GetTxtWidth("A"), 10);
}

TEST_F(BitmapFontTest, BrokenFilesLeaveNoFontAndALogLine) {
    FmfWriter good = standardFont();
    const std::string whole = good.bytes();

    FmfWriter badName(dir);
    badName.glyph('A', 10, 20, 12);
    platform::Pixmap pixel(1, 1, kWhite);
    badName.record('B', "face", pixel, {0, 0, 1, 1, 1});

    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"bad layer name", badName.bytes(), "corrupted or unsuported file format"},
        {"cut inside the code", whole.substr(0, 2), "ends inside a character record"},
        {"cut after the code", whole.substr(0, 4), "corrupted or unsuported file format"},
        {"cut inside the first picture", whole.substr(0, 30), "ends inside a character record"},
        {"cut inside the metrics", whole.substr(0, whole.size() - 10), "ends inside a character record"},
        {"garbage", std::string(64, '\x7f'), "corrupted or unsuported file format"},
        {"no character records", "", "holds no character records"},
    };
    for (const Case& c : cases) {
        std::string path = dir.file(std::string(c.name) + ".fmf");
        testsupport::writeFile(path, c.bytes);
        EXPECT_FALSE(LoadBitmapFont(path)) << c.name;
        EXPECT_NE(log().find(std::string(c.logged) + ": " + path), std::string::npos) << c.name << "\n" << log();
    }

    EXPECT_FALSE(LoadBitmapFont(dir.file("missing.fmf")));
    EXPECT_NE(log().find("Could not open font file " + dir.file("missing.fmf")), std::string::npos);

    // Load itself reports the bad record to its caller.
    TBitmapFont direct;
    testsupport::writeFile(dir.file("direct.fmf"), badName.bytes());
    try {
        direct.Load(dir.file("direct.fmf"), platform::kImageFiltered);
        FAIL() << "a bad layer name must raise the load error";
    } catch (const TBitmapFontLoadException& error) {
        EXPECT_STREQ(error.what(), "Unable to load the bitmapfont due to corrupted or unsuported file format");
        EXPECT_EQ(error.font(), &direct);
    }
    EXPECT_EQ(direct.FontLoaded(), 0);
}

TEST_F(BitmapFontTest, ExceptionsWithoutADescriptionSayTheActionFailed) {
    TDrawTextException error("", nullptr);
    EXPECT_STREQ(error.what(), "The requested action could not be completed.");
}

TEST_F(BitmapFontTest, CharactersAreDecodedFromUtf8AndStrayBytesStandAlone) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codes;
    };
    const Case cases[] = {
        {"Ab", {'A', 'b'}},         {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}}, {"\xE9t\xE9", {0xE9, 't', 0xE9}},  // Latin-1 bytes
        {"\xC3", {0xC3}},                                              // cut short
        {"\xC0\x80", {0xC0, 0x80}},                                    // overlong
    };
    for (const Case& c : cases) EXPECT_EQ(textCodes(c.text), c.codes) << c.text;
}

// --- drawing -------------------------------------------------------------------------------------

class BitmapFontDrawTest : public BitmapFontTest {
protected:
    void SetUp() override {
        BitmapFontTest::SetUp();
        if (!openHeadlessGraphics()) GTEST_SKIP() << "no headless graphics";
        platform::SetClsColor(0, 0, 0);
        platform::Cls();
        platform::SetColor(255, 255, 255);
        platform::SetAlpha(1);
        platform::SetScale(1, 1);
        platform::SetRotation(0);
        platform::SetBlend(platform::BlendMode::Alpha);
    }
};

TEST_F(BitmapFontDrawTest, GlyphsAdvanceByTheirFaceAndALineFeedGoesBackToX) {
    FmfWriter file = standardFont();
    TBitmapFontRef font = LoadBitmapFont(file.save("draw.fmf"));
    ASSERT_TRUE(font);

    font->DrawText("AzB\nA", 100, 50, 1);
    // "z" has no glyph, so B follows A directly.
    Box red = boxOf(kRed);
    Box green = boxOf(kGreen);
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(green.empty());
    EXPECT_EQ(green.left, 112);
    EXPECT_EQ(green.top, 50);
    EXPECT_EQ(green.right, 117);
    // The red box spans the first A (100..109, 50..69) and the second line's A (100..109, 70..89).
    EXPECT_EQ(red.left, 100);
    EXPECT_EQ(red.top, 50);
    EXPECT_EQ(red.right, 109);
    EXPECT_EQ(red.bottom, 89);
}

TEST_F(BitmapFontDrawTest, LayersComeShadowBorderFaceAndTheBlendIsRestored) {
    FmfWriter file(dir);
    // The shadow is displaced by its offsets (right and down by 2); the face lies over it.
    file.record('A', "SHADOW", platform::Pixmap(10, 10, kGreen), {2, 2, 10, 10, 12});
    file.record('A', "BORDER", platform::Pixmap(1, 1, 0), {0, 0, 1, 1, 12});
    file.record('A', "FACE", platform::Pixmap(10, 10, kRed), {0, 0, 10, 10, 12});
    TBitmapFontRef font = LoadBitmapFont(file.save("layers.fmf"));
    ASSERT_TRUE(font);

    platform::SetBlend(platform::BlendMode::Solid);
    font->DrawText("A", 20, 20, 1);
    EXPECT_EQ(platform::GetBlend(), platform::BlendMode::Solid);
    Box red = boxOf(kRed);
    Box green = boxOf(kGreen);
    EXPECT_EQ(red.left, 20);
    EXPECT_EQ(red.right, 29);
    EXPECT_EQ(green.left, 22) << "the face covers the shadow where they overlap";
    EXPECT_EQ(green.right, 31);
    EXPECT_EQ(green.bottom, 31);

    platform::Cls();
    font->SetDrawShadow(0);
    font->DrawText("A", 20, 20, 1);
    EXPECT_TRUE(boxOf(kGreen).empty());
}

TEST_F(BitmapFontDrawTest, WrapsAtTheMaximumWidthByCharacter) {
    FmfWriter file = standardFont();
    TBitmapFontRef font = LoadBitmapFont(file.save("wrap.fmf"));
    ASSERT_TRUE(font);
    // Two A fit in 30 (12 + 10 < 29); the third goes on the next line.
    font->DrawTextMaxWidth("AAA", 100, 50, 30, 1);
    Box red = boxOf(kRed);
    EXPECT_EQ(red.left, 100);
    EXPECT_EQ(red.right, 121);
    EXPECT_EQ(red.bottom, 89);
}

// Metrics at the ends of what the file's integers hold: the font loads, measures within an int and
// draws without any overflow on the way.
TEST_F(BitmapFontDrawTest, ExtremeMetricsMeasureAndDrawWithoutOverflow) {
    FmfWriter file(dir);
    const platform::Pixmap pixel(1, 1, kWhite);
    for (const char* layer : {"SHADOW", "BORDER", "FACE"})
        file.record('A', layer, pixel, {INT32_MIN, INT32_MIN, 5, INT32_MAX, INT32_MAX});
    file.record('B', "FACE", pixel, {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN});
    file.glyph(' ', 4, 20, 4, 0);
    TBitmapFontRef font = LoadBitmapFont(file.save("extreme.fmf"));
    ASSERT_TRUE(font);

    // The advances add up to the largest int; the last glyph then counts with its drawn width.
    EXPECT_EQ(font->GetTxtWidth("AAAA"), 5);
    EXPECT_EQ(font->GetTxtWidth("BBBB"), INT32_MAX);
    // The handle is the negated offset, which an int could not hold.
    EXPECT_FLOAT_EQ(platform::ImageHandleX(font->GetCharImage('A', FONTLAYER_BORDER)), 2147483648.0f);

    font->DrawText("AB A\nBA", 10, 10, 1);
    font->DrawTextMaxWidth("ABABAB", 10, 10, 500, 1);
}

// A glyph is read as its file and decoded when first drawn: one whose picture data is broken (its header
// is sound) still lets the rest of the font load, draws nothing, and is reported once.
TEST_F(BitmapFontDrawTest, AGlyphWhosePictureDoesNotDecodeDrawsNothingAndIsReportedOnce) {
    FmfWriter file(dir);
    std::string broken = file.png(platform::Pixmap(10, 20, kRed));
    const size_t data = broken.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    for (size_t i = data + 4; i < data + 12 && i < broken.size(); ++i) broken[i] = char(~broken[i]);
    file.appendInt('A');
    file.appendLine("FACE");
    file.appendInt(0);
    file.appendRaw(broken);
    file.appendLine("");
    file.appendInt(0);
    for (int value : {0, 0, 10, 20, 12}) file.appendInt(value);
    file.appendLine("");
    file.glyph('B', 6, 20, 8, kGreen);
    file.glyph(' ', 4, 20, 4, 0);
    platform::SetLogSink(&bl::writelog);  // as the game's start-up sets it
    TBitmapFontRef font = LoadBitmapFont(file.save("broken-glyph.fmf"));
    ASSERT_TRUE(font);
    EXPECT_EQ(platform::ImageWidth(font->GetCharImage('A', FONTLAYER_FACE)), 10) << "its size is the header's";

    font->DrawText("AB", 100, 50, 1);
    font->DrawText("AB", 100, 50, 1);
    EXPECT_TRUE(boxOf(kRed).empty());
    EXPECT_EQ(boxOf(kGreen).left, 112) << "the broken glyph still advances the pen";
    EXPECT_EQ(testsupport::countOf(log(), "Could not decode a picture inside a file"), 1) << log();
}

// The shipped fonts draw the same whether a glyph is kept as its file until first drawn or made from its
// decoded picture as the font is read: a line of every font's letters, compared pixel by pixel.
// FONT_SHEETS=<folder> keeps each font's line as a PNG, to compare two builds.
TEST_F(BitmapFontDrawTest, ShippedFontsDrawAsFromTheirDecodedPictures) {
    std::string sample;
    for (char c = ' '; c <= '~'; ++c) sample += c;
    sample += "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9\xC3\xA8\xC3\xA7\xC3\xB1\xC3\x85";  // äöüßéèçñÅ
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::dataDir() + "/fonts"))
        if (entry.path().extension() == ".fmf") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    const char* sheets = std::getenv("FONT_SHEETS");

    for (const std::string& path : files) {
        TBitmapFontRef kept = LoadBitmapFont(path);
        ASSERT_TRUE(kept) << path;
        // The same font with every glyph of the sample decoded now, handles and metrics as read.
        TBitmapFont decoded = *kept;
        for (TGlyphTable* table :
             {&decoded.PrivateData.Shadow, &decoded.PrivateData.Border, &decoded.PrivateData.Face})
            for (uint32_t code : textCodes(sample)) {
                if (code >= table->size() || !(*table)[code]) continue;
                auto entry = std::make_shared<TBitMapChar>(*(*table)[code]);
                if (entry->Image) {
                    platform::ImageRef picture =
                        platform::LoadImage(platform::ImageFramePixels(entry->Image), platform::kImageFiltered);
                    ASSERT_TRUE(picture) << path << " code " << code;
                    platform::SetImageHandle(picture, platform::ImageHandleX(entry->Image),
                                             platform::ImageHandleY(entry->Image));
                    entry->Image = picture;
                }
                table->slot(code) = entry;
            }

        // Both drawn over the screen's width in two lines, and once turned and scaled.
        auto draw = [&](TBitmapFont& font) {
            platform::Cls();
            const size_t half = sample.size() / 2;
            font.DrawText(sample.substr(0, half), 4, 40, 1);
            font.DrawText(sample.substr(half), 4, 300, 1);
            platform::SetRotation(12);
            platform::SetScale(1.5f, 1.25f);
            font.DrawText("Quorvin", 200, 560, 1);
            platform::SetRotation(0);
            platform::SetScale(1, 1);
            return platform::GrabPixmap(0, 0, 1024, 768);
        };
        const platform::Pixmap fromFile = draw(*kept);
        const platform::Pixmap fromPixels = draw(decoded);
        const auto lit = std::count_if(fromFile.pixels.begin(), fromFile.pixels.end(),
                                       [](uint32_t p) { return (p & 0x00FFFFFF) != 0; });
        EXPECT_GT(lit, 1000) << path << " draws its letters";
        size_t differ = 0;
        for (size_t i = 0; i < fromFile.pixels.size(); ++i) differ += fromFile.pixels[i] != fromPixels.pixels[i];
        EXPECT_EQ(differ, 0u) << path;
        if (sheets)
            platform::SavePixmapPNG(
                fromFile, std::string(sheets) + "/" + std::filesystem::path(path).stem().string() + ".png");
    }
}
