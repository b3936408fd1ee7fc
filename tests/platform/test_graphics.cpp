// Images, drawing and frame grabbing on the headless window: decoders, masks, strips, hit tests,
// and what the drawing calls leave on the virtual screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/backdrop.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/platform_state.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/pixel_sums.h"
#include "support/scaled_picture.h"
#include "support/test_support.h"

using namespace platform;
using testsupport::TempDir;

namespace {

const uint32_t kBlack = argb(255, 0, 0, 0);
const uint32_t kWhite = argb(255, 255, 255, 255);
const uint32_t kRed = argb(255, 255, 0, 0);
const uint32_t kGreen = argb(255, 0, 255, 0);
const uint32_t kBlue = argb(255, 0, 0, 255);
const uint32_t kMagenta = argb(255, 255, 73, 233);

std::vector<uint8_t> bytesOf(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A Stream over bytes in memory, for the decoders that read from a stream.
class MemoryStream : public Stream {
public:
    explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    size_t read(void* buffer, size_t count) override {
        size_t n = std::min(count, bytes_.size() - pos_);
        std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    size_t write(const void*, size_t) override { return 0; }
    bool eof() const override { return pos_ >= bytes_.size(); }
    void close() override {}
    std::string rest() const { return std::string(bytes_.begin() + long(pos_), bytes_.end()); }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

// A headless 1024x768 window with every drawing setting at its start value.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformOptions options;
        options.headless = true;
        ASSERT_TRUE(Init(options));
        SetVirtualResolution(1024, 768);
        ASSERT_TRUE(Graphics(1024, 768, 0, 60));
        ResetPlatformState();
        AutoMidHandle(false);
        Cls();
    }
    void TearDown() override {
        ResetPlatformState();
        EndGraphics();
    }

    static ImageRef solid(int w, int h, uint32_t colour, int flags = 0) {
        return LoadImage(Pixmap(w, h, colour), flags);
    }
    static uint32_t pixelAt(int x, int y) { return GrabPixmap(x, y, 1, 1).at(0, 0); }

    std::vector<uint8_t> pngBytes(const Pixmap& pixmap) {
        std::string path = dir_.file("picture.png");
        EXPECT_TRUE(SavePixmapPNG(pixmap, path));
        return bytesOf(testsupport::readFile(path));
    }

    TempDir dir_;
};

// A 2x1 image, red on the left and blue on the right, with its handle at the top-left.
ImageRef redThenBlue() {
    Pixmap twoColours(2, 1);
    twoColours.at(0, 0) = kRed;
    twoColours.at(1, 0) = kBlue;
    return LoadImage(twoColours, 0);
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    auto close = [&](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= tolerance; };
    return close(redOf(a), redOf(b)) && close(greenOf(a), greenOf(b)) && close(blueOf(a), blueOf(b));
}

// --- decoding -----------------------------------------------------------------------------------

TEST_F(GraphicsTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    Pixmap picture(3, 2);
    picture.at(0, 0) = kRed;
    picture.at(1, 0) = argb(128, 10, 20, 30);
    picture.at(2, 0) = argb(0, 0, 0, 0);
    picture.at(0, 1) = kBlue;
    picture.at(1, 1) = kWhite;
    picture.at(2, 1) = argb(255, 1, 2, 3);
    Pixmap back;
    ASSERT_TRUE(DecodePixmap(pngBytes(picture), back));
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, picture.pixels);

    // Saved under a game path with backslashes, then loaded back through the file layer.
    std::filesystem::create_directories(dir_.file("imgs"));
    ASSERT_TRUE(SavePixmapPNG(picture, dir_.path() + "\\imgs\\strip.png"));
    ImageRef loaded = LoadImage(dir_.file("imgs/strip.png"), 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ImageFramePixels(loaded).pixels, picture.pixels);
    ImageRef cells = LoadAnimImage(dir_.file("imgs/strip.png"), 1, 2, 1, 2, 0);
    ASSERT_EQ(ImageFrames(cells), 2);
    EXPECT_EQ(ImageFramePixels(cells, 1).at(0, 1), picture.at(2, 1));
}

TEST_F(GraphicsTest, JpegScreenshotIsFullVirtualSizeAndKeepsColours) {
    Cls();
    SetColor(255, 0, 0);
    DrawRect(0, 0, 512, 768);
    SetColor(0, 0, 255);
    DrawRect(512, 0, 512, 768);
    std::string path = dir_.file("shot.jpg");
    ASSERT_TRUE(SavePixmapJPeg(GrabPixmap(0, 0, 1024, 768), path, 75));
    Pixmap back;
    ASSERT_TRUE(DecodePixmap(bytesOf(testsupport::readFile(path)), back));
    ASSERT_EQ(back.width, 1024);
    ASSERT_EQ(back.height, 768);
    EXPECT_TRUE(near(back.at(100, 100), kRed, 12));
    EXPECT_TRUE(near(back.at(900, 600), kBlue, 12));
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(GraphicsTest, PicturesAreSavedWhereOtherFilesAreFound) {
    std::filesystem::create_directories(dir_.file("Shots"));
    SetBaseDir(dir_.path());
    const Pixmap picture(2, 2, kGreen);
    EXPECT_TRUE(SavePixmapJPeg(picture, "shots\\a.jpg", 75));
    EXPECT_TRUE(SavePixmapPNG(picture, "SHOTS/b.png"));
    SetBaseDir("");
    EXPECT_EQ(LoadDir(dir_.file("Shots")), (std::vector<std::string>{"a.jpg", "b.png"}));
}

TEST_F(GraphicsTest, BmpIsDecodedBottomRowFirst) {
    // 2x2, 24 bits: rows stored bottom-up, each padded to 4 bytes, pixels as blue, green, red.
    std::vector<uint8_t> bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0,
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0,  // bottom row:
                                                                                                    // blue, green
                                0, 0, 255, 255, 255, 255, 0, 0};  // top row: red, white
    Pixmap back;
    ASSERT_TRUE(DecodePixmap(bmp, back));
    ASSERT_EQ(back.width, 2);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(back.at(0, 0), kRed);
    EXPECT_EQ(back.at(1, 0), kWhite);
    EXPECT_EQ(back.at(0, 1), kBlue);
    EXPECT_EQ(back.at(1, 1), kGreen);
}

TEST_F(GraphicsTest, BrokenPicturesAreRefusedWithoutCrashing) {
    std::vector<uint8_t> png = pngBytes(Pixmap(8, 8, kRed));
    std::vector<uint8_t> halfPng(png.begin(), png.begin() + long(png.size() / 2));
    std::vector<uint8_t> badCrc = png;
    badCrc[40] ^= 0xFF;
    const std::vector<std::vector<uint8_t>> cases = {
        {},      bytesOf("not a picture at all"),           std::vector<uint8_t>(png.begin(), png.begin() + 8),
        halfPng, {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F'}, {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Pixmap out;
        EXPECT_FALSE(DecodePixmap(cases[i], out)) << "case " << i;
    }
    Pixmap out;
    DecodePixmap(badCrc, out);  // either outcome, as long as it returns
    EXPECT_EQ(LoadImage(std::string("no/such/picture.png")), nullptr);
}

TEST_F(GraphicsTest, PngFromStreamStopsRightAfterThePicture) {
    std::vector<uint8_t> first = pngBytes(Pixmap(2, 3, kRed));
    std::vector<uint8_t> second = pngBytes(Pixmap(4, 1, kBlue));
    std::vector<uint8_t> all = first;
    all.insert(all.end(), second.begin(), second.end());
    all.insert(all.end(), {'T', 'A', 'I', 'L'});
    MemoryStream stream(all);

    ImageRef a = LoadImage(stream);
    ImageRef b = LoadImage(stream);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ImageWidth(a), 2);
    EXPECT_EQ(ImageHeight(a), 3);
    EXPECT_EQ(ImageFramePixels(b).at(0, 0), kBlue);
    EXPECT_EQ(stream.rest(), "TAIL");

    MemoryStream cut(std::vector<uint8_t>(first.begin(), first.end() - 6));
    EXPECT_EQ(LoadImage(cut), nullptr);
}

// A picture read from a stream is taken by its chunks and its header alone (a font's glyphs are read so);
// one whose chunks or header are not a PNG's is refused there, and the stream is never read past it.
TEST_F(GraphicsTest, PngFromStreamIsRefusedByItsChunksAndHeader) {
    const std::vector<uint8_t> png = pngBytes(Pixmap(3, 2, kRed));
    ASSERT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    auto changed = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> out = png;
        std::copy(bytes.begin(), bytes.end(), out.begin() + long(at));
        return out;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"not a PNG", bytesOf("GIF89a and so on")},
        {"cut in the signature", std::vector<uint8_t>(png.begin(), png.begin() + 5)},
        {"cut in the header", std::vector<uint8_t>(png.begin(), png.begin() + 20)},
        {"no end chunk", std::vector<uint8_t>(png.begin(), png.end() - 12)},
        {"header not first", changed(12, {'I', 'D', 'A', 'T'})},
        {"header of the wrong length", changed(8, {0, 0, 0, 12})},
        {"no width", changed(16, {0, 0, 0, 0})},
        {"beyond the size limits", changed(16, {0, 0, 0x40, 0, 0, 0, 0x40, 0})},
        {"an unknown bit depth", changed(24, {7})},
        {"a chunk longer than the picture can need", changed(33, {0x7F, 0xFF, 0xFF, 0xFF})},
    };
    for (const Case& c : cases) {
        MemoryStream stream(c.bytes);
        EXPECT_EQ(LoadImage(stream), nullptr) << c.what;
    }
    // The same picture, whole, is taken and shows its pixels when drawn.
    MemoryStream whole(png);
    ImageRef image = LoadImage(whole);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ImageFramePixels(image).pixels, Pixmap(3, 2, kRed).pixels);
    EXPECT_EQ(ImagesCollide(image, 0, 0, 0, image, 1, 1, 0), 1) << "its hit mask is made when asked for";
}

