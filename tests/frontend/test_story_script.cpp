// The story player's script rules on scripts written for the test: how objects are declared, how commands are
// read and run step by step, and that damaged scripts (missing, without an end, with unknown commands or
// mismatched blocks) all end safely. Also the credits' clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/story/TStoryboard.h"
#include "frontend/story/storyScript.h"
#include "frontend/story/tCredits.h"
#include "shell/globals.h"
#include "shell/tImages.h"
#include "shell/tss.h"
#include "support/scratch_data.h"

namespace {

// Writes small story scripts into a scratch data folder and checks what the player makes of them.
// Setting up a TStoryboard turns its create blocks into objects and carries out the show up to the
// first pause. From there a test moves the tweens on with runFor and asks for each further step
// with ReadToNextPause, until Complete is set. The global state g carries the screen's state and
// the frame time, so it has to be set before a scene runs. The credits are driven only through
// their own doEvents, and the line parser is also tested without a scene.
class StoryScript : public testsupport::ScratchDataTest {
protected:
    // The base class makes the scratch folder, so it runs first; the storyboards folder must exist
    // before play can write into it. The fixed frame time of 0.016 seconds is what lets the tests
    // turn seconds into frames.
    void SetUp() override {
        ScratchDataTest::SetUp();
        ASSERT_TRUE(testsupport::openHeadlessGraphics());
        platform::CreateDir(dir.file("storyboards"));
        g.gameDelta = g.frameDelta = 0.016f;
    }

    // A scene of the script text, set up as the story screen sets it up.
    std::shared_ptr<TStoryboard> play(const std::string& script) {
        testsupport::writeFile(dir.file("storyboards/test.txt"), script);
        auto scene = std::make_shared<TStoryboard>();
        g.gameState = STATE_STORYBOARD_RUN;
        // The first step is carried out in here: a test finds its objects created and the commands
        // before the first pause already done when play returns.
        scene->init("test.txt");
        return scene;
    }

