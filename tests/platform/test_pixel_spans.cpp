// The software renderer's own row copies against the sums written out pixel by pixel, channel by channel:
// eight pixels at a time (where the processor has AVX2), four at a time, the rest one by one, over rows of
// every length up to a few groups of each, with clear, opaque and see-through pixels mixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/pixel_spans.h"
#include "support/pixel_sums.h"

using namespace platform;
using namespace platform::detail;

namespace {

using testsupport::added;
using testsupport::blended;
using testsupport::byChannels;

// A source pixel tinted: each byte, alpha too, times the tint's over 255, rounded down.
uint32_t tinted(uint32_t s, Modulation by) {
    return argb(uint8_t(alphaOf(s) * by.alpha / 255), uint8_t(redOf(s) * by.red / 255),
                uint8_t(greenOf(s) * by.green / 255), uint8_t(blueOf(s) * by.blue / 255));
}

struct SpanCase {
    std::string name;
    std::function<void(uint32_t*, const uint32_t*, int)> span;
    std::function<uint32_t(uint32_t, uint32_t)> pixel;
};

std::vector<SpanCase> spanCases(const SpanKernels& k) {
    const Modulation tint{200, 30, 90, 77}, full{255, 128, 0, 255};
    return {
        {"blend", [k](uint32_t* to, const uint32_t* from, int n) { k.blend(to, from, n); }, blended},
        {"evenly", [k](uint32_t* to, const uint32_t* from, int n) { k.evenly(to, from, n, 100); },
         [](uint32_t s, uint32_t d) {
             return byChannels(s, d, 100, [](uint32_t c, uint32_t u, uint32_t a) {
                 return uint32_t(int(u) + (((int(c) - int(u)) * int(a)) >> 8));
             });
         }},
        {"modulated",
         [k, tint](uint32_t* to, const uint32_t* from, int n) { k.modulated(to, from, n, tint, false); },
         [tint](uint32_t s, uint32_t d) {
             const uint32_t a = alphaOf(s) * tint.alpha / 255;
             const uint32_t tints[3] = {tint.blue, tint.green, tint.red};
             uint32_t out = 0xFF000000u;
             for (int i = 0; i < 3; ++i) {
                 const uint32_t c = ((s >> (8 * i)) & 0xFF) * tints[i] / 255, u = (d >> (8 * i)) & 0xFF;
                 out |= (c * a / 255 + u * (255 - a) / 255) << (8 * i);
             }
             return out;
         }},
        {"tint",
         [k, tint](uint32_t* to, const uint32_t* from, int n) {
             std::copy_n(from, n, to);
             k.tint(to, n, tint);
         },
         [tint](uint32_t s, uint32_t) { return tinted(s, tint); }},
        {"blend tinted", [k, tint](uint32_t* to, const uint32_t* from, int n) { k.blendTinted(to, from, n, tint); },
         [tint](uint32_t s, uint32_t d) { return blended(tinted(s, tint), d); }},
        {"blend tinted, opaque tint",
         [k, full](uint32_t* to, const uint32_t* from, int n) { k.blendTinted(to, from, n, full); },
         [full](uint32_t s, uint32_t d) { return blended(tinted(s, full), d); }},
        {"add tinted", [k, tint](uint32_t* to, const uint32_t* from, int n) { k.addTinted(to, from, n, tint); },
         [tint](uint32_t s, uint32_t d) { return added(tinted(s, tint), d); }},
        {"add", [k](uint32_t* to, const uint32_t* from, int n) { k.add(to, from, n); }, added},
    };
}

TEST(PixelSpans, DivisionBy255RoundsDownOverEveryProductOfTwoBytes) {
    for (uint32_t value = 0; value <= 255 * 255; ++value) ASSERT_EQ(div255(value), value / 255) << value;
}

// Each kind of vector the processor has, and the copies the renderer calls, which use the widest.
std::vector<std::pair<std::string, SpanKernels>> kernelKinds() {
    std::vector<std::pair<std::string, SpanKernels>> kinds{{"narrow", narrowSpanKernels()}};
    if (const SpanKernels* wide = wideSpanKernels()) kinds.emplace_back("wide", *wide);
    kinds.emplace_back("chosen", SpanKernels{blendSpan, blendSpanEvenly, blendSpanModulated, tintSpan, addSpan, blendSpanTinted, addSpanTinted});
    return kinds;
}

TEST(PixelSpans, EveryRowLengthGivesThePixelByPixelSums) {
    std::mt19937 random(7);
    for (const auto& [kind, kernels] : kernelKinds())
        for (const SpanCase& c : spanCases(kernels))
            for (int length = 0; length <= 29; ++length)
                for (int round = 0; round < 40; ++round) {
                    std::vector<uint32_t> from(static_cast<size_t>(length)), to(static_cast<size_t>(length));
                    for (int i = 0; i < length; ++i) {
                        uint32_t p = random();
                        if (random() % 4 == 0) p |= 0xFF000000u;  // whole groups of opaque and of clear ones too
                        if (random() % 4 == 0) p &= 0x00FFFFFFu;
                        if (round % 3 == 1) p |= 0xFF000000u;
                        if (round % 3 == 2) p &= 0x00FFFFFFu;
                        from[size_t(i)] = p;
                        to[size_t(i)] = random() | 0xFF000000u;
                    }
                    std::vector<uint32_t> expected = to;
                    for (int i = 0; i < length; ++i) expected[size_t(i)] = c.pixel(from[size_t(i)], to[size_t(i)]);
                    c.span(to.data(), from.data(), length);
                    ASSERT_EQ(to, expected) << kind << " " << c.name << ", " << length << " pixels";
                }
}

// The blend's sums over every source alpha, source channel and channel under it, a row of every value under
// it at a time: a shortcut in the vector sums that is off for a few values shows here.
TEST(PixelSpans, BlendingGivesThePixelByPixelSumsForEveryAlphaChannelAndValueUnderIt) {
    const auto kinds = kernelKinds();
    std::vector<uint32_t> from(256), under(256), to(256), expected(256);
    for (uint32_t d = 0; d <= 255; ++d) under[d] = 0xFF000000u | d << 16 | d << 8 | (255 - d);
    for (uint32_t a = 0; a <= 255; ++a)
        for (uint32_t c = 0; c <= 255; ++c) {
            for (uint32_t d = 0; d <= 255; ++d) {
                from[d] = a << 24 | c << 16 | (255 - c) << 8 | (c ^ 0x5A);
                expected[d] = blended(from[d], under[d]);
            }
            for (const auto& [kind, kernels] : kinds) {
                to = under;
                kernels.blend(to.data(), from.data(), 256);
                ASSERT_EQ(to, expected) << kind << ": alpha " << a << ", channel " << c;
            }
        }
}

// Tinting over every byte times every tint: the vector sums' division by 255 for each product of two bytes.
TEST(PixelSpans, TintingGivesThePixelByPixelSumsForEveryByteAndTint) {
    std::vector<uint32_t> from(256), to(256), expected(256);
    for (uint32_t v = 0; v <= 255; ++v) from[v] = v << 24 | v << 16 | (255 - v) << 8 | v;
    for (const auto& [kind, kernels] : kernelKinds())
        for (int t = 0; t <= 255; ++t) {
            const Modulation by{uint8_t(t), uint8_t(255 - t), uint8_t(t), uint8_t(t)};
            for (size_t i = 0; i < from.size(); ++i) expected[i] = tinted(from[i], by);
            to = from;
            kernels.tint(to.data(), 256, by);
            ASSERT_EQ(to, expected) << kind << ": tint " << t;
        }
}

// A processor with AVX2 gets the copies eight pixels at a time: a build that left them out would still pass
// every sum above, only slower.
TEST(PixelSpans, AProcessorWithAvx2GetsTheWideCopies) {
#if defined(__x86_64__)
    if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "this processor has no AVX2";
    EXPECT_NE(wideSpanKernels(), nullptr);
#else
    GTEST_SKIP() << "not an x86-64 processor";
#endif
}

}  // namespace
