// Clock, random numbers, date texts and message boxes.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <set>
#include <string>

#include "platform/system.h"
#include "platform/testing.h"

using namespace platform;
namespace pt = platform::testing;

namespace {

// The tests pin down the clock, the random numbers, the date texts and the message boxes, with the
// platform state reset before and after each one. Time is moved by hand where exact values matter,
// and random results are judged over many draws or by seeding twice. The locale belongs to the
// whole process and not to that state, so the date test puts it back itself.
class SystemTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPlatformState(); }
    void TearDown() override { ResetPlatformState(); }
};

TEST_F(SystemTest, ManualClockMovesOnlyWhenAdvanced) {
    pt::SetManualClock(5000);
    EXPECT_EQ(MilliSecs(), 5000);
    EXPECT_EQ(MilliSecs(), 5000);
    pt::AdvanceClock(250);
    EXPECT_EQ(MilliSecs(), 5250);
    pt::UseRealClock();
    int64_t first = MilliSecs();
    EXPECT_GT(first, 1'000'000'000) << "far from 0 even right after boot";
    // Equal is allowed, as both reads may fall in the same millisecond.
    EXPECT_GE(MilliSecs(), first);
}

TEST_F(SystemTest, RandIncludesBothEndsAndSwapsReversedOnes) {
    struct Case {
        int lo, hi, expectLo, expectHi;
    };
    for (Case c : {Case{1, 3, 1, 3}, Case{3, 1, 1, 3}, Case{-2, 2, -2, 2}, Case{7, 7, 7, 7}}) {
        std::set<int> seen;
        // With the five values of -2..2, an even draw misses a given one 400 times running with a
        // chance of 0.8 to the power 400, which is practically nothing.
        for (int i = 0; i < 400; ++i) seen.insert(Rand(c.lo, c.hi));
        EXPECT_EQ(*seen.begin(), c.expectLo) << c.lo << ".." << c.hi;
        EXPECT_EQ(*seen.rbegin(), c.expectHi) << c.lo << ".." << c.hi;
        // The two ends alone would not show a gap between them; -2..2 must give 2 - -2 + 1 = 5
        // different values.
        EXPECT_EQ(int(seen.size()), c.expectHi - c.expectLo + 1);
    }
    // This range holds 2^32 values, a count no 32-bit int can hold. Any result is right, so only
    // the call itself matters.
    int wide = Rand(INT_MIN, INT_MAX);  // the whole range without overflow
    (void)wide;
}

TEST_F(SystemTest, RndStaysInsideTheHalfOpenRange) {
    for (int i = 0; i < 1000; ++i) {
        double v = Rnd(2.0, 5.0);
        ASSERT_GE(v, 2.0);
        ASSERT_LT(v, 5.0);
    }
    double unit = Rnd();
    EXPECT_GE(unit, 0.0);
    EXPECT_LT(unit, 1.0);
    // Equal ends leave the half-open range empty, and the low end itself is returned.
    EXPECT_EQ(Rnd(4.0, 4.0), 4.0);
}

TEST_F(SystemTest, SeedingRepeatsTheSequence) {
    SeedRnd(1234);
    // Braces evaluate their items from left to right, so both lists draw in the same order;
    // function arguments would not promise that.
    std::vector<double> first = {double(Rand(0, 1000)), Rnd(0, 1), double(Rand(-5, 5))};
    SeedRnd(1234);
    std::vector<double> second = {double(Rand(0, 1000)), Rnd(0, 1), double(Rand(-5, 5))};
    EXPECT_EQ(first, second);
}

TEST_F(SystemTest, DateAndTimeAreEnglishWhateverTheLocale) {
    const char* previous = std::setlocale(LC_TIME, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    std::string saved = previous ? previous : "C";
    setenv("LC_TIME", "fr_FR.UTF-8", 1);
    std::setlocale(LC_TIME, "");  // may or may not take: the texts must not care

    std::string date = CurrentDate();
    std::string time = CurrentTime();
    EXPECT_TRUE(
        std::regex_match(date, std::regex(R"(\d\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4})")))
        << date;
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(([01]\d|2[0-3]):[0-5]\d:[0-5]\d)"))) << time;

    // strftime takes month names from the locale, so the expected text is made in the C locale to
    // be English.
    std::setlocale(LC_TIME, "C");
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char expected[32];
    std::strftime(expected, sizeof expected, "%d %b %Y", &parts);
    EXPECT_EQ(CurrentDate(), expected);

    unsetenv("LC_TIME");
    std::setlocale(LC_TIME, saved.c_str());
}

TEST_F(SystemTest, HeadlessNotifyIsRecordedAndNeverBlocks) {
    PlatformOptions options;
    options.headless = true;
    ASSERT_TRUE(Init(options));
    EXPECT_TRUE(IsHeadless());
    Notify("first");
    Notify("second", true);
    // Both are kept in the order they came, whatever the second argument. Taking them empties the
    // record, so the next call finds none.
    EXPECT_EQ(pt::TakeNotifications(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(pt::TakeNotifications().empty());
}

}  // namespace
