// The scaling of the screen onto a window of another size (full screen on a desktop of another size): both
// passes with every kind of the processor's vector instructions against the linear filter written out pixel
// by pixel, over sizes larger and smaller, parts of every width and place, and the part a changed rectangle
// reaches made over the frame before against the whole new frame scaled.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/picture_scale.h"
#include "support/scaled_picture.h"

using namespace platform;
using namespace platform::detail;

namespace {

// Every byte random, the alpha byte too (the window's picture carries it along).
std::vector<uint32_t> noise(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (uint32_t& p : pixels) p = uint32_t(random());
    return pixels;
}

struct Sizes {
    int sourceWidth, sourceHeight, width, height;
    std::string name() const {
        return std::to_string(sourceWidth) + "x" + std::to_string(sourceHeight) + " to " + std::to_string(width) +
               "x" + std::to_string(height);
    }
};

const std::vector<Sizes>& sizes() {
    static const std::vector<Sizes> all = {
        {1024, 768, 1440, 1080},  // full screen on a desktop of 1920 x 1080
        {1024, 768, 1280, 960},   // and of 1280 x 1024
        {1024, 768, 1024, 768},   // the same size: every pixel its own
        {1024, 768, 800, 600},    // a smaller window
        {1024, 768, 1025, 769},   // a pixel larger
        {100, 60, 333, 97},      {37, 23, 41, 200}, {64, 16, 63, 15}, {9, 5, 7, 3},
        {1, 1, 13, 5},           {2, 3, 1, 1},      {5, 4, 19, 4},    {300, 7, 1201, 29},
    };
    return all;
}

// The kinds of vector instructions this processor has.
std::vector<std::pair<std::string, const ScaleKernels*>> kernelKinds() {
    std::vector<std::pair<std::string, const ScaleKernels*>> kinds = {{"four at a time", &narrowScaleKernels()}};
    if (wideScaleKernels()) kinds.emplace_back("eight at a time", wideScaleKernels());
    return kinds;
}

constexpr uint32_t kUntouched = 0x5A5A5A5Au;

// How many pixels of `part` differ from `expected` and, with `outside`, how many within `margin` pixels round
// it are not kUntouched; `pitch` pixels to a row of `picture`, `width` to one of `expected`.
int differing(const std::vector<uint32_t>& picture, int pitch, const std::vector<uint32_t>& expected, int width,
              int height, const PictureArea& part, bool outside, int margin = 0) {
    int wrong = 0;
    for (int y = std::max(part.y - margin, 0); y < std::min(part.y + part.height + margin, height); ++y)
        for (int x = std::max(part.x - margin, 0); x < std::min(part.x + part.width + margin, width); ++x) {
            const bool in = x >= part.x && x < part.x + part.width && y >= part.y && y < part.y + part.height;
            const uint32_t p = picture[size_t(y) * size_t(pitch) + size_t(x)];
            if (in ? p != expected[size_t(y) * size_t(width) + size_t(x)] : outside && p != kUntouched) ++wrong;
        }
    return wrong;
}

// The pixels within `margin` round `part` set to kUntouched.
void untouch(std::vector<uint32_t>& picture, int pitch, int width, int height, const PictureArea& part,
             int margin) {
    for (int y = std::max(part.y - margin, 0); y < std::min(part.y + part.height + margin, height); ++y)
        for (int x = std::max(part.x - margin, 0); x < std::min(part.x + part.width + margin, width); ++x)
            picture[size_t(y) * size_t(pitch) + size_t(x)] = kUntouched;
}

}  // namespace

// The whole picture and parts of every width from one pixel to a few groups, at the left and right edges, the
// top and the bottom and in between, each pixel the filter's, and nothing written outside the part.
TEST(PictureScale, EveryKindOfProcessorScalesEveryPartAsTheFilterWrittenOut) {
    for (const Sizes& s : sizes()) {
        const std::vector<uint32_t> source =
            noise(s.sourceWidth, s.sourceHeight, unsigned(s.width * 7 + s.height));
        const std::vector<uint32_t> expected =
            testsupport::linearlyScaled(source, s.sourceWidth, s.sourceHeight, s.width, s.height);
        std::vector<PictureArea> parts;
        for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 23, 24, 25, 31, 33, 90, 97}) {
            const int width = std::min(w, s.width);
            parts.push_back({0, 0, width, 1});
            parts.push_back({s.width - width, s.height - 1, width, 1});
            parts.push_back({(s.width - width) / 3, s.height / 2, width, std::min(3, s.height - s.height / 2)});
        }
        std::mt19937 random(unsigned(s.width));
        for (int i = 0; i < 40; ++i) {
            const int x = int(random() % unsigned(s.width)), y = int(random() % unsigned(s.height));
            parts.push_back(
                {x, y, 1 + int(random() % unsigned(s.width - x)), 1 + int(random() % unsigned(s.height - y))});
        }
        for (const auto& [kind, kernels] : kernelKinds()) {
            const std::string what = kind + ", " + s.name();
            PictureScaler scaler;
            scaler.resize(s.sourceWidth, s.sourceHeight, s.width, s.height);
            ASSERT_EQ(scaler.width(), s.width);
            ASSERT_EQ(scaler.height(), s.height);
            const int pitch = s.width + 5;
            std::vector<uint32_t> picture(size_t(pitch) * size_t(s.height), kUntouched);
            const PictureArea whole{0, 0, s.width, s.height};
            scaler.scale(source.data(), s.sourceWidth, whole, picture.data(), pitch, *kernels);
            EXPECT_EQ(differing(picture, pitch, expected, s.width, s.height, whole, false), 0) << what;
            for (int y = 0; y < s.height; ++y)
                for (int x = s.width; x < pitch; ++x)
                    EXPECT_EQ(picture[size_t(y) * size_t(pitch) + size_t(x)], kUntouched) << what << ", row " << y;
            for (const PictureArea& part : parts) {
                untouch(picture, pitch, s.width, s.height, part, 3);
                scaler.scale(source.data(), s.sourceWidth, part, picture.data(), pitch, *kernels);
                ASSERT_EQ(differing(picture, pitch, expected, s.width, s.height, part, true, 3), 0)
                    << what << ", part at " << part.x << "," << part.y << " of " << part.width << "x"
                    << part.height;
            }
        }
    }
}