// --- loading ------------------------------------------------------------------------------------

TEST_F(GraphicsTest, MaskColourAppliesOnlyAfterItIsSetAndOnlyToMaskedImages) {
    Pixmap picture(2, 1);
    picture.at(0, 0) = kMagenta;
    picture.at(1, 0) = kRed;

    EXPECT_EQ(ImageFramePixels(LoadImage(picture)).at(0, 0), kMagenta);
    SetMaskColor(255, 73, 233);
    Pixmap masked = ImageFramePixels(LoadImage(picture));
    EXPECT_EQ(masked.at(0, 0), 0u) << "transparent and without the colour";
    EXPECT_EQ(masked.at(1, 0), kRed);
    EXPECT_EQ(ImageFramePixels(LoadImage(picture, kImageFiltered)).at(0, 0), kMagenta);
    EXPECT_EQ(ImageFramePixels(LoadAnimImage(picture, 1, 1, 0, 2)).at(0, 0), 0u);
}

TEST_F(GraphicsTest, StripsAreCutRowByRowSkippingTheFirstCells) {
    // Six 2x2 cells in three columns and two rows, cell n filled with blue level n.
    Pixmap strip(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) strip.at(x, y) = argb(255, 0, 0, uint8_t((y / 2) * 3 + x / 2));

    struct Case {
        int first, count, expectFrames, expectFirstCell;
    };
    for (Case c : {Case{0, 6, 6, 0}, Case{1, 4, 4, 1}, Case{2, 10, 4, 2}, Case{5, 1, 1, 5}}) {
        ImageRef image = LoadAnimImage(strip, 2, 2, c.first, c.count, 0);
        ASSERT_NE(image, nullptr) << c.first;
        EXPECT_EQ(ImageFrames(image), c.expectFrames) << c.first;
        EXPECT_EQ(ImageWidth(image), 2);
        EXPECT_EQ(ImageHeight(image), 2);
        for (int f = 0; f < c.expectFrames; ++f)
            EXPECT_EQ(blueOf(ImageFramePixels(image, f).at(1, 1)), c.expectFirstCell + f) << c.first << "/" << f;
        EXPECT_TRUE(ImageFramePixels(image, c.expectFrames).empty());
    }
    EXPECT_EQ(LoadAnimImage(strip, 2, 2, 6, 1, 0), nullptr);
    EXPECT_EQ(LoadAnimImage(strip, 0, 2, 0, 1, 0), nullptr);
    EXPECT_EQ(LoadAnimImage(strip, 7, 2, 0, 1, 0), nullptr);
}

TEST_F(GraphicsTest, HandlesFollowAutoMidHandle) {
    AutoMidHandle(true);
    ImageRef mid = LoadAnimImage(Pixmap(10, 5, kRed), 5, 5, 0, 2);
    EXPECT_FLOAT_EQ(ImageHandleX(mid), 2.5f);
    EXPECT_FLOAT_EQ(ImageHandleY(mid), 2.5f);
    AutoMidHandle(false);
    ImageRef plain = solid(4, 6, kRed);
    EXPECT_FLOAT_EQ(ImageHandleX(plain), 0);
    MidHandleImage(plain);
    EXPECT_FLOAT_EQ(ImageHandleX(plain), 2);
    EXPECT_FLOAT_EQ(ImageHandleY(plain), 3);
    SetImageHandle(plain, 1, 1);
    EXPECT_FLOAT_EQ(ImageHandleY(plain), 1);
    SetImageHandle(nullptr, 1, 1);
    EXPECT_EQ(ImageWidth(nullptr), 0);
}

