// Buttons take a click only on the opaque pixels of their face, stay pressed for 150 ms of frame
// time and then report the click to their owner; labels keep the text they fetched.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/tButton.h"
#include "shell/tImages.h"
#include "shell/tLabel.h"
#include "shell/tss.h"
#include "support/scratch_data.h"

namespace {

using testsupport::openHeadlessGraphics;

// A 20 x 20 face, opaque on its left half only, under the key "button.half".
void addHalfFace() {
    platform::Pixmap face(20, 20, 0);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 10; x++) face.at(x, y) = 0xFFFFFFFF;
    auto entry = std::make_shared<tImg>();
    entry->id = "button.half";
    entry->img = platform::LoadImage(face);
    entry->loaded = 1;
    tImages::imageList.push_back(entry);
}

class ButtonTest : public testsupport::ScratchDataTest {
protected:
    void SetUp() override {
        if (!openHeadlessGraphics()) GTEST_SKIP() << "no headless graphics";
        ScratchDataTest::SetUp();
        platform::AutoMidHandle(true);
        g.imgPointer = platform::LoadImage(platform::Pixmap(1, 1, 0xFFFFFFFF));
        addHalfFace();
        auto caption = std::make_shared<tSystemString>();
        caption->id = "[Go]";
        caption->text = "Go";
        tss::systemStrings.push_back(caption);
    }
    // One frame of the owner: the click of this frame, then the button's update.
    void frame(const std::shared_ptr<tButton>& button, float frameDelta, int mouseHit = 0, float x = 0,
               float y = 0) {
        g.frameDelta = frameDelta;
        g.gameDelta = 0;  // the game clock may be stopped; the press must still finish
        g.mouseHit = mouseHit;
        g.mouseX = x;
        g.mouseY = y;
        button->doEvents();
    }
};

}  // namespace

TEST_F(ButtonTest, NewButtonFetchesItsFaceAndCaption) {
    auto button = tButton::newButton(100, 120, "BUTTON.HALF", "[go]", "standard.24");
    EXPECT_EQ(button->img, tImages::getImage("button.half"));
    EXPECT_EQ(button->txt, "Go");
    EXPECT_EQ(button->fName, "standard.24");
    EXPECT_EQ(button->dx, 100);
    EXPECT_EQ(button->dy, 120);
    EXPECT_EQ(button->state, BUTTON_NORMAL);
    EXPECT_EQ(button->dropShaddowAmount, 3);
    EXPECT_EQ(button->hasBeenClicked, 0);
}

TEST_F(ButtonTest, OnlyAClickOnAnOpaquePixelPressesTheButton) {
    struct Case {
        const char* what;
        int state;
        int mouseHit;
        float x, y;
        bool presses;
    };
    // The face is centred on (100, 100): opaque from x 90 to 99, transparent from 100 to 109.
    const Case cases[] = {
        {"opaque pixel", BUTTON_NORMAL, 1, 95, 100, true},
        {"opaque edge, fraction cut off", BUTTON_NORMAL, 1, 99.9f, 109.9f, true},
        {"transparent pixel in the box", BUTTON_NORMAL, 1, 105, 100, false},
        {"outside the face", BUTTON_NORMAL, 1, 150, 150, false},
        {"click already taken this frame", BUTTON_NORMAL, 0, 95, 100, false},
        {"disabled", BUTTON_DISABLED, 1, 95, 100, false},
    };
    for (const auto& c : cases) {
        auto button = tButton::newButton(100, 100, "button.half", "[Go]", "standard.24");
        button->state = c.state;
        frame(button, 0.016f, c.mouseHit, c.x, c.y);
        EXPECT_EQ(button->state, c.presses ? BUTTON_PRESSED : c.state) << c.what;
        // The button that takes the click consumes it; otherwise it stays for later widgets.
        EXPECT_EQ(g.mouseHit, c.presses ? 0 : c.mouseHit) << c.what;
        EXPECT_EQ(button->hasBeenClicked, 0) << c.what;
    }
}

