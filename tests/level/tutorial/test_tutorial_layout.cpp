// What the tutorial's dialogue leaves in sight: its bubble keeps out of the way of the sawmill it talks
// about, the menu button stands clear of the chief and the elder, and every text fits. GAME_TEST_FRAMES=<folder>
// keeps the frame measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/conversation/conversationSteps.h"
#include "level/conversation/tConversation.h"
#include "level/levelStates.h"
#include "level/tLevel.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "shell/tImages.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"
#include "support/text_fit.h"

namespace {

using testsupport::GameHarness;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Where an unturned picture of the record lies.
Box boxOf(const platform::DrawnItem& item) {
    const float left = item.x - item.handleX * item.scaleX, top = item.y - item.handleY * item.scaleY;
    const float right = left + item.width * item.scaleX, bottom = top + item.height * item.scaleY;
    return Box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

size_t lastDrawnOf(const textfit::Frame& frame, const platform::ImageRef& image) {
    size_t found = frame.items.size();
    for (size_t i = 0; i < frame.items.size(); ++i)
        if (frame.items[i].image == image) found = i;
    return found;
}

TEST(TutorialLayout, TheBubbleKeepsClearOfTheSawmillAndTheCastOfTheMenuButton) {
    GameHarness game{testsupport::drawnWhenKept()};
    testsupport::Autoplayer player(game, {.drawFrames = testsupport::framesKept()});
    ASSERT_TRUE(player.openTutorial());
    tLevel* level = liveScreen<tLevel>(STATE_TUTORIAL_RUN).get();
    ASSERT_TRUE(level);
    tConversation& dialogue = *level->Conversation;
    // On to the step that shows the sawmill: the cast walks as it does, a click ends each line, and what a
    // step waits the player for is taken as done.
    auto sawmillStep = std::find_if(dialogue.actions.begin(), dialogue.actions.end(),
                                    [](const auto& step) { return step->actionType == ACTION_POINTATSAWMILL; });
    ASSERT_NE(sawmillStep, dialogue.actions.end());
    for (int frame = 0; frame < 6000 && dialogue.currentStep() != sawmillStep->get(); ++frame) {
        tAction* step = dialogue.currentStep();
        ASSERT_TRUE(step);
        const tConversationStep* kind = conversationStep(step->actionType);
        if (kind && kind->waits) step->actionFinished = 1;
        if (frame % 30 == 29 && !step->text.empty()) platform::testing::ClickMouse(512, 120);
        game.runFrames(1);
    }
    ASSERT_EQ(dialogue.currentStep(), sawmillStep->get());
    game.runFrames(90);

    textfit::record();
    game.runFrames(1);
    const textfit::Frame frame = textfit::take();
    if (const char* folder = std::getenv("GAME_TEST_FRAMES"))
        platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768),
                                std::string(folder) + "/tutorial_sawmill_step.png");
    std::string faults;
    for (const std::string& fault : textfit::check(frame)) faults += "\n  " + fault;
    EXPECT_EQ(faults, "");

    const tBuilding* sawmill = nullptr;
    for (const auto& building : level->buildings->buildings)
        if (building->buildingType == BUILDING_SAWMILL) sawmill = building.get();
    ASSERT_TRUE(sawmill);
    const size_t sawmillAt = lastDrawnOf(frame, sawmill->img);
    const size_t bubbleAt = lastDrawnOf(frame, dialogue.imgTextBox);
    ASSERT_LT(sawmillAt, frame.items.size());
    ASSERT_LT(bubbleAt, frame.items.size());
    EXPECT_FALSE(boxOf(frame.items[bubbleAt]).meets(boxOf(frame.items[sawmillAt])))
        << "the bubble covers the sawmill it talks about";

    // The menu button stands clear of the chief and the elder, whose portraits come after it...
    const size_t buttonAt = lastDrawnOf(frame, level->menuButton->img);
    ASSERT_LT(buttonAt, frame.items.size());
    const Box button = boxOf(frame.items[buttonAt]);
    int portraits = 0;
    for (const auto& who : dialogue.characters) {
        const size_t at = lastDrawnOf(frame, who->img);
        if (at == frame.items.size()) continue;
        ++portraits;
        EXPECT_FALSE(boxOf(frame.items[at]).meets(button)) << who->name << "'s portrait meets the menu button";
    }
    EXPECT_EQ(portraits, 2);
    // ...and nothing but the button's own caption comes over its face.
    const size_t captionEnd = std::find_if(frame.texts.begin(), frame.texts.end(), [&](const tDrawnText& text) {
                                  return text.firstItem > buttonAt;
                              })->lastItem;
    for (size_t i = captionEnd; i < frame.items.size(); ++i) {
        if (frame.items[i].kind != platform::DrawnKind::Picture) continue;
        EXPECT_FALSE(boxOf(frame.items[i]).meets(button)) << "a picture over the menu button, drawn " << i;
    }
}

}  // namespace