TEST_F(GraphicsTest, ImagesCollideOnOpaquePixelsOnly) {
    // 10x10, left half opaque, right half transparent; a strip of 3 such frames where only frame 2
    // is opaque on the right half instead.
    Pixmap halves(10, 10, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) halves.at(x, y) = kRed;
    ImageRef target = LoadImage(halves);
    Pixmap strip(30, 10, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 25; x < 30; ++x) strip.at(x, y) = kRed;
    ImageRef frames = LoadAnimImage(strip, 10, 10, 0, 3);
    ImageRef midTarget = LoadImage(halves);
    MidHandleImage(midTarget);  // (5, 5): top-left at position - 5
    ImageRef probe = solid(1, 1, kWhite);

    struct Case {
        const char* what;
        ImageRef image;
        int x, y, frame, probeX, probeY, expect;
    };
    const Case cases[] = {
        {"opaque pixel", target, 0, 0, 0, 2, 2, 1},
        {"transparent pixel", target, 0, 0, 0, 7, 2, 0},
        {"just left of the frame", target, 0, 0, 0, -1, 2, 0},
        {"just below the frame", target, 0, 0, 0, 2, 10, 0},
        {"last opaque column", target, 0, 0, 0, 4, 9, 1},
        {"mid handle, opaque", midTarget, 100, 100, 0, 96, 100, 1},
        {"mid handle, transparent", midTarget, 100, 100, 0, 101, 100, 0},
        {"mid handle, outside", midTarget, 100, 100, 0, 94, 100, 0},
        {"frame 2, opaque right half", frames, 0, 0, 2, 7, 2, 1},
        {"frame 2, transparent left half", frames, 0, 0, 2, 2, 2, 0},
        {"frame out of range", frames, 0, 0, 3, 7, 2, 0},
        {"negative frame", frames, 0, 0, -1, 7, 2, 0},
        {"no image", nullptr, 0, 0, 0, 2, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImagesCollide(probe, c.probeX, c.probeY, 0, c.image, c.x, c.y, c.frame), c.expect) << c.what;

    // Scale and rotation do not take part.
    SetScale(-3, 2);
    SetRotation(45);
    EXPECT_EQ(ImagesCollide(probe, 2, 2, 0, target, 0, 0, 0), 1);
    EXPECT_EQ(ImagesCollide(target, 20, 0, 0, target, 26, 5, 0), 0);
    EXPECT_EQ(ImagesCollide(target, 20, 0, 0, target, 24, 5, 0), 1);
}

// --- drawing ------------------------------------------------------------------------------------

TEST_F(GraphicsTest, ImageDrawnWithHandleOnThePoint) {
    ImageRef image = solid(4, 4, kRed);
    DrawImage(image, 10, 10);
    EXPECT_EQ(pixelAt(10, 10), kRed);
    EXPECT_EQ(pixelAt(13, 13), kRed);
    EXPECT_EQ(pixelAt(14, 10), kBlack);
    EXPECT_EQ(pixelAt(9, 10), kBlack);

    SetImageHandle(image, 2, 2);
    DrawImage(image, 100, 100);
    EXPECT_EQ(pixelAt(98, 98), kRed);
    EXPECT_EQ(pixelAt(101, 101), kRed);
    EXPECT_EQ(pixelAt(102, 102), kBlack);
}

TEST_F(GraphicsTest, ColourTintsAndAlphaBlends) {
    ImageRef white = solid(4, 4, kWhite);
    SetColor(0, 255, 0);
    DrawImage(white, 0, 0);
    EXPECT_EQ(pixelAt(1, 1), kGreen);

    SetColor(255, 255, 255);
    SetAlpha(0.5f);
    DrawImage(white, 10, 0);
    EXPECT_TRUE(near(pixelAt(11, 1), argb(255, 128, 128, 128), 2));

    SetAlpha(-0.3f);
    EXPECT_EQ(GetAlpha(), 0.0f);
    DrawImage(white, 20, 0);
    EXPECT_EQ(pixelAt(21, 1), kBlack);
    SetAlpha(7);
    EXPECT_EQ(GetAlpha(), 1.0f);
}

TEST_F(GraphicsTest, NegativeScaleMirrorsAboutTheHandle) {
    ImageRef image = redThenBlue();
    SetScale(-1, 1);
    DrawImage(image, 10, 5);
    EXPECT_EQ(pixelAt(9, 5), kRed);
    EXPECT_EQ(pixelAt(8, 5), kBlue);
    EXPECT_EQ(pixelAt(10, 5), kBlack);

    SetScale(2, 2);
    DrawImage(image, 40, 40);
    EXPECT_EQ(pixelAt(41, 41), kRed);
    EXPECT_EQ(pixelAt(42, 41), kBlue);
    EXPECT_EQ(pixelAt(43, 41), kBlue);
    EXPECT_EQ(pixelAt(44, 41), kBlack);
}

TEST_F(GraphicsTest, RotationTurnsClockwiseAboutTheHandle) {
    ImageRef image = redThenBlue();
    SetRotation(90);
    DrawImage(image, 20, 20);
    // The picture's x axis now points down the screen.
    EXPECT_EQ(pixelAt(19, 20), kRed);
    EXPECT_EQ(pixelAt(19, 21), kBlue);
    EXPECT_EQ(pixelAt(20, 20), kBlack);
    EXPECT_EQ(pixelAt(21, 20), kBlack);
}

TEST_F(GraphicsTest, DrawImageRectStretchesAroundTheScaledHandle) {
    ImageRef image = solid(2, 2, kRed);
    MidHandleImage(image);
    DrawImageRect(image, 50, 50, 10, 6);
    EXPECT_EQ(pixelAt(45, 47), kRed);
    EXPECT_EQ(pixelAt(54, 52), kRed);
    EXPECT_EQ(pixelAt(44, 50), kBlack);
    EXPECT_EQ(pixelAt(55, 50), kBlack);
    EXPECT_EQ(pixelAt(50, 46), kBlack);
    EXPECT_EQ(pixelAt(50, 53), kBlack);
}

TEST_F(GraphicsTest, AMostlyClearPictureDrawsItsPartsWhereTheyBelongAndLeavesTheRestUntouched) {
    // Two small blocks far apart in a clear 100 x 100 picture, drawn over white, plain and scaled.
    Pixmap pixels(100, 100, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) pixels.at(x, y) = kRed;
    for (int y = 80; y < 90; ++y)
        for (int x = 50; x < 60; ++x) pixels.at(x, y) = kRed;
    ImageRef image = LoadImage(pixels);
    DrawRect(0, 0, 600, 600);
    DrawImage(image, 100, 100);
    EXPECT_EQ(pixelAt(115, 105), kRed);
    EXPECT_EQ(pixelAt(155, 185), kRed);
    EXPECT_EQ(pixelAt(115, 150), kWhite);
    EXPECT_EQ(pixelAt(155, 105), kWhite);
    SetScale(2, 2);
    DrawImage(image, 300, 300);
    SetScale(1, 1);
    EXPECT_EQ(pixelAt(300 + 30, 300 + 10), kRed);
    EXPECT_EQ(pixelAt(300 + 110, 300 + 170), kRed);
    EXPECT_EQ(pixelAt(300 + 30, 300 + 100), kWhite);

    // An opaque picture still blends when drawn see-through.
    ImageRef block = solid(10, 10, kRed);
    SetAlpha(0.5f);
    DrawImage(block, 500, 100);
    SetAlpha(1);
    const uint32_t mixed = pixelAt(505, 105);
    EXPECT_EQ(redOf(mixed), 255);
    EXPECT_NEAR(greenOf(mixed), 128, 2);
    DrawImage(block, 520, 100);
    EXPECT_EQ(pixelAt(525, 105), kRed);
}

// A see-through disc lower than the middle of its picture, with clear holes: each row starts and ends at
// its own column, and some are clear.
Pixmap discWithHoles(int wide, int tall) {
    Pixmap disc(wide, tall, 0);
    for (int y = 0; y < tall; ++y)
        for (int x = 0; x < wide; ++x) {
            const int dx = 2 * x - wide, dy = 3 * y - tall - 5;
            if (dx * dx + dy * dy > 1800 || (x + y) % 11 == 0) continue;
            const int alpha = (x * 37 + y * 11) % 5 == 0 ? 255 : 20 + (x * 13 + y * 29) % 236;
            disc.at(x, y) = argb(uint8_t(alpha), uint8_t(x * 50), uint8_t(y * 80), uint8_t(x * y));
        }
    return disc;
}

// A see-through picture whose rows start and end at different columns, with clear holes inside them, drawn
// over a patterned screen plainly, mirrored, across each edge of the screen and cut by a viewport: every
// pixel of the screen is the blend of the picture's pixel over the pattern, the rows' clear ends included.
TEST_F(GraphicsTest, EachRowOfASeeThroughPictureBlendsOverWhatIsUnderItToThePixel) {
    constexpr int kWide = 45, kTall = 30;
    const Pixmap sprite = discWithHoles(kWide, kTall);
    Pixmap pattern(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) pattern.at(x, y) = argb(255, (x * 3) % 256, (y * 5) % 256, (x + y) % 256);
    const ImageRef under = LoadImage(pattern, 0), picture = LoadImage(sprite, 0);
    DrawImage(under, 0, 0);

    Pixmap expected = pattern;
    struct Box {
        int x, y, w, h;
    };
    struct Copy {
        int x, y;
        bool mirrored;
        Box view;
    };
    const Box screen{0, 0, 1024, 768};
    const Copy copies[] = {{100, 100, false, screen},      {-17, 300, false, screen},
                           {1000, 745, false, screen},     {300, -11, true, screen},
                           {500, 400, true, screen},       {700, 200, false, Box{713, 190, 19, 40}},
                           {800, 500, true, Box{790, 510, 22, 9}}};
    for (const Copy& copy : copies) {
        SetViewport(copy.view.x, copy.view.y, copy.view.w, copy.view.h);
        SetScale(copy.mirrored ? -1 : 1, 1);
        // Mirrored, the picture turns about its handle at the top left, so it lies to the left of the point.
        const int left = copy.mirrored ? copy.x - kWide : copy.x;
        DrawImage(picture, float(copy.x), float(copy.y));
        for (int y = 0; y < kTall; ++y)
            for (int x = 0; x < kWide; ++x) {
                const int sx = left + x, sy = copy.y + y;
                const Box& v = copy.view;
                if (sx < v.x || sx >= v.x + v.w || sy < v.y || sy >= v.y + v.h) continue;
                if (sx < 0 || sx >= 1024 || sy < 0 || sy >= 768) continue;
                expected.at(sx, sy) =
                    testsupport::blended(sprite.at(copy.mirrored ? kWide - 1 - x : x, y), expected.at(sx, sy));
            }
    }
    SetScale(1, 1);
    SetViewport(0, 0, 1024, 768);
    const Pixmap drawn = GrabPixmap(0, 0, 1024, 768);
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if ((drawn.at(x, y) & 0xFFFFFF) != (expected.at(x, y) & 0xFFFFFF) && wrong++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(wrong, 0) << "first at " << firstX << "," << firstY;
}

// Turned copies over white: the picture lands where it belongs, the corners of its turned box keep what
// was under them, and the tint, the alpha and a mirror apply as they do to a plain copy.
TEST_F(GraphicsTest, TurnedPicturesLeaveTheirBoxCornersAloneAndKeepTintAlphaAndMirror) {
    DrawRect(0, 0, 1024, 768);
    const ImageRef image = redThenBlue();
    struct Case {
        float rotation, scaleX, scaleY;
        int leftX, leftY, rightX, rightY;  // a pixel of each half of the 2 x 1 picture, scaled by 10
    };
    const Case cases[] = {
        {90, 10, 10, 95, 105, 95, 115},   // the picture's x axis points down the screen
        {180, 10, 10, 95, 95, 85, 95},    // and left
        {90, -10, 10, 95, 95, 95, 85},    // mirrored first, so its red half is above the handle
        {-90, 10, 10, 105, 95, 105, 85},  // the x axis points up
    };
    for (const Case& c : cases) {
        SetColor(255, 255, 255);
        DrawRect(0, 0, 400, 400);
        SetRotation(c.rotation);
        SetScale(c.scaleX, c.scaleY);
        DrawImage(image, 100, 100);
        SetRotation(0);
        SetScale(1, 1);
        EXPECT_EQ(pixelAt(c.leftX, c.leftY), kRed) << c.rotation << " " << c.scaleX;
        EXPECT_EQ(pixelAt(c.rightX, c.rightY), kBlue) << c.rotation << " " << c.scaleX;
    }

    // A clear picture with an opaque dot in its middle, turned by 45 degrees: only the dot shows.
    Pixmap dot(21, 21, 0);
    for (int y = 8; y < 13; ++y)
        for (int x = 8; x < 13; ++x) dot.at(x, y) = kWhite;
    const ImageRef dotted = LoadImage(dot, 0);
    MidHandleImage(dotted);
    SetColor(0, 255, 0);
    DrawRect(200, 200, 200, 200);
    SetColor(255, 0, 0);
    SetAlpha(0.5f);
    SetRotation(45);
    SetScale(4, 4);
    DrawImage(dotted, 300, 300);
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(1);
    const uint32_t middle = pixelAt(300, 300);
    EXPECT_NEAR(redOf(middle), 128, 2);
    EXPECT_NEAR(greenOf(middle), 128, 2);
    EXPECT_EQ(blueOf(middle), 0);
    for (auto [x, y] : {std::pair{262, 262}, std::pair{338, 262}, std::pair{262, 338}, std::pair{300, 250}})
        EXPECT_EQ(pixelAt(x, y), kGreen) << x << "," << y;
}

// A turned picture whose visible pixels stand in a wide clear margin lands exactly as the same picture with
// one more visible pixel in its corner, so that nothing of it is clear round the edge: every screen pixel
// but those the corner pixel reaches is the same, turned, scaled, mirrored, tinted and added, at whole
// and part pixels.
TEST_F(GraphicsTest, ATurnedPictureInAClearMarginLandsAsOneWithoutTheMargin) {
    Pixmap inside(60, 50, 0);
    for (int y = 14; y < 36; ++y)
        for (int x = 17; x < 43; ++x)
            inside.at(x, y) = argb(uint8_t(40 + (x * 7 + y * 3) % 216), uint8_t(x * 9), uint8_t(y * 5), uint8_t(x + y));
    Pixmap cornered = inside;
    cornered.at(0, 0) = argb(255, 255, 255, 255);
    const ImageRef margined = LoadImage(inside, 0), full = LoadImage(cornered, 0);
    MidHandleImage(margined);
    MidHandleImage(full);
    struct Case {
        float rotation, scaleX, scaleY, x, y;
        BlendMode blend;
        float alpha;
    };
    const Case cases[] = {
        {45, 1, 1, 300, 300, BlendMode::Alpha, 1},          {30, 3, 3, 300.5f, 299.25f, BlendMode::Alpha, 1},
        {-73, 2.5f, 1.5f, 310.3f, 290.7f, BlendMode::Alpha, 0.6f}, {90, -2, 2, 300, 300, BlendMode::Alpha, 1},
        {179, 2, -3, 301.9f, 300.1f, BlendMode::Light, 1},   {0.5f, 4, 4, 300.2f, 300.6f, BlendMode::Alpha, 1},
        {271, 0.7f, 0.7f, 299.5f, 300.5f, BlendMode::Light, 0.8f}, {12, -1.3f, -1.3f, 300, 300, BlendMode::Alpha, 1},
    };
    const auto drawn = [&](const ImageRef& image, const Case& c) {
        SetBlend(BlendMode::Solid);
        SetColor(40, 90, 160);
        DrawRect(0, 0, 640, 640);
        SetBlend(c.blend);
        SetColor(255, 200, 120);
        SetAlpha(c.alpha);
        SetRotation(c.rotation);
        SetScale(c.scaleX, c.scaleY);
        DrawImage(image, c.x, c.y);
        SetRotation(0);
        SetScale(1, 1);
        SetAlpha(1);
        SetColor(255, 255, 255);
        SetBlend(BlendMode::Alpha);
        return GrabPixmap(0, 0, 640, 640);
    };
    for (const Case& c : cases) {
        const Pixmap withMargin = drawn(margined, c), without = drawn(full, c);
        // Where the corner pixel lands: the picture's corner turned about its middle.
        const double radians = double(c.rotation) * 3.14159265358979 / 180.0;
        const double cornerX = -30.0 * c.scaleX, cornerY = -25.0 * c.scaleY;
        const double atX = c.x + cornerX * std::cos(radians) - cornerY * std::sin(radians);
        const double atY = c.y + cornerX * std::sin(radians) + cornerY * std::cos(radians);
        const double reach = 2 + 1.5 * std::max(std::fabs(c.scaleX), std::fabs(c.scaleY));
        int differing = 0, visible = 0;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 640; ++x) {
                if (std::hypot(x + 0.5 - atX, y + 0.5 - atY) <= reach) continue;
                visible += withMargin.at(x, y) != argb(255, 40, 90, 160);
                differing += withMargin.at(x, y) != without.at(x, y);
            }
        EXPECT_EQ(differing, 0) << c.rotation << " " << c.scaleX << " " << c.x;
        EXPECT_GT(visible, 100) << c.rotation << " " << c.scaleX;  // the picture did land there
    }
}

// A picture of 512 x 512 is copied by cells: an opaque block, a see-through one and clear space, over
// white, plain and see-through, mirrored and not.
TEST_F(GraphicsTest, ALargePictureCopiesItsOpaqueSeeThroughAndClearCellsAsAWholeCopyWould) {
    Pixmap pixels(512, 512, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) pixels.at(x, y) = kRed;
    for (int y = 300; y < 340; ++y)
        for (int x = 400; x < 450; ++x) pixels.at(x, y) = argb(128, 0, 0, 255);
    const ImageRef image = LoadImage(pixels, 0);
    for (const float scaleX : {1.0f, -1.0f}) {
        DrawRect(0, 0, 1024, 768);
        SetScale(scaleX, 1);
        const float at = scaleX > 0 ? 0 : 512;  // mirrored about its handle at the left edge
        DrawImage(image, at, 0);
        SetAlpha(0.5f);
        DrawImage(image, at + 512, 0);
        SetAlpha(1);
        SetScale(1, 1);
        auto px = [&](int x, int y, int left) { return pixelAt(scaleX > 0 ? left + x : left + 511 - x, y); };
        EXPECT_EQ(px(10, 10, 0), kRed);
        EXPECT_EQ(px(199, 99, 0), kRed);
        EXPECT_EQ(px(200, 99, 0), kWhite);
        EXPECT_EQ(px(300, 200, 0), kWhite);
        EXPECT_TRUE(near(px(420, 320, 0), argb(255, 127, 127, 255), 2));
        EXPECT_TRUE(near(px(10, 10, 512), argb(255, 255, 128, 128), 2));
        EXPECT_TRUE(near(px(420, 320, 512), argb(255, 191, 191, 255), 2));
        EXPECT_EQ(px(300, 200, 512), kWhite);
    }
}

// Cls leaves its clear to the next call that draws or grabs, and only an opaque copy over the whole
// screen may take its place.
TEST_F(GraphicsTest, AClearIsDoneBeforeAnythingThatDoesNotCoverTheWholeScreen) {
    const ImageRef screen = solid(1024, 768, kRed);
    const ImageRef half = solid(512, 768, kRed);
    const ImageRef seeThrough = solid(1024, 768, argb(128, 255, 0, 0));
    SetClsColor(0, 0, 255);
    DrawRect(0, 0, 1024, 768);
    Cls();
    DrawImage(screen, 0, 0);
    EXPECT_EQ(pixelAt(1023, 767), kRed);

    Cls();
    DrawImage(half, 0, 0);
    EXPECT_EQ(pixelAt(600, 10), kBlue);
    Cls();
    DrawImage(screen, 1, 0);
    EXPECT_EQ(pixelAt(0, 10), kBlue);
    Cls();
    DrawImage(seeThrough, 0, 0);
    EXPECT_TRUE(near(pixelAt(10, 10), argb(255, 128, 0, 127), 2));
    Cls();
    SetAlpha(0.5f);
    DrawImage(screen, 0, 0);
    SetAlpha(1);
    EXPECT_TRUE(near(pixelAt(10, 10), argb(255, 128, 0, 127), 2));
    Cls();
    SetViewport(0, 0, 100, 100);
    DrawImage(screen, 0, 0);
    SetViewport(0, 0, 1024, 768);
    EXPECT_EQ(pixelAt(500, 500), kBlue);
    DrawRect(0, 0, 1024, 768);
    Cls();
    DrawImage(screen, 0, 0);  // under a viewport over the whole screen, which cuts nothing
    EXPECT_EQ(pixelAt(500, 500), kRed);
    Cls();
    SetRotation(180);
    DrawImage(screen, 1024, 768);
    SetRotation(0);
    EXPECT_EQ(pixelAt(500, 500), kRed);
    DrawRect(0, 0, 1024, 768);
    Cls();
    DrawRect(0, 0, 10, 10);
    EXPECT_EQ(pixelAt(500, 500), kBlue);
    EXPECT_EQ(pixelAt(5, 5), kWhite);
}

TEST_F(GraphicsTest, ViewportClipsAndAnEmptyOneDrawsNothing) {
    SetViewport(0, 0, 12, 768);
    DrawRect(10, 10, 4, 4);
    EXPECT_EQ(pixelAt(11, 11), kWhite);
    EXPECT_EQ(pixelAt(12, 11), kBlack);

    ImageRef image = solid(4, 4, kWhite);
    for (auto [w, h] : {std::pair{0, 100}, std::pair{100, 0}, std::pair{-5, 10}}) {
        SetViewport(0, 0, w, h);
        DrawRect(30, 30, 5, 5);
        DrawImage(image, 30, 30);
        DrawLine(30, 30, 35, 35);
        DrawText("X", 30, 30);
        EXPECT_EQ(GrabPixmap(28, 28, 10, 10).pixels, Pixmap(10, 10, kBlack).pixels) << w << "x" << h;
    }
}

TEST_F(GraphicsTest, ClsClearsTheWholeScreenWhateverTheViewport) {
    SetViewport(0, 0, 10, 10);
    SetClsColor(0, 0, 255);
    Cls();
    EXPECT_EQ(pixelAt(500, 500), kBlue);
    EXPECT_EQ(pixelAt(5, 5), kBlue);
}

TEST_F(GraphicsTest, RectsLinesAndRotatedRects) {
    SetColor(255, 0, 0);
    DrawRect(100, 100, 20, 10);
    EXPECT_EQ(pixelAt(100, 100), kRed);
    EXPECT_EQ(pixelAt(119, 109), kRed);
    EXPECT_EQ(pixelAt(120, 105), kBlack);

    SetColor(0, 255, 0);
    DrawLine(200, 50, 210, 50);
    EXPECT_EQ(pixelAt(205, 50), kGreen);

    SetColor(0, 0, 255);
    SetRotation(90);
    DrawRect(300, 300, 20, 4);  // now 4 wide to the left and 20 down
    EXPECT_EQ(pixelAt(298, 310), kBlue);
    EXPECT_EQ(pixelAt(310, 302), kBlack);
}

TEST_F(GraphicsTest, DebugTextDrawsGlyphsInItsCells) {
    EXPECT_EQ(TextWidth("abc"), 24);
    EXPECT_EQ(TextHeight("abc"), 12);
    DrawText("I", 0, 0);
    Pixmap cell = GrabPixmap(0, 0, 8, 12);
    int lit = 0;
    for (uint32_t p : cell.pixels) lit += p == kWhite;
    EXPECT_GT(lit, 5);
    EXPECT_EQ(pixelAt(9, 5), kBlack);

    Cls();
    DrawText(" ", 0, 0);
    EXPECT_EQ(GrabPixmap(0, 0, 8, 12).pixels, Pixmap(8, 12, kBlack).pixels);
}

TEST_F(GraphicsTest, BadFramesAndMissingImagesDrawNothing) {
    ImageRef image = solid(4, 4, kWhite);
    DrawImage(image, 10, 10, 1);
    DrawImage(image, 10, 10, -1);
    DrawImage(nullptr, 10, 10);
    DrawImageRect(nullptr, 10, 10, 5, 5);
    SetScale(0, 1);
    DrawImage(image, 10, 10);
    EXPECT_EQ(pixelAt(11, 11), kBlack);
}

TEST_F(GraphicsTest, FlipKeepsTheVirtualScreenForTheScreenshot) {
    SetColor(0, 255, 0);
    DrawRect(0, 0, 10, 10);
    Flip(1);
    EXPECT_EQ(pixelAt(5, 5), kGreen);
    Pixmap outside = GrabPixmap(1020, 764, 8, 8);
    ASSERT_EQ(outside.width, 8);
    EXPECT_EQ(outside.at(7, 7), kBlack);
}

TEST_F(GraphicsTest, FramesRunWithoutAPictureLeaveTheScreenAsItWasUntilDrawingIsBack) {
    SetColor(0, 255, 0);
    DrawRect(0, 0, 10, 10);
    platform::testing::DrawFrames(false);
    SetClsColor(0, 0, 255);
    Cls();
    SetColor(255, 0, 0);
    DrawRect(0, 0, 20, 20);
    DrawImage(solid(4, 4, kWhite), 30, 30);
    Flip(1);
    EXPECT_EQ(pixelAt(5, 5), kGreen);
    EXPECT_EQ(pixelAt(15, 15), kBlack);
    EXPECT_EQ(pixelAt(31, 31), kBlack);

    // A platform reset draws again, so no test inherits a blind screen.
    ResetPlatformState();
    SetColor(255, 0, 0);
    DrawRect(0, 0, 20, 20);
    EXPECT_EQ(pixelAt(15, 15), kRed);
}

TEST_F(GraphicsTest, SmallWindowStillDrawsTheWholeVirtualScreen) {
    ASSERT_TRUE(Graphics(800, 600, 0, 60));
    EXPECT_EQ(GraphicsWidth(), 1024);
    EXPECT_EQ(GraphicsHeight(), 768);
    Cls();
    SetColor(255, 0, 0);
    DrawRect(1000, 700, 24, 68);
    Flip();
    Pixmap screen = GrabPixmap(0, 0, 1024, 768);
    ASSERT_EQ(screen.width, 1024);
    EXPECT_EQ(screen.at(1023, 767), kRed);
    EXPECT_EQ(screen.at(900, 500), kBlack);
}

TEST_F(GraphicsTest, WindowAndDriverFacts) {
    EXPECT_TRUE(GraphicsOpen());
    EXPECT_EQ(GetGraphicsDriverName(), "Software");
    EXPECT_GT(DesktopWidth(), 0);
    EXPECT_GT(DesktopHeight(), 0);
    // Full screen falls back rather than failing where the display cannot switch.
    ASSERT_TRUE(Graphics(1024, 768, 32, 60));
    EXPECT_TRUE(GraphicsOpen());
    EXPECT_EQ(DesktopWidth(), 1024);
    SetColor(0, 255, 0);
    DrawRect(0, 0, 2, 2);
    EXPECT_EQ(pixelAt(1, 1), kGreen);
    EndGraphics();
    EXPECT_FALSE(GraphicsOpen());
    DrawRect(0, 0, 2, 2);  // nothing open: nothing happens
    EXPECT_TRUE(GrabPixmap(0, 0, 0, 0).empty());
}

TEST_F(GraphicsTest, ImagesOutliveTheirRenderer) {
    ImageRef image = solid(4, 4, kRed);
    Pixmap strip(4, 2);
    for (int x = 0; x < 4; ++x) strip.at(x, 0) = strip.at(x, 1) = x < 2 ? kRed : kBlue;
    std::vector<uint8_t> png = pngBytes(strip);
    MemoryStream stream(png);
    ImageRef fromStream = LoadImage(stream, 0);  // kept compressed until first drawn
    ASSERT_TRUE(fromStream);
    DrawImage(image, 0, 0);
    ASSERT_TRUE(Graphics(1024, 768, 0, 60));  // a new renderer: the images make new textures
    Cls();
    DrawImage(image, 0, 0);
    DrawImage(fromStream, 10, 10);
    EXPECT_EQ(pixelAt(1, 1), kRed);
    EXPECT_EQ(pixelAt(10, 10), kRed);
    EXPECT_EQ(pixelAt(13, 11), kBlue);
    EXPECT_EQ(ImageFramePixels(image).pixels, Pixmap(4, 4, kRed).pixels);
    EXPECT_EQ(ImageFramePixels(fromStream).pixels, strip.pixels);
    EndGraphics();
    image.reset();
}

}  // namespace

