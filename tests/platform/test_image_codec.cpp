// Hostile pictures: tiny files that declare huge sizes, run-length bombs and pictures cut short.
// Each is refused with a log line giving the cause, and none makes the decoder allocate for what
// its data cannot hold.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "support/test_support.h"

using namespace platform;
using testsupport::TempDir;

namespace {

using Bytes = std::vector<uint8_t>;

void putLe(Bytes& b, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = uint8_t(value >> (8 * i));
}

void putBe(Bytes& b, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(value >> (8 * (3 - i)));
}

// A BMP file and info header (no pixel data unless `tail` brings some).
Bytes bmpHeader(int32_t width, int32_t height, int bits, uint32_t compression, const Bytes& tail = {}) {
    Bytes b(54 + tail.size(), 0);
    std::copy(tail.begin(), tail.end(), b.begin() + 54);
    b[0] = 'B', b[1] = 'M';
    putLe(b, 2, uint32_t(54 + tail.size()), 4);
    putLe(b, 10, 54, 4);
    putLe(b, 14, 40, 4);
    putLe(b, 18, uint32_t(width), 4);
    putLe(b, 22, uint32_t(height), 4);
    putLe(b, 26, 1, 2);
    putLe(b, 28, uint32_t(bits), 2);
    putLe(b, 30, compression, 4);
    return b;
}

// The PNG of a small picture with its header rewritten to declare another size.
Bytes pngDeclaring(const Bytes& png, uint32_t width, uint32_t height, uint8_t interlace) {
    Bytes b = png;
    putBe(b, 16, width);
    putBe(b, 20, height);
    b[28] = interlace;
    putBe(b, 29, uint32_t(crc32(0, b.data() + 12, 17)));
    return b;
}

// The PNG with a chunk after its header that declares `length` bytes and holds a few.
Bytes pngWithChunk(const Bytes& png, const char* kind, uint32_t length) {
    Bytes chunk(12 + 8, 0);
    putBe(chunk, 0, length);
    std::copy(kind, kind + 4, chunk.begin() + 4);
    Bytes b(png.begin(), png.begin() + 33);  // signature and header
    b.insert(b.end(), chunk.begin(), chunk.end());
    b.insert(b.end(), png.begin() + 33, png.end());
    return b;
}

// The JPEG of a small picture with its frame header rewritten to declare another size.
Bytes jpegDeclaring(const Bytes& jpeg, uint16_t width, uint16_t height) {
    Bytes b = jpeg;
    for (size_t i = 2; i + 9 < b.size();) {
        uint8_t marker = b[i + 1];
        size_t length = size_t(b[i + 2]) << 8 | b[i + 3];
        if (marker == 0xC0 || marker == 0xC2) {
            b[i + 5] = uint8_t(height >> 8), b[i + 6] = uint8_t(height);
            b[i + 7] = uint8_t(width >> 8), b[i + 8] = uint8_t(width);
            break;
        }
        i += 2 + length;
    }
    return b;
}

Bytes firstPart(const Bytes& b, size_t keep) {
    return Bytes(b.begin(), b.begin() + long(std::min(keep, b.size())));
}

class HostilePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformOptions options;
        options.headless = true;
        ASSERT_TRUE(Init(options));
        SetLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override { SetLogSink(nullptr); }

    Bytes saved(const Pixmap& picture, bool jpeg) {
        std::string path = dir_.file(jpeg ? "p.jpg" : "p.png");
        EXPECT_TRUE(jpeg ? SavePixmapJPeg(picture, path, 90) : SavePixmapPNG(picture, path));
        std::string text = testsupport::readFile(path);
        return Bytes(text.begin(), text.end());
    }

    // A noisy picture, so its compressed data is not trivially small.
    static Pixmap noise(int w, int h) {
        Pixmap p(w, h);
        uint32_t seed = 12345;
        for (uint32_t& px : p.pixels) {
            seed = seed * 1103515245u + 12345u;
            px = argb(255, uint8_t(seed >> 16), uint8_t(seed >> 8), uint8_t(seed >> 24));
        }
        return p;
    }