// The presenter made its rows one at a time before, with the same sums: the new passes make the same window.
TEST(PictureScale, TheTwoPassesMakeThePixelsOfTheRowsMadeOneByOne) {
    for (const Sizes& s : sizes()) {
        const std::vector<uint32_t> source = noise(s.sourceWidth, s.sourceHeight, 99);
        const auto across = scaleTaps(s.sourceWidth, s.width);
        const auto down = scaleTaps(s.sourceHeight, s.height);
        std::vector<uint32_t> rows(size_t(s.width) * size_t(s.height)), passes(rows.size());
        for (int y = 0; y < s.height; ++y)
            scaleRowOneByOne(source.data(), s.sourceWidth, across, down[size_t(y)], 0, s.width,
                             rows.data() + size_t(y) * size_t(s.width));
        PictureScaler scaler;
        scaler.resize(s.sourceWidth, s.sourceHeight, s.width, s.height);
        scaler.scale(source.data(), s.sourceWidth, PictureArea{0, 0, s.width, s.height}, passes.data(), s.width);
        EXPECT_EQ(differing(passes, s.width, rows, s.width, s.height, PictureArea{0, 0, s.width, s.height}, false),
                  0)
            << s.name();
    }
}

// A frame that changed in one rectangle, shown by making anew only the part of the last frame's picture that
// rectangle reaches, is the whole new frame scaled (the test above holds that to the filter): no pixel left
// stale, no seam where the part meets the rest. The part is no larger than the pixels that sample the rectangle (a
// pixel to spare on each side).
TEST(PictureScale, ThePartAChangedRectangleReachesMadeOverTheLastFrameIsTheNewFrameScaled) {
    const std::vector<PictureArea> changes = {
        {0, 0, 64, 16},    {192, 80, 64, 16}, {960, 752, 64, 16},  {512, 384, 1, 1},
        {0, 767, 1, 1},    {1023, 0, 1, 1},   {100, 0, 1, 768},    {0, 300, 1024, 1},
        {64, 16, 192, 32}, {-20, -5, 70, 30}, {1000, 740, 60, 60}, {317, 211, 43, 29},
    };
    for (const Sizes& s : {Sizes{1024, 768, 1440, 1080}, Sizes{1024, 768, 1280, 960}, Sizes{1024, 768, 800, 600},
                           Sizes{1024, 768, 2048, 1536}})
        for (const auto& [kind, kernels] : kernelKinds()) {
            PictureScaler scaler;
            scaler.resize(s.sourceWidth, s.sourceHeight, s.width, s.height);
            const std::vector<uint32_t> before = noise(s.sourceWidth, s.sourceHeight, 1);
            const std::vector<uint32_t> other = noise(s.sourceWidth, s.sourceHeight, 2);
            const PictureArea whole{0, 0, s.width, s.height};
            std::vector<uint32_t> scaledBefore(size_t(s.width) * size_t(s.height));
            scaler.scale(before.data(), s.sourceWidth, whole, scaledBefore.data(), s.width, *kernels);
            for (const PictureArea& change : changes) {
                const std::string what = kind + ", " + s.name() + ", change at " + std::to_string(change.x) + "," +
                                         std::to_string(change.y) + " of " + std::to_string(change.width) + "x" +
                                         std::to_string(change.height);
                std::vector<uint32_t> after = before;
                for (int y = std::max(change.y, 0); y < std::min(change.y + change.height, s.sourceHeight); ++y)
                    for (int x = std::max(change.x, 0); x < std::min(change.x + change.width, s.sourceWidth); ++x)
                        after[size_t(y) * size_t(s.sourceWidth) + size_t(x)] =
                            other[size_t(y) * size_t(s.sourceWidth) + size_t(x)];
                std::vector<uint32_t> picture = scaledBefore;
                const PictureArea part = scaler.reach(change);
                scaler.scale(after.data(), s.sourceWidth, part, picture.data(), s.width, *kernels);
                std::vector<uint32_t> expected(picture.size());
                scaler.scale(after.data(), s.sourceWidth, whole, expected.data(), s.width, *kernels);
                if (picture != expected)
                    ADD_FAILURE() << differing(picture, s.width, expected, s.width, s.height, whole, false)
                                  << " pixels differ, " << what;
                const int changedWidth = std::min(change.x + change.width, s.sourceWidth) - std::max(change.x, 0);
                const int changedHeight =
                    std::min(change.y + change.height, s.sourceHeight) - std::max(change.y, 0);
                EXPECT_LE(part.width, (changedWidth + 1) * s.width / s.sourceWidth + 2) << what;
                EXPECT_LE(part.height, (changedHeight + 1) * s.height / s.sourceHeight + 2) << what;
            }
            // A rectangle wholly off the screen reaches nothing.
            EXPECT_EQ(scaler.reach(PictureArea{-10, 5, 10, 5}), PictureArea{});
            EXPECT_EQ(scaler.reach(PictureArea{10, 768, 10, 5}), PictureArea{});
        }
}