// Full screen on displays of other shapes: the picture keeps its own, centred, with black bars.
TEST(PictureArea, TheLargestRectangleOfThePicturesShapeCentredOnTheWindow) {
    struct {
        const char* display;
        int width, height;
        PictureArea area;
    } cases[] = {
        {"4:3 at the picture's size", 1024, 768, {0, 0, 1024, 768}},
        {"4:3 larger", 1600, 1200, {0, 0, 1600, 1200}},
        {"4:3 smaller window", 800, 600, {0, 0, 800, 600}},
        {"5:4", 1280, 1024, {0, 32, 1280, 960}},
        {"16:9", 1920, 1080, {240, 0, 1440, 1080}},
        {"16:9 laptop", 1366, 768, {171, 0, 1024, 768}},
        {"16:10", 1680, 1050, {140, 0, 1400, 1050}},
        {"standing", 768, 1024, {0, 224, 768, 576}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitPicture(c.width, c.height, 1024, 768), c.area) << c.display;
    EXPECT_EQ(FitPicture(0, 768, 1024, 768), PictureArea{}) << "no window";
}

class WindowPicture : public GraphicsTest {
protected:
    // A white virtual screen with a red square at each corner of the picture.
    static void drawMarkedFrame() {
        SetClsColor(255, 255, 255);
        Cls();
        SetColor(255, 0, 0);
        DrawRect(0, 0, 16, 16);
        DrawRect(1008, 752, 16, 16);
        SetColor(255, 255, 255);
    }
};

TEST_F(WindowPicture, FlipShowsTheFrameInItsAreaWithBlackBarsInEveryShape) {
    for (auto [width, height] : {std::pair{1024, 768}, {1280, 1024}, {1920, 1080}, {800, 600}}) {
        ASSERT_TRUE(Graphics(width, height, 0, 60));
        drawMarkedFrame();
        Flip(1);
        const Pixmap window = platform::testing::GrabWindow();
        ASSERT_EQ(window.width, width);
        ASSERT_EQ(window.height, height);
        const PictureArea a = FitPicture(width, height, 1024, 768);
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        // Inside: the corners' squares and white between them; each picture edge falls where the area's does.
        EXPECT_EQ(window.at(a.x + 2, a.y + 2), kRed) << shape;
        EXPECT_EQ(window.at(a.x + a.width - 3, a.y + a.height - 3), kRed) << shape;
        EXPECT_EQ(window.at(a.x + a.width / 2, a.y + a.height / 2), kWhite) << shape;
        EXPECT_EQ(window.at(a.x + a.width - 3, a.y + 2), kWhite) << shape;
        // Outside: black bars, where there are any.
        if (a.y > 0) {
            EXPECT_EQ(window.at(width / 2, a.y - 1), kBlack) << shape;
            EXPECT_EQ(window.at(2, a.y + a.height), kBlack) << shape;
            EXPECT_EQ(window.at(2, 0), kBlack) << shape;
        }
        if (a.x > 0) {
            EXPECT_EQ(window.at(a.x - 1, height / 2), kBlack) << shape;
            EXPECT_EQ(window.at(a.x + a.width, 2), kBlack) << shape;
        }
    }
}

// Only what changed is scaled and sent again; the window must end up as a whole present would leave it.
TEST_F(WindowPicture, PresentingOnlyWhatChangedLeavesTheWindowAsAWholePresentWould) {
    ASSERT_TRUE(Graphics(1280, 1024, 0, 60));
    drawMarkedFrame();
    SetColor(0, 0, 255);
    DrawRect(300, 200, 50, 40);
    Flip(1);
    // The next frame: the blue box moves by a pixel, and green dots appear by the edges of the blocks of
    // 64 by 16 pixels that are compared (a scaled pixel beside a changed one mixes it in), the rest stays.
    drawMarkedFrame();
    SetColor(0, 0, 255);
    DrawRect(301, 200, 50, 40);
    SetColor(0, 255, 0);
    DrawRect(64, 16, 1, 1);
    DrawRect(127, 47, 1, 1);
    DrawRect(640, 400, 3, 3);
    Flip(1);
    const Pixmap partly = platform::testing::GrabWindow();
    platform::testing::ExposeWindow();
    PollSystem();
    Flip(1);  // the same frame again, shown whole
    const Pixmap whole = platform::testing::GrabWindow();
    ASSERT_EQ(partly.width, whole.width);
    int differing = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) differing += partly.pixels[i] != whole.pixels[i];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(whole.at(int(301 * 1.25f) + 10, 32 + int(200 * 1.25f) + 10), kBlue);
}