TEST_F(ButtonTest, APressReportsTheClickOnTheFirstFramePast150Milliseconds) {
    auto button = tButton::newButton(100, 100, "button.half", "[Go]", "standard.24");
    frame(button, 0.016f, 1, 95, 100);
    ASSERT_EQ(button->state, BUTTON_PRESSED);

    frame(button, 0.1f);
    EXPECT_EQ(button->state, BUTTON_PRESSED);
    EXPECT_FLOAT_EQ(button->depressedTime, 100);

    // A frame over one second has a frame time of 0 and does not advance the press.
    frame(button, 0);
    EXPECT_FLOAT_EQ(button->depressedTime, 100);

    // A second click during the press is not taken.
    frame(button, 0.04f, 1, 95, 100);
    EXPECT_EQ(g.mouseHit, 1);
    EXPECT_EQ(button->state, BUTTON_PRESSED);
    EXPECT_EQ(button->hasBeenClicked, 0);

    frame(button, 0.02f);
    EXPECT_EQ(button->state, BUTTON_NORMAL);
    EXPECT_EQ(button->depressedTime, 0);
    EXPECT_EQ(button->hasBeenClicked, 1);

    // The flag stays until the owner clears it.
    frame(button, 0.1f);
    frame(button, 0.1f);
    EXPECT_EQ(button->hasBeenClicked, 1);
}

TEST_F(ButtonTest, OfTwoOverlappingButtonsTheFirstToRunTakesTheClick) {
    auto first = tButton::newButton(100, 100, "button.half", "[Go]", "standard.24");
    auto second = tButton::newButton(102, 100, "button.half", "[Go]", "standard.24");
    g.frameDelta = 0.016f;
    g.mouseHit = 1;
    g.mouseX = 95;
    g.mouseY = 100;
    first->doEvents();
    second->doEvents();
    EXPECT_EQ(first->state, BUTTON_PRESSED);
    EXPECT_EQ(second->state, BUTTON_NORMAL);
}

TEST_F(ButtonTest, ThePressedFaceDropsOntoItsShadow) {
    constexpr uint32_t white = 0xFFFFFF, black = 0x000000, blue = 0x0000FF;
    struct Probe {
        int x, y;
        uint32_t colour;
    };
    struct Case {
        int state;
        std::vector<Probe> probes;
    };
    // Face centred on (100, 100), opaque over x 90..99; the shadow is its silhouette 3 px down and right.
    const Probe normal[] = {
        {90, 95, white}, {89, 95, blue}, {101, 105, black}, {101, 111, black}, {95, 113, blue}};
    const Case cases[] = {
        {BUTTON_NORMAL, {std::begin(normal), std::end(normal)}},
        {BUTTON_DISABLED, {std::begin(normal), std::end(normal)}},
        {BUTTON_PRESSED, {{93, 95, white}, {92, 95, blue}, {101, 105, white}, {101, 112, white}, {95, 113, blue}}},
    };
    for (const auto& c : cases) {
        auto button = tButton::newButton(100, 100, "button.half", "[Go]", "standard.24");
        button->state = c.state;
        platform::SetClsColor(0, 0, 255);
        platform::Cls();
        button->draw();
        platform::Pixmap shot = platform::GrabPixmap(80, 80, 40, 40);
        for (const auto& p : c.probes)
            EXPECT_EQ(shot.at(p.x - 80, p.y - 80) & 0xFFFFFF, p.colour)
                << "state " << c.state << " at " << p.x << "," << p.y;
    }
    platform::SetClsColor(0, 0, 0);
}

TEST_F(ButtonTest, LabelsKeepTheTextTheyFetched) {
    auto label = tLabel::newLabel(40, 50, "[GO]", "standard.12", LABEL_ALIGN_LEFT);
    EXPECT_EQ(label->text, "Go");
    tss::systemStrings.front()->text = "Changed";
    EXPECT_EQ(label->text, "Go");
    label->reposition(7, 8);
    EXPECT_EQ(label->dx, 7);
    EXPECT_EQ(label->dy, 8);
}