    TempDir dir_;
    std::vector<std::string> log_;
};

TEST_F(HostilePictureTest, RefusedWithTheCauseLoggedAndMemoryBounded) {
    const Bytes png = saved(noise(64, 64), false);
    const Bytes tinyPng = saved(noise(2, 2), false);
    const Bytes jpeg = saved(noise(256, 256), true);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* cause;
    };
    const Case cases[] = {
        {"raw BMP declaring 4096 by 4096", bmpHeader(4096, 4096, 24, 0), "ends early"},
        {"BMP declaring 16384 by 16384", bmpHeader(16384, 16384, 32, 0), "too large"},
        {"BMP declaring a side beyond the limit", bmpHeader(60000, 2, 24, 0), "too large"},
        {"BMP of the smallest height", bmpHeader(4, INT32_MIN, 24, 0), "too large"},
        {"run-length BMP of 4096 by 4096 in a few bytes", bmpHeader(4096, 4096, 8, 1, {0, 1}), "more pixels"},
        {"run-length BMP of 4-bit codes", bmpHeader(4096, -4096, 4, 2, {0, 1}), "more pixels"},
        {"BMP with JPEG inside", bmpHeader(16, 16, 0, 4, Bytes(64, 0)), "unsupported"},
        {"PNG declaring 16384 by 1024", pngDeclaring(png, 16384, 1024, 0), "image data"},
        {"interlaced PNG declaring 4096 by 4096", pngDeclaring(tinyPng, 4096, 4096, 1), "more pixels"},
        {"PNG declaring a side beyond the limit", pngDeclaring(png, 100000, 1, 0), ""},
        {"PNG cut short", firstPart(png, png.size() / 2), ""},
        {"PNG with a scale chunk declaring a gigabyte", pngWithChunk(png, "sCAL", 1u << 30), ""},
        {"PNG with a text chunk declaring 16 MB", pngWithChunk(png, "zTXt", 16u << 20), ""},
        {"JPEG declaring 16000 by 1000", jpegDeclaring(jpeg, 16000, 1000), "ends early"},
        {"JPEG declaring 65535 by 65535", jpegDeclaring(jpeg, 65535, 65535), ""},
        {"JPEG cut short", firstPart(jpeg, jpeg.size() / 2), "ends early"},
        {"JPEG cut inside its header", firstPart(jpeg, 40), ""},
    };
    const size_t before = testsupport::peakMemoryBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir_.file("hostile.bin");
        testsupport::writeFile(path, std::string(c.bytes.begin(), c.bytes.end()));
        log_.clear();
        Pixmap out;
        EXPECT_FALSE(LoadPixmap(path, out));
        EXPECT_EQ(LoadImage(path), nullptr);
        ASSERT_FALSE(log_.empty());
        EXPECT_EQ(log_[0].rfind("Could not decode " + path + ": ", 0), 0u) << log_[0];
        EXPECT_NE(log_[0].find(c.cause), std::string::npos) << log_[0];
    }
    // Any of them decoded as declared would take 64 MB or more.
    EXPECT_LT(testsupport::peakMemoryBytes() - before, size_t(24) << 20);
}

TEST_F(HostilePictureTest, WholePicturesStillDecode) {
    const Pixmap picture = noise(300, 200);
    Pixmap back;
    ASSERT_TRUE(DecodePixmap(saved(picture, false), back));
    EXPECT_EQ(back.pixels, picture.pixels);
    ASSERT_TRUE(DecodePixmap(saved(picture, true), back));
    EXPECT_EQ(back.width, 300);
    EXPECT_EQ(back.height, 200);
    EXPECT_EQ(back.pixels.size(), back.pixels.capacity());  // no slack left from growing row by row

    // A flat picture compresses far beyond any bomb guard's ratio and is still fine.
    ASSERT_TRUE(DecodePixmap(saved(Pixmap(1024, 768, argb(255, 0, 0, 0)), false), back));
    EXPECT_EQ(back.width, 1024);
    EXPECT_TRUE(log_.empty());
}

}  // namespace