// Frames come no faster than the display refreshes, whether or not the present waited for the refresh.
TEST(FramePacing, APresentThatReturnsEarlyIsFollowedByASleepToTheRefresh) {
    using std::chrono::microseconds;
    using std::chrono::milliseconds;
    const auto refresh60 = microseconds(16666);
    struct {
        const char* what;
        microseconds sincePresent;
        int refreshes;
        bool vsync;
        microseconds wait;
    } cases[] = {
        {"no vsync, a fast frame", microseconds(2000), 1, false, refresh60 - microseconds(2000)},
        {"vsync claimed but not delivered", microseconds(2000), 1, true,
         refresh60 - microseconds(2000) - milliseconds(2)},
        {"vsync delivered: the present waited", refresh60, 1, true, microseconds(0)},
        {"a slow frame", microseconds(40000), 1, false, microseconds(0)},
        {"every third refresh", microseconds(2000), 3, false, microseconds(50000) - microseconds(2000)},
    };
    for (const auto& c : cases) {
        const auto wait = platform::detail::frameWait(c.sincePresent, 60, c.refreshes, c.vsync);
        EXPECT_NEAR(double(std::chrono::duration_cast<microseconds>(wait).count()), double(c.wait.count()), 1.0)
            << c.what;
    }
}

// --- what reaches the window, and the backdrop's still layers ------------------------------------------

