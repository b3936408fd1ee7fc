// Mouse, keys, typed characters and window requests, driven through the scripted event queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"

using namespace platform;
namespace pt = platform::testing;

namespace {

// Fixture for the scripted input tests. The pt:: calls only queue events; PollSystem, or a drawing
// call such as Cls or Flip, turns them into the state that the query functions read, so each test
// scripts first, polls, then checks.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformOptions options;
        options.headless = true;
        ASSERT_TRUE(Init(options));
        ASSERT_TRUE(Graphics(1024, 768, 0, 60));
        PollSystem();  // whatever the window's opening queued
        ResetPlatformState();
    }
    // Polling before the reset moves leftover events into the state that the reset then clears, so
    // they don't wait in the queue for the next test.
    void TearDown() override {
        PollSystem();
        ResetPlatformState();
        EndGraphics();
    }

    // Reads until GetChar returns 0, its answer for an empty queue. This consumes the characters,
    // so a second call returns only what arrived since.
    static std::vector<int> drainChars() {
        std::vector<int> out;
        while (int c = GetChar()) out.push_back(c);
        return out;
    }
};

TEST_F(InputTest, MouseHitsCountUntilReadAndPositionFollowsTheMouse) {
    pt::ClickMouse(300, 200);
    pt::ClickMouse(310, 210);
    EXPECT_EQ(MouseHit(), 0) << "events wait for the next poll";
    Cls();
    EXPECT_EQ(MouseHit(), 2);
    EXPECT_EQ(MouseHit(), 0) << "the first reader takes the presses";
    EXPECT_EQ(MouseX(), 310);
    EXPECT_EQ(MouseY(), 210);

    pt::MoveMouse(5, 6);
    pt::PressMouse(2);
    Flip();
    EXPECT_EQ(MouseHit(1), 0);
    EXPECT_EQ(MouseHit(2), 1);
    EXPECT_EQ(MouseDown(2), 1);
    EXPECT_EQ(MouseX(), 5);
    pt::ReleaseMouse(2);
    PollSystem();
    EXPECT_EQ(MouseDown(2), 0);
    // A button number outside the range reads as no presses.
    EXPECT_EQ(MouseHit(9), 0);
}

TEST_F(InputTest, FlushMouseDropsPendingPresses) {
    pt::MoveMouse(1, 1);
    pt::PressMouse();
    PollSystem();
    // No release was scripted, so the zero from MouseDown below shows that the flush clears the
    // held state as well as the count.
    FlushMouse();
    EXPECT_EQ(MouseHit(), 0);
    EXPECT_EQ(MouseDown(), 0);
}

TEST_F(InputTest, KeyHitsCountPressesButNotRepeats) {
    pt::PressKey(KEY_ESCAPE);
    pt::PressKey(KEY_ESCAPE);
    pt::RepeatKey(KEY_SPACE);
    pt::RepeatKey(KEY_SPACE);
    PollSystem();
    EXPECT_EQ(KeyHit(KEY_ESCAPE), 2);
    EXPECT_EQ(KeyHit(KEY_ESCAPE), 0);
    EXPECT_EQ(KeyHit(KEY_SPACE), 0);
    EXPECT_EQ(KeyDown(KEY_SPACE), 1) << "a repeat means the key is held";
    EXPECT_EQ(KeyHit(-1), 0);
    // KEY_COUNT and -1 lie just outside the valid codes and must read as zero.
    EXPECT_EQ(KeyHit(KEY_COUNT), 0);
}

TEST_F(InputTest, EveryGameKeyCodeRoundTrips) {
    std::vector<int> codes = {KEY_BACKSPACE, KEY_TAB, KEY_ENTER, KEY_ESCAPE, KEY_SPACE,
                              KEY_LEFT,      KEY_UP,  KEY_RIGHT, KEY_DOWN,   KEY_DELETE};
    for (int n = 0; n < 10; ++n) codes.push_back(KEY_0 + n);
    for (int n = 0; n < 26; ++n) codes.push_back(KEY_A + n);
    for (int n = 0; n < 12; ++n) codes.push_back(KEY_F1 + n);
    for (int code : codes) pt::PressKey(code);
    PollSystem();
    // Exactly one hit per code also shows that no two constants share a value: a shared one would
    // read 2, then 0.
    for (int code : codes) EXPECT_EQ(KeyHit(code), 1) << code;
    EXPECT_EQ(KEY_F1 + 11, 123);
    EXPECT_EQ(KeyDown(KEY_A), 0) << "PressKey releases the key";
}

TEST_F(InputTest, TypedCharactersComeOutInOrder) {
    pt::TypeText("Hé€");
    pt::PressKey(KEY_BACKSPACE);
    pt::RepeatKey(KEY_BACKSPACE);
    pt::PressKey(KEY_ENTER);
    pt::PressKey(KEY_A);
    pt::PressKey(KEY_0 + 7);
    pt::PressKey(KEY_LEFT);
    PollSystem();
    // Characters arrive as code points, not UTF-8 bytes. Backspace gives 8 for the press and again
    // for the repeat, Enter gives 13, the A key gives lower case, and the left arrow gives
    // nothing.
    EXPECT_EQ(drainChars(), (std::vector<int>{'H', 0xE9, 0x20AC, 8, 8, 13, 'a', '7'}));
    EXPECT_EQ(GetChar(), 0);
}

TEST_F(InputTest, LongTextArrivesWholeAndUnreadTextIsBounded) {
    std::string name = "Zebulon the Patient Wanderer of Ääland";  // longer than one event holds
    pt::TypeText(name);
    PollSystem();
    std::vector<int> chars = drainChars();
    std::string ascii;
    // Ä and ä take two bytes each in UTF-8, so splitting them would give four # signs instead of
    // two.
    for (int c : chars) ascii += c < 128 ? char(c) : '#';
    EXPECT_EQ(ascii, "Zebulon the Patient Wanderer of ##land");

    pt::TypeText(std::string(500, 'x'));
    PollSystem();
    size_t kept = drainChars().size();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, 500u);
}

TEST_F(InputTest, FlushKeysDropsHitsAndCharacters) {
    pt::PressKey(KEY_A);
    pt::TypeText("xyz");
    PollSystem();
    FlushKeys();
    EXPECT_EQ(KeyHit(KEY_A), 0);
    EXPECT_EQ(GetChar(), 0);
}

TEST_F(InputTest, CloseRequestsStickAndFocusComesAndGoes) {
    EXPECT_FALSE(AppSuspended()) << "a headless window never gets focus, yet it is not suspended";
    EXPECT_FALSE(AppTerminate());
    pt::LoseFocus();
    PollSystem();
    EXPECT_TRUE(AppSuspended());
    pt::GainFocus();
    PollSystem();
    EXPECT_FALSE(AppSuspended());

    pt::RequestClose();
    PollSystem();
    EXPECT_TRUE(AppTerminate());
    // A second poll without a new request must leave the flag set; only the reset below clears it.
    PollSystem();
    EXPECT_TRUE(AppTerminate());
    ResetPlatformState();
    EXPECT_FALSE(AppTerminate());
}

}  // namespace