    // Runs whole frames until the time is reached, so it may overshoot by part of a frame: 0.3
    // seconds takes 19 frames, or 0.304 seconds. A frame time of zero would never end the loop.
    void runFor(TStoryboard& scene, float seconds) {
        for (float t = 0; t < seconds; t += g.gameDelta) scene.doEvents();
    }
};

struct DamagedScript {
    const char* what;
    const char* script;  // null: no file at all
    // The objects expected after setup. Only a block closed by its own end line counts, so one
    // still open at the show adds none.
    size_t objects;
    int steps;           // ReadToNextPause calls after the first step until the scene is complete
    const char* logged;  // a piece of the log line, or null
};

// Setup already uses up the first step. For "beginshow, pause, pause" it stops at the first pause,
// one call reaches the second pause and another finds the end of the lines, which makes two steps.
// Scripts without a pause are complete after setup, with none.
const DamagedScript kDamaged[] = {
    {"a missing script", nullptr, 0, 0, "Could not find the story script storyboards\\test.txt"},
    {"an empty script", "", 0, 0, nullptr},
    {"objects without a show", "begincreateimage\nname: a\nendcreateimage\n", 1, 0, nullptr},
    {"a show without an end", "beginshow\nshowimage:nothing,1,2\npause\nsettimer: 5\n", 0, 1, "names no picture"},
    {"a show ending in a pause", "beginshow\npause\npause\n", 0, 2, nullptr},
    {"unknown commands and lines", "beginshow\nwobble: a, 1\njust words\na:b:c\n\x01\x02\npause\nendshow\n", 0, 1,
     nullptr},
    {"lines after the end are never read", "beginshow\nendshow\nsettimer: 5\npause\n", 0, 0, nullptr},
    {"an end line of another kind inside a block", "begincreateimage\nname: a\nendcreatetextbox\nendcreateimage\n",
     1, 0, nullptr},
    {"a begin line inside a block starts it afresh",
     "begincreatetextbox\nname: t\nbegincreateimage\nname: i\nendcreateimage\nendcreatetextbox\n", 1, 0, nullptr},
    {"a block still open at the show", "begincreateimage\nname: a\nbeginshow\npause\nendshow\n", 0, 1,
     "leaves a block open"},
    {"an end line without its begin", "endcreateimage\nendcreatecentredtext\nbeginshow\nendshow\n", 0, 0, nullptr},
    {"commands with too few arguments",
     "begincreateimage\nname: a\nendcreateimage\nbeginshow\nshowimagemove: a\n"
     "showimagepop:\nhideimagefade: a\nshowcentredtext:\nsettimer:\npause\nendshow",
     1, 1, nullptr},
    {"carriage returns and blanks around the keywords", "  BeginShow \r\n\tPAUSE\r\n endShow\r\n", 0, 1, nullptr},
};

TEST_F(StoryScript, DamagedScriptsEndSafelyWithoutReadingPastTheirEnd) {
    for (const DamagedScript& c : kDamaged) {
        // Each case starts with a new log, or a message from an earlier script could satisfy the
        // search below. The log is closed before its file is deleted.
        bl::closeLog();
        platform::DeleteFile(g.settingsFolder + "Log.txt");
        platform::DeleteFile(dir.file("storyboards/test.txt"));
        std::shared_ptr<TStoryboard> scene;
        if (c.script) {
            scene = play(c.script);
        } else {
            // play would write a file, so the scene is set up directly, with the script of the
            // previous case already deleted.
            scene = std::make_shared<TStoryboard>();
            scene->init("test.txt");
        }
        EXPECT_EQ(scene->StoryboardObjects.size(), c.objects) << c.what;
        int steps = 0;
        // The limit of ten turns a script that never completes into a failed check instead of an
        // endless loop.
        while (scene->Complete == 0 && steps < 10) {
            scene->ReadToNextPause();
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << c.what;
        EXPECT_EQ(scene->Complete, 1) << c.what;
        // Equality is allowed: a script that runs out of lines may stop one past its last line,
        // but no further.
        EXPECT_LE(scene->ScriptLine, scene->Script.size()) << c.what;
        if (c.logged) {
            EXPECT_NE(log().find(c.logged), std::string::npos) << c.what << "\n" << log();
        }
        // Complete: no further line is read, and the screen leads on in its next frame.
        const size_t line = scene->ScriptLine;
        scene->ReadToNextPause();
        EXPECT_EQ(scene->ScriptLine, line) << c.what;
        g.currentStoryboardNumber = 3;
        g.storyboardInFlow = 1;
        // Set again for each case, because the previous one left the state at STATE_LEVEL_INIT and
        // the branch for a missing file does not set it at all. In the flow, storyboard 3 leads to
        // level 31.
        g.gameState = STATE_STORYBOARD_RUN;
        scene->doEvents();
        EXPECT_EQ(g.gameState, STATE_LEVEL_INIT) << c.what;
        EXPECT_EQ(g.currentLevelNumber, 31) << c.what;
    }
}

TEST_F(StoryScript, ObjectsTakeTheirPropertiesFromLinesWithExactlyOneColon) {
    testsupport::writeFile(dir.file("language.xml"),
                           "<?xml version=\"1.0\"?><language><trans name=\"[known]\" value=\"Hello|there\"/>"
                           "<trans name=\"[empty]\" value=\"\"/></language>");
    // The text table has to be read before the scene is set up, since the IDs in brackets are
    // looked up while its objects are created.
    tss::readInText();
    const auto scene = play(
        "begincreatetextbox\nname: known\ntext: [known]\nendcreatetextbox\n"
        "begincreatetextbox\nname: literal\ntext: Just words\nendcreatetextbox\n"
        "begincreatetextbox\nname: emptyText\ntext: [empty]\nendcreatetextbox\n"
        "begincreatetextbox\n  NAME :  twoColons \ntext: a:b\ntext without a colon\nendcreatetextbox\n"
        "begincreateimage\nname: Pic\nfilename:   no.such.key  \nendcreateimage\n"
        "beginshow\nendshow\n");
    // An assertion, because the getters below are dereferenced and a missing object would crash
    // the test.
    ASSERT_EQ(scene->StoryboardObjects.size(), 5u);
    EXPECT_EQ(scene->GetStoryboardTextbox("known")->Text, "Hello|there");
    EXPECT_EQ(scene->GetStoryboardTextbox("literal")->Text, "Just words");
    EXPECT_EQ(log().find("Just words"), std::string::npos) << "a plain text is no missing ID";
    // A translation that is empty counts as none, so the ID itself stays as the text.
    EXPECT_EQ(scene->GetStoryboardTextbox("emptyText")->Text, "[empty]");
    // "text: a:b" has two colons and the next line has none, so neither sets the text. The name
    // line still works, as its key ignores letter case and blanks around key and value are
    // dropped.
    EXPECT_EQ(scene->GetStoryboardTextbox("twoColons")->Text, "");
    EXPECT_EQ(scene->GetStoryboardImage("Pic")->FileName, "no.such.key");
    // Names are exact, letter case included, and each getter finds only its own kind.
    EXPECT_FALSE(scene->GetStoryboardImage("pic"));
    EXPECT_FALSE(scene->GetStoryboardImage("known"));
    EXPECT_FALSE(scene->GetStoryboardCentredText("known"));
}

TEST_F(StoryScript, ShowCommandsMoveHideAndShowTheirObjects) {
    // The first step mixes delays and durations: the move of "a" starts after 0.5 seconds and ends
    // at 1.5, the box pops for 0.5 seconds, and "later" appears after 0.5. The checks are placed
    // at about 0.4 and 1.6 seconds, on either side of these times.
    const auto scene = play(
        "begincreateimage\nname: a\nendcreateimage\n"
        "begincreateimage\nname: b\nendcreateimage\n"
        "begincreatetextbox\nname: box\ntext: x\nendcreatetextbox\n"
        "begincreatecentredtext\nname: now\ntext: x\nendcreatecentredtext\n"
        "begincreatecentredtext\nname: later\ntext: x\nendcreatecentredtext\n"
        "beginshow\n"
        "showimagemove : b, 0, 0, 900, 900, 1, 0, linear\n"
        "showimagemove:a, 10, 20, 110, 220, 1, 0.5, linear\n"
        "showtextpop: box, 300, 400, 0.5, 0, linear\n"
        "showcentredtext: now, 100, 200, 0\n"
        "showcentredtext: later, 100, 200, 0.5\n"
        "pause\n"
        "hideimagemove: a, 110, 220, 500, 220, 0.5, 0, easeinsine\n"
        "hidetextboxmove: box, 300, 400, 300, 900, 0, 0, linear\n"
        "hidecentredtext: later, 0.25\n"
        "pause\n"
        "showimage: a, 5, 6\n"
        "showimage:a, 5, 6\n"
        "pause\nendshow\n");
    const auto image = scene->GetStoryboardImage("a");
    const auto box = scene->GetStoryboardTextbox("box");
    const auto now = scene->GetStoryboardCentredText("now");
    const auto later = scene->GetStoryboardCentredText("later");
    // The move with a blank before its colon was no command; the other waits out its delay at its start.
    EXPECT_EQ(scene->GetStoryboardImage("b")->Visible, 0);
    EXPECT_EQ(image->Visible, 1);
    runFor(*scene, 0.4f);
    EXPECT_FLOAT_EQ(image->XTween->CurrentValue, 10);
    EXPECT_EQ(later->Visible, 0);
    runFor(*scene, 1.2f);
    EXPECT_FLOAT_EQ(image->XTween->CurrentValue, 110);
    EXPECT_FLOAT_EQ(image->YTween->CurrentValue, 220);
    EXPECT_FLOAT_EQ(box->XTween->CurrentValue, 300);
    // A pop grows the box, so at its end the width tween stands at the full width of the text box.
    EXPECT_FLOAT_EQ(box->WidthTween->CurrentValue, float(box->textBoxWidth));
    EXPECT_EQ(box->Visible, 1);
    EXPECT_EQ(now->Visible, 0) << "a delay of 0 changes nothing";
    EXPECT_EQ(later->Visible, 1);
    EXPECT_EQ(later->XPosition, 100);

    scene->ReadToNextPause();
    // At about 0.3 seconds the text's delay of 0.25 is over, but the picture's move of 0.5 is not;
    // the next 0.3 seconds take it past its end.
    runFor(*scene, 0.3f);
    EXPECT_EQ(image->Visible, 1);
    EXPECT_EQ(later->Visible, 0);
    runFor(*scene, 0.3f);
    EXPECT_EQ(image->Visible, 0) << "hidden when its move ended";
    EXPECT_EQ(box->Visible, 1) << "a hiding move of no time never arrives";

    // "showimage" takes its name as written: the blank after the colon is part of it.
    scene->ReadToNextPause();
    EXPECT_NE(log().find("names no picture \" a\""), std::string::npos);
    // The picture was hidden by the previous step, so the second command, written without the
    // blank, must have shown it again and put it at 5, 6.
    EXPECT_EQ(image->Visible, 1);
    EXPECT_FLOAT_EQ(image->XTween->CurrentValue, 5);
    EXPECT_FLOAT_EQ(image->YTween->CurrentValue, 6);
    scene->ReadToNextPause();
    EXPECT_EQ(scene->Complete, 1);
}

TEST_F(StoryScript, AFadedPictureHidesAndStaysClear) {
    // The fade starts in the same step that shows the picture and lasts 0.5 seconds, so 0.6
    // seconds are enough to end it.
    const auto scene = play(
        "begincreateimage\nname: a\nendcreateimage\nbeginshow\nshowimage:a,1,1\nhideimagefade: a, 0.5, 0, linear\n"
        "pause\nshowimagepop: a, 100, 100, 0.5, 0, linear\npause\nendshow\n");
    const auto image = scene->GetStoryboardImage("a");
    runFor(*scene, 0.6f);
    EXPECT_EQ(image->Visible, 0);
    EXPECT_FLOAT_EQ(image->FadeTween->CurrentValue, 0);
    scene->ReadToNextPause();
    EXPECT_EQ(image->Visible, 1);
    // Read before any frame has run: the pop starts from a width of 0.
    EXPECT_FLOAT_EQ(image->WidthTween->CurrentValue, 0);
    runFor(*scene, 0.6f);
    // The pop brings back Visible and the size but leaves the fade tween alone, so the picture
    // counts as visible while its fade value remains 0.
    EXPECT_FLOAT_EQ(image->FadeTween->CurrentValue, 0);
    EXPECT_FLOAT_EQ(image->XTween->CurrentValue, 100);
}

TEST_F(StoryScript, ACentredTextsFontMustBeAPlainFileNameInTheFontFolder) {
    struct FontName {
        const char* name;
        bool refused;
    };
    // Separators of both kinds, an empty name and two dots in a row are refused, even inside a
    // name as in "a..b". A name that merely has no font file is accepted, also with blanks around
    // it.
    const FontName names[] = {{"../settings/Log", true},
                              {"sub/font", true},
                              {"sub\\font", true},
                              {"..", true},
                              {"a..b", true},
                              {"", true},
                              {"missing", false},
                              {"  missing  ", false}};
    for (const FontName& n : names) {
        bl::closeLog();
        platform::DeleteFile(g.settingsFolder + "Log.txt");
        EXPECT_EQ(storyScript::safeFontName(storyScript::trimmed(n.name)), !n.refused) << n.name;
        const auto text = TStoryboardCentredText::init("t", "x", n.name);
        // A refused name and a missing font both end without a font and with a width of 0; only
        // the log line tells them apart.
        EXPECT_FALSE(text->BitmapFont) << n.name;
        EXPECT_EQ(text->txtWidth, 0);
        EXPECT_EQ(log().find("is not a plain file name") != std::string::npos, n.refused) << n.name;
    }
}

TEST_F(StoryScript, TheCreditsStepByTheirClockAndSkipEndsThem) {
    struct Timing {
        const char* what;
        const char* script;
        int framesPerStep;  // of 16 ms: just over the step time
    };
    // A step ends once its time is passed: 563 frames of 16 ms are 9008 ms, for a default of about
    // 9 seconds, and 251 frames are 4016 ms, just over the timer's 4000. The timer is set once but
    // holds for all three steps.
    const Timing timings[] = {
        {"no timer", "beginshow\npause\npause\npause\nendshow\n", 563},
        {"a timer set in the first step", "beginshow\nsettimer: 4000\npause\npause\npause\nendshow\n", 251},
    };
    for (const Timing& t : timings) {
        testsupport::writeFile(dir.file("storyboards/credits.txt"), t.script);
        g.gameState = STATE_CREDITS_RUN;
        tCredits credits;
        credits.init();
        for (int step = 1; step <= 3; ++step) {
            const size_t line = credits.ScriptLine;
            int frames = 0;
            // A change of ScriptLine marks the end of a step. Setup stops at the first pause, so
            // the third step is the one that reaches the end of the show; the limit of 1000 frames
            // stops a clock that never runs out.
            while (credits.ScriptLine == line && frames < 1000) {
                credits.doEvents();
                ++frames;
            }
            // One frame of tolerance allows for rounding in the summed frame times.
            EXPECT_NEAR(frames, t.framesPerStep, 1) << t.what << ", step " << step;
        }
        EXPECT_EQ(credits.Complete, 1) << t.what;
        EXPECT_EQ(g.gameState, STATE_MAIN_MENU_INIT) << t.what;
    }

    // Skip: the credits end at once, from the first step.
    g.gameState = STATE_CREDITS_RUN;
    tCredits credits;
    // Reads the script the last timing left in credits.txt, which would otherwise need three steps
    // of 251 frames.
    credits.init();
    credits.NextButton->hasBeenClicked = 1;
    credits.NextButton->state = BUTTON_NORMAL;
    credits.doEvents();
    EXPECT_EQ(credits.Complete, 1);
    EXPECT_EQ(g.gameState, STATE_MAIN_MENU_INIT);
}

// A scene of a hundred thousand pictures, each shown by a command of its first step, opens in a time that grows
// with its length, not with its square: the opening runs in a child process given a minute of processor time,
// far more than the second it needs, where looking each name up along the whole list took five.
TEST_F(StoryScript, AScriptOfManyPicturesAndCommandsOpensInTimeLinearInItsLength) {
    constexpr int kPictures = 100000;
    tImages::loadPicture("story.test", "none.png", 1);
    std::string script;
    for (int i = 0; i < kPictures; ++i)
        script += "begincreateimage\nname: p" + std::to_string(i) + "\nfilename: story.test\nendcreateimage\n";
    script += "beginshow\n";
    // The pictures are shown in the reverse of their creation order. A search from the front of
    // the list would pass 100,000 entries for the first command and about five billion for all of
    // them.
    for (int i = kPictures - 1; i >= 0; --i)
        script += "showimage:p" + std::to_string(i) + "," + std::to_string(i % 1000) + ",200\n";
    script += "endshow\n";
    testsupport::writeFile(dir.file("storyboards/test.txt"), script);
    const std::optional<std::string> shown = testsupport::inChildProcess(
        [] {
            auto scene = std::make_shared<TStoryboard>();
            g.gameState = STATE_STORYBOARD_RUN;
            scene->init("test.txt");
            int placed = 0;
            for (int i = 0; i < kPictures; ++i) {
                const auto image = scene->GetStoryboardImage("p" + std::to_string(i));
                // Counts a picture only if it was found, is visible and stands at its own place,
                // such as 234 for "p1234". The total goes back as text, the form in which the
                // child process hands over its result.
                placed += image && image->Visible == 1 && image->XTween->CurrentValue == float(i % 1000);
            }
            return std::to_string(placed);
        },
        60);
    ASSERT_TRUE(shown) << "the opening ran out of its minute of processor time";
    EXPECT_EQ(*shown, std::to_string(kPictures));
}

// Property keys and command names are put in lower case, but only properties are trimmed. Command
// arguments keep their blanks, and so does a name before its colon: "showimage " with a blank
// matches no command.
TEST(StoryScriptLines, CommandsAndPropertiesNeedExactlyOneColon) {
    std::string key, value, name;
    std::vector<std::string> args;
    EXPECT_TRUE(storyScript::property("  Text :  Hello there ", key, value));
    EXPECT_EQ(key, "text");
    EXPECT_EQ(value, "Hello there");
    EXPECT_FALSE(storyScript::property("text: a:b", key, value));
    EXPECT_FALSE(storyScript::property("no colon", key, value));
    EXPECT_TRUE(storyScript::command("ShowImage: a , 1,2", name, args));
    EXPECT_EQ(name, "showimage");
    EXPECT_EQ(args, (std::vector<std::string>{" a ", " 1", "2"}));
    EXPECT_TRUE(storyScript::command("showimage :a", name, args));
    EXPECT_EQ(name, "showimage ");
    EXPECT_FALSE(storyScript::command("a:b:c", name, args));
    // Trimming also takes control characters off both ends, the delete character 0x7f among them.
    EXPECT_EQ(storyScript::trimmed("\t\r pause \x7f\n"), "pause");
}

}  // namespace