namespace {

// A picture of the given size whose every pixel is made by `pixel`(x, y).
template <class Pixel>
ImageRef pictureOf(int width, int height, Pixel pixel) {
    Pixmap pixmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixmap.at(x, y) = pixel(x, y);
    return LoadImage(pixmap, kImageFiltered);
}

// A forest-like backdrop: an opaque sky and two see-through layers over the whole screen, each with clear,
// opaque and half-seen parts, and small leaves to move between them.
struct Forest {
    ImageRef sky = pictureOf(1024, 768, [](int x, int y) { return argb(255, x / 4, y / 3, (x + y) / 7); });
    ImageRef far = pictureOf(1024, 768, [](int x, int y) {
        const int band = (x / 40 + y / 30) % 5;
        return band == 0 ? 0u : band == 1 ? argb(255, 10, 120, 30) : argb(uint8_t(band * 50), 40, 200, x % 256);
    });
    ImageRef near = pictureOf(1024, 768, [](int x, int y) {
        if (y < 500) return (x * 7 + y) % 97 == 0 ? argb(200, 250, 250, 0) : 0u;
        return argb(uint8_t(std::min(255, (y - 500))), 90, 60, uint8_t(x));
    });
    ImageRef leaf =
        pictureOf(24, 16, [](int x, int y) { return argb(uint8_t(x * 10 + 15), 200, uint8_t(y * 15), 40); });

    // One frame: the leaves move with `t`; the far layer stands at `farX`; from the tenth on there is no sky
    // and the clear shows through.
    void draw(int t, float farX, bool asBackdrop) const {
        Cls();
        if (asBackdrop) BeginBackdrop();
        if (t < 10) DrawImage(sky, 0, 0);
        for (int i = 0; i < 6; ++i) {
            SetRotation(float(t * 7 + i * 40));
            DrawImage(leaf, float(100 + i * 150 + t * 3), float(50 + i * 90 + t * 2));
        }
        SetRotation(0);
        DrawImage(far, farX, 0);
        SetScale(1.5f, 1.5f);
        SetColor(255, 200, 200);
        SetAlpha(0.6f);
        DrawImage(leaf, float(700 - t * 5), float(600 - t));
        SetScale(1, 1);
        SetColor(255, 255, 255);
        SetAlpha(1);
        DrawImage(leaf, float(20 + t), 700);  // unturned and unscaled, but small and moving
        DrawImage(near, 0, 0);
        SetViewport(200, 100, 300, 200);
        SetRotation(float(t * 11));
        DrawImage(leaf, 210, float(110 + t * 4));
        SetRotation(0);
        SetViewport(0, 0, 1024, 768);
        if (asBackdrop) EndBackdrop();
        SetColor(255, 0, 0);
        DrawRect(float(500 + t), 400, 30, 30);  // the level in front
        SetColor(255, 255, 255);
    }
};

int differingPixels(const Pixmap& a, const Pixmap& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
    return differing;
}

// How many of the window's pixels differ from what it shows once the whole frame is presented again.
int differsFromAWholePresent() {
    const Pixmap partly = platform::testing::GrabWindow();
    platform::testing::ExposeWindow();
    PollSystem();
    Flip(0);
    return differingPixels(partly, platform::testing::GrabWindow());
}

}  // namespace

// Frame after frame, with leaves turning, scaling and fading between the layers, a layer moving once and
// standing again, the clear's colour changing, the sky gone and a call that ends the backdrop early, the frame
// drawn with the still layers put together is the one drawn call by call, to the pixel.
TEST_F(GraphicsTest, ABackdropWithItsStillLayersPutTogetherOnceIsTheFrameDrawnCallByCall) {
    const Forest forest;
    for (int t = 0; t < 13; ++t) {
        const float farX = t == 5 ? 1 : t >= 6 ? 2 : 0;  // a scroll by a pixel, then it stands again
        SetClsColor(t >= 9 ? 30 : 0, 0, 0);
        forest.draw(t, farX, true);
        const Pixmap composed = GrabPixmap(0, 0, 1024, 768);
        forest.draw(t, farX, false);
        const Pixmap direct = GrabPixmap(0, 0, 1024, 768);
        EXPECT_EQ(differingPixels(composed, direct), 0) << "frame " << t;
    }
    // A layer drawn half seen is no still layer, and a line drawn in the middle ends the backdrop there.
    const auto halfSeen = [&](int t, bool asBackdrop) {
        Cls();
        if (asBackdrop) BeginBackdrop();
        DrawImage(forest.sky, 0, 0);
        SetAlpha(0.5f);
        DrawImage(forest.far, 0, 0);
        SetAlpha(1);
        DrawImage(forest.near, 0, 0);
        SetRotation(float(t * 30));
        DrawImage(forest.leaf, 300, float(300 + t));
        SetRotation(0);
        DrawLine(0, float(t), 1023, 767);
        DrawImage(forest.near, 0, float(-t));
        if (asBackdrop) EndBackdrop();
        return GrabPixmap(0, 0, 1024, 768);
    };
    for (int t = 0; t < 3; ++t) {
        const Pixmap composed = halfSeen(t, true);
        EXPECT_EQ(differingPixels(composed, halfSeen(t, false)), 0) << "frame " << t;
    }
    // Leaves wholly behind a layer's opaque part show nowhere, turned or not, moving or not; one partly out
    // from behind it shows where it is out.
    const ImageRef wall = pictureOf(1024, 768, [](int x, int y) {
        if (x >= 400 && x < 640 && y >= 288 && y < 480) return argb(255, uint8_t(x), 90, uint8_t(y));
        return (x + y) % 3 == 0 ? argb(120, 30, 30, 200) : 0u;
    });
    const auto behind = [&](int t, bool asBackdrop) {
        Cls();
        if (asBackdrop) BeginBackdrop();
        DrawImage(forest.sky, 0, 0);
        DrawImage(forest.leaf, float(440 + t * 3), float(320 + t * 2));
        SetRotation(float(t * 20));
        DrawImage(forest.leaf, float(500 + t), 420);
        SetRotation(0);
        DrawImage(forest.leaf, 630, 350);
        DrawImage(wall, 0, 0);
        if (asBackdrop) EndBackdrop();
    };
    for (int t = 0; t < 4; ++t) {
        behind(t, true);
        const Pixmap composed = GrabPixmap(0, 0, 1024, 768);
        behind(t, false);
        EXPECT_EQ(differingPixels(composed, GrabPixmap(0, 0, 1024, 768)), 0) << "behind, frame " << t;
    }
    // Shown frame after frame, the leaves moving behind the wall change nothing on the screen.
    for (int t = 0; t < 4; ++t) {
        behind(t, true);
        Flip(0);
        if (t >= 2) {
            EXPECT_TRUE(platform::testing::LastFlipMadeOnlyWhatChanged()) << "frame " << t;
            EXPECT_TRUE(platform::testing::LastSentParts().empty()) << "frame " << t;
        }
    }
}

// Frames of a scene where most stands still and a little moves each time (pictures copied plain, blended,
// tinted, faded, mirrored, turned, scaled and cut by a viewport, a backdrop with leaves between its still
// layers, a large picture kept ready scaled, rectangles under each blend), with frames that change nothing,
// a frame that ends in SDL's own drawing, a grab in the middle of a frame and a frame drawn over the last one
// without a clear: the frames shown with the copies put off and made only where the frame changed are the
// frames made call by call (SDL filling the rectangles), to the pixel, and the copies were made only where it
// changed wherever that was possible.
TEST_F(GraphicsTest, CopiesMadeOnlyWhereTheFrameChangedGiveTheFramesMadeCallByCall) {
    const Forest forest;
    const ImageRef box =
        pictureOf(40, 30, [](int x, int y) { return argb(uint8_t(x * 6), 250, uint8_t(y * 8), 90); });
    const ImageRef opaque =
        pictureOf(50, 20, [](int x, int y) { return argb(255, uint8_t(x * 5), 30, uint8_t(y * 12)); });
    const ImageRef big = pictureOf(200, 150, [](int x, int y) { return argb(255, uint8_t(x), uint8_t(y), 120); });
    const ImageRef glass =
        pictureOf(200, 150, [](int x, int y) { return argb(uint8_t(60 + x / 2), 20, uint8_t(y), 200); });
    const ImageRef disc = LoadImage(discWithHoles(45, 30), 0);
    enum class Extra { None, Sdl, Grab, NoClear };
    // What moves in frame t; the rest stands.
    struct Step {
        int move = 0;  // how far the moving pictures have gone
        Extra extra = Extra::None;
    };
    const std::vector<Step> steps{
        {0}, {0}, {1}, {1}, {1}, {2, Extra::Sdl}, {2}, {3}, {3, Extra::Grab}, {3}, {4}, {4, Extra::NoClear},
        {5}, {5}, {6}, {7}, {8}, {8}, {9}, {10}};
    const auto frameAt = [&](const Step& step) {
        const int t = step.move;
        if (step.extra != Extra::NoClear) Cls();
        BeginBackdrop();
        DrawImage(forest.sky, 0, 0);
        SetRotation(float(t * 9));
        DrawImage(forest.leaf, float(100 + t * 3), 90);
        SetRotation(0);
        DrawImage(forest.far, 0, 0);
        EndBackdrop();
        DrawImage(opaque, 300, 300);  // still
        SetAlpha(0.5f);
        DrawImage(box, 320, 305);
        SetAlpha(1);
        SetScale(-1, 1);
        DrawImage(box, float(600 + t * 7), 420);  // mirrored, moving
        SetScale(1.6f, 1.6f);
        SetColor(255, 180, 120);
        SetAlpha(0.7f);
        DrawImage(box, float(150 + t * 5), float(520 - t * 3));  // scaled, tinted and faded, moving
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetScale(2, 2);
        DrawImage(big, 560, 40);  // large, scaled and still: kept ready scaled
        // Small and scaled, so made whole: one standing where a picture passes over part of it, one creeping
        // by less than a pixel a frame.
        SetScale(1.5f, 1.5f);
        DrawImage(box, 880, 150);
        DrawImage(box, 880 + float(t) * 0.3f, 240);
        SetScale(1, 1);
        DrawImage(opaque, float(850 + t * 4), 175);
        SetBlend(BlendMode::Light);
        SetRotation(float(t * 13));
        DrawImage(box, 810, 600);  // added and turned where it stands
        SetRotation(0);
        SetBlend(BlendMode::Mask);
        SetViewport(400, 100, 120, 90);
        SetRotation(30);
        DrawImage(box, float(390 + t * 6), 120);  // turned, cut by the viewport
        SetRotation(0);
        SetViewport(0, 0, 1024, 768);
        if (step.extra == Extra::Grab) GrabPixmap(0, 0, 8, 8);
        DrawImage(box, 20, float(700 - t * 4));
        // A turned picture standing still over several blocks, and a small one moving through some of them.
        SetRotation(20);
        DrawImage(glass, 650, 250);
        SetRotation(0);
        DrawImage(box, float(700 + t * 9), float(280 + t * 5));
        // A still disc whose rows end at their own columns, cut at the edges of the blocks a small picture
        // moving over it changes.
        DrawImage(opaque, float(150 + t * 6), 212);
        DrawImage(disc, 110, 200);
        // Rectangles filled, blended, added and shaded, still and moving, at fractions and cut by a viewport.
        SetColor(40, 200, 90);
        DrawRect(250.5f, 650.2f, 90.7f, 40.4f);
        SetBlend(BlendMode::Solid);
        DrawRect(float(100 + t * 11), 600, 25, 25);
        SetBlend(BlendMode::Alpha);
        SetAlpha(0.45f);
        DrawRect(float(230 + t * 7) + 0.6f, 640.3f, -40.2f, 70);
        SetBlend(BlendMode::Light);
        DrawRect(520, float(380 + t * 6), 70.5f, 18);
        SetBlend(BlendMode::Shade);
        SetAlpha(1);
        SetColor(120, 255, 200);
        SetViewport(380, 600, 100, 60);
        DrawRect(float(350 + t * 8), 590, 60, 100);
        SetViewport(0, 0, 1024, 768);
        SetBlend(BlendMode::Mask);
        SetColor(255, 255, 255);
        // Lines, drawn by SDL in their turn: still and moving, blended, solid and cut by a viewport, under
        // and over the pictures round them.
        SetColor(250, 240, 90);
        SetAlpha(0.6f);
        DrawLine(60.5f, 60, 300, 140.7f);
        DrawLine(float(600 + t * 5), 650, 700, float(700 - t * 3));
        SetBlend(BlendMode::Solid);  // its alpha left out of the sum
        DrawLine(float(690 + t * 4), 300, float(760 + t * 4), 250);
        SetAlpha(1);
        SetBlend(BlendMode::Mask);
        SetViewport(120, 690, 40, 30);
        DrawLine(100, float(680 + t * 2), 200, 730);
        SetViewport(0, 0, 1024, 768);
        SetColor(255, 255, 255);
        DrawImage(box, float(640 + t * 4), 640);
        if (step.extra == Extra::Sdl) {  // a turned rectangle, drawn by SDL there and then, added
            SetRotation(30);
            SetBlend(BlendMode::Light);
            SetColor(90, 200, 250);
            DrawRect(500, 500, 30, 20);
            SetColor(255, 255, 255);
            SetBlend(BlendMode::Mask);
            SetRotation(0);
        }
        Flip(0);
    };
    const auto frames = [&](bool putOff, std::vector<bool>& onlyChanged) {
        ResetPlatformState();
        AutoMidHandle(false);
        detail::platformState().graphics.putOffCopies = putOff;
        detail::platformState().graphics.ownRects = putOff;  // made call by call, SDL fills the rectangles
        std::vector<Pixmap> shown;
        for (const Step& step : steps) {
            frameAt(step);
            onlyChanged.push_back(platform::testing::LastFlipMadeOnlyWhatChanged());
            shown.push_back(GrabPixmap(0, 0, 1024, 768));
        }
        return shown;
    };
    std::vector<bool> onlyChanged, neverOnly;
    const std::vector<Pixmap> made = frames(false, neverOnly), putOff = frames(true, onlyChanged);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(differingPixels(putOff[i], made[i]), 0) << "frame " << i;
        EXPECT_FALSE(neverOnly[i]) << "frame " << i;
        // Made everywhere: the first frame, the second (which puts the backdrop's still layers together) and
        // those with SDL's drawing (a line) or a grab.
        const bool everywhere = i <= 1 || steps[i].extra == Extra::Sdl || steps[i].extra == Extra::Grab;
        EXPECT_EQ(onlyChanged[i], !everywhere) << "frame " << i;
    }
}

// A window of the screen's size lends the screen its picture's pixels, so that the frames are drawn straight
// into it; when the window changes size (the picture is made anew then) the screen takes its pixels back with
// the frame drawn so far, and the window shows each frame as a whole present shows it, lent or not.
TEST_F(WindowPicture, TheScreenDrawnOnTheWindowsPictureKeepsItsFramesWhenTheWindowChangesSize) {
    ASSERT_TRUE(Graphics(1024, 768, 0, 60));
    const ImageRef box = solid(30, 30, kWhite);
    // Frame t; the first has a mark of its own, which the frames after it leave out.
    const auto frame = [&](int t) {
        drawMarkedFrame();
        if (t == 0) {
            SetColor(255, 73, 233);
            DrawRect(800, 100, 40, 40);
        }
        SetColor(0, 0, 255);
        DrawRect(float(100 + t * 7), 200, 40, 30);
        SetColor(255, 255, 255);
        DrawImage(box, 500, float(300 + t * 3));
        Flip(0);
    };
    frame(0);
    frame(1);
    ASSERT_TRUE(platform::testing::ScreenDrawnOnWindow());
    EXPECT_EQ(differsFromAWholePresent(), 0);
    // Made larger: the next frame, made only where it changed, starts from the last one's pixels.
    platform::testing::ResizeWindow(1280, 1024);
    PollSystem();
    frame(2);
    EXPECT_TRUE(platform::testing::LastFlipMadeOnlyWhatChanged());
    EXPECT_FALSE(platform::testing::ScreenDrawnOnWindow());
    const Pixmap larger = platform::testing::GrabWindow();
    ASSERT_EQ(larger.width, 1280);
    const PictureArea area = FitPicture(1280, 1024, 1024, 768);
    const auto at = [&](const Pixmap& window, int x, int y) {
        return window.at(area.x + x * area.width / 1024, area.y + y * area.height / 768);
    };
    EXPECT_EQ(at(larger, 820, 120), kWhite);  // the first frame's mark is gone
    EXPECT_EQ(at(larger, 114 + 20, 215), kBlue);
    EXPECT_EQ(differsFromAWholePresent(), 0);
    // Back to the screen's size, the picture lends its pixels again.
    platform::testing::ResizeWindow(1024, 768);
    PollSystem();
    frame(3);
    frame(4);
    EXPECT_TRUE(platform::testing::ScreenDrawnOnWindow());
    const Pixmap shown = platform::testing::GrabWindow();
    EXPECT_EQ(shown.at(820, 120), kWhite);
    EXPECT_EQ(shown.at(100 + 4 * 7 + 20, 215), kBlue);
    EXPECT_EQ(shown.at(2, 2), kRed);
    EXPECT_EQ(differsFromAWholePresent(), 0);
}

// On a window of another size (full screen on a desktop of another size), frame after frame with a few
// pictures moving over still ones across the blocks' edges, the window shows the screen as the linear filter
// scales it, to the pixel, with black bars: no part left stale, no seam where the parts made anew meet the rest.
TEST_F(WindowPicture, AWindowOfAnotherSizeShowsEachFrameLinearlyScaled) {
    const ImageRef still = pictureOf(1024, 768, [](int x, int y) {
        return argb(255, uint8_t(x * 37 + y * 11), uint8_t(x * 5 ^ y * 3), uint8_t((x + y) * 7));
    });
    const ImageRef mover = pictureOf(70, 23, [](int x, int y) {
        return argb(uint8_t(x % 3 == 0 ? 255 : 90 + y * 7), uint8_t(x * 9), 250, uint8_t(y * 11));
    });
    for (auto [width, height] : {std::pair{1920, 1080}, {1280, 1024}, {800, 600}, {1100, 700}}) {
        ASSERT_TRUE(Graphics(width, height, 0, 60));
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        const PictureArea area = FitPicture(width, height, 1024, 768);
        for (int t = 0; t < 6; ++t) {
            Cls();
            DrawImage(still, 0, 0);
            DrawImage(mover, float(60 + t * 37), float(14 + t * 9));
            DrawImage(mover, float(1000 - t * 3), float(745 + t));  // over the screen's bottom right edge
            if (t % 2 == 0) DrawImage(mover, 400, 300);             // comes and goes
            Flip(0);
            const Pixmap screen = GrabPixmap(0, 0, 1024, 768);
            const std::vector<uint32_t> expected =
                testsupport::linearlyScaled(screen.pixels, 1024, 768, area.width, area.height);
            const Pixmap window = platform::testing::GrabWindow();
            ASSERT_EQ(window.width, width);
            ASSERT_EQ(window.height, height);
            EXPECT_EQ(testsupport::pixelsOffTheScaledPicture(window, expected, area, kBlack), 0)
                << shape << ", frame " << t;
            if (t > 0) {
                EXPECT_TRUE(platform::testing::LastFlipMadeOnlyWhatChanged()) << shape << ", frame " << t;
            }
        }
    }
}

// The presenter learns what changed from the drawing calls: a frame drawn as the one before sends nothing,
// a change sends the blocks round it (and little else, one rectangle for blocks over the same columns in
// bands one under the other), and the window always ends up as a whole
// present leaves it, on a window of the picture's size and on a larger one it is scaled onto.
TEST_F(WindowPicture, WhatTheDrawingCallsChangeReachesTheWindowAndNothingElseIsSent) {
    const Forest forest;
    for (auto [width, height] : {std::pair{1024, 768}, {1280, 1024}}) {
        ASSERT_TRUE(Graphics(width, height, 0, 60));
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        const PictureArea area = FitPicture(width, height, 1024, 768);
        // Every part sent lies within the window picture's rectangle round these parts of the screen.
        const auto sentWithin = [&](std::vector<PictureArea> changed) {
            for (const PictureArea& part : platform::testing::LastSentParts()) {
                bool inside = false;
                for (const PictureArea& c : changed) {
                    const int left = area.x + c.x * area.width / 1024 - 64,
                              top = area.y + c.y * area.height / 768 - 64;
                    const int right = area.x + (c.x + c.width) * area.width / 1024 + 64,
                              bottom = area.y + (c.y + c.height) * area.height / 768 + 64;
                    inside = inside || (part.x >= left && part.y >= top && part.x + part.width <= right &&
                                        part.y + part.height <= bottom);
                }
                if (!inside) return false;
            }
            return true;
        };
        forest.draw(0, 0, true);
        Flip(0);
        forest.draw(0, 0, true);
        Flip(0);
        EXPECT_TRUE(platform::testing::LastSentParts().empty()) << shape << ": the same frame again";
        Flip(0);
        EXPECT_TRUE(platform::testing::LastSentParts().empty()) << shape << ": nothing drawn";

        // The level in front moves by a pixel.
        forest.draw(0, 0, true);
        SetColor(0, 0, 255);
        DrawRect(40, 40, 20, 20);
        SetColor(255, 255, 255);
        Flip(0);
        EXPECT_FALSE(platform::testing::LastSentParts().empty()) << shape;
        // It reaches the same blocks in two bands of them: one rectangle is sent for both.
        EXPECT_EQ(platform::testing::LastSentParts().size(), 1u) << shape;
        EXPECT_TRUE(sentWithin({{40, 40, 20, 20}})) << shape;
        EXPECT_EQ(differsFromAWholePresent(), 0) << shape;
        forest.draw(0, 0, true);
        SetColor(0, 0, 255);
        DrawRect(41, 40, 20, 20);
        SetColor(255, 255, 255);
        Flip(0);
        EXPECT_TRUE(sentWithin({{40, 40, 21, 20}})) << shape;
        EXPECT_EQ(differsFromAWholePresent(), 0) << shape;

        // The same picture in the same place drawn with another tint, another handle, another frame of
        // time for the leaves between the layers: each reaches the window.
        const ImageRef box = solid(30, 30, kWhite);
        for (int step = 0; step < 4; ++step) {
            forest.draw(step == 3 ? 1 : 0, 0, true);
            if (step == 1) SetColor(0, 255, 0);
            if (step == 2) SetImageHandle(box, 3, 0);
            DrawImage(box, 600, 200);
            SetColor(255, 255, 255);
            SetImageHandle(box, 0, 0);
            Flip(0);
            EXPECT_EQ(differsFromAWholePresent(), 0) << shape << " step " << step;
        }
        // A new colour of the clear shows through nowhere here (the sky is opaque) but is sent all the same.
        SetClsColor(0, 0, 80);
        forest.draw(1, 0, true);
        DrawImage(box, 600, 200);
        Flip(0);
        EXPECT_EQ(differsFromAWholePresent(), 0) << shape;
        SetClsColor(0, 0, 0);
    }
}
