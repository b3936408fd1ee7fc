// Every text of a level fits what it is written on, with a margin, lies under nothing and runs into no other
// text: each line of every shipped opening scene in its speech bubble (with the longest name a player can
// have), the stock, clock and goal panels, each kind of hover box over the things a player points at, the
// pause menu, the result panel and a notice rising over the level at any edge of the screen.
// GAME_TEST_FRAMES=<folder> keeps the measured frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectable.h"
#include "level/collectables/tCollectableButtons.h"
#include "level/collectables/tCollectables.h"
#include "level/conversation/tConversation.h"
#include "level/levelScreen.h"
#include "level/levelStates.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacleButtons.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workerButtons.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_text.h"
#include "shell/particles/tParticles.h"
#include "shell/tFonts.h"
#include "shell/tGameMenu.h"
#include "shell/tImages.h"
#include "shell/tUsers.h"
#include "shell/tss.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"
#include "support/text_fit.h"

namespace {

using testsupport::GameHarness;

const std::string kLongestName(15, 'W');

void grabFrame(const std::string& name) {
    const char* folder = std::getenv("GAME_TEST_FRAMES");
    if (!folder) return;
    platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768), std::string(folder) + "/" + name + ".png");
}

textfit::Frame recordFrame(GameHarness& game) {
    textfit::record();
    game.runFrames(1);
    return textfit::take();
}

// The texts drawn after the first picture of `key` (a panel over the level: its own texts).
std::function<bool(const tDrawnText&)> textsOver(const textfit::Frame& frame, const std::string& key) {
    size_t from = frame.items.size();
    const platform::ImageRef image = tImages::getImage(key);
    for (size_t i = 0; i < frame.items.size() && from == frame.items.size(); ++i)
        if (frame.items[i].image == image) from = i;
    EXPECT_LT(from, frame.items.size()) << key << " was not drawn";
    return [from](const tDrawnText& text) { return text.firstItem > from; };
}

std::string lines(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& fault : faults) out += "\n  " + fault;
    return out;
}

// The text ids of every line spoken in the shipped levels' opening scenes, tutorial and bonus levels included.
std::set<std::string> spokenLines() {
    std::set<std::string> ids;
    for (const std::string& file : platform::LoadDir("levels")) {
        const auto text = platform::LoadText("levels/" + file);
        if (!text) continue;
        for (const std::string& line : bl::textLines(*text)) {
            if (!bl::findCommand("ConversationAction", line)) continue;
            const std::string id = bl::getArg(line, 6);
            if (!id.empty()) ids.insert(id);
        }
    }
    return ids;
}

class LevelTextFit : public ::testing::Test {
protected:
    GameHarness game{testsupport::drawnWhenKept()};
    tLevel* level = nullptr;

    void SetUp() override { tUsers::currentUser->name = kLongestName; }

    void openLevel(int number, bool passScene) {
        testsupport::Autoplayer player(game, {.drawFrames = testsupport::framesKept()});
        ASSERT_TRUE(player.openLevel(number));
        if (passScene) {
            ASSERT_TRUE(player.passConversation());
        }
        level = levelScreen::current().get();
        ASSERT_TRUE(level);
    }

    int hoverBoxes = 0;  // hover boxes measured so far

    // The frame with the mouse on (x, y), its hover box's texts (the ones the frame without it lacks) measured;
    // nothing when the pointer brings up no box there (a chief hut has none).
    std::string hoverFaults(float x, float y, const std::string& name) {
        platform::testing::MoveMouse(1000, 10);
        game.runFrames(1);
        const textfit::Frame away = recordFrame(game);
        platform::testing::MoveMouse(int(x), int(y));
        game.runFrames(1);
        const textfit::Frame over = recordFrame(game);
        grabFrame("level_text_fit_" + name);
        const auto popUp = textfit::newSince(away);
        bool any = false;
        for (const tDrawnText& text : over.texts) any = any || popUp(text);
        if (!any) return "";
        ++hoverBoxes;
        return lines(textfit::check(over, popUp));
    }
};

TEST_F(LevelTextFit, EveryLineOfEveryOpeningSceneFitsItsBubble) {
    openLevel(1, false);
    tConversation& scene = *level->Conversation;
    tAction* speaking = nullptr;
    for (int i = 0; i < 400 && !speaking; ++i) {
        game.runFrames(1);
        if (tAction* step = scene.currentStep(); step && !step->text.empty() && scene.pausetime <= 0)
            speaking = step;
    }
    ASSERT_TRUE(speaking) << "level 1's scene never spoke";
    const std::set<std::string> ids = spokenLines();
    ASSERT_GT(ids.size(), 80u);
    for (const std::string& id : ids) {
        std::string text = tss::gettxt(id);
        for (size_t at = text.find("%PLAYERNAME%"); at != std::string::npos; at = text.find("%PLAYERNAME%"))
            text.replace(at, 12, kLongestName);
        speaking->text = text;
        const textfit::Frame frame = recordFrame(game);
        EXPECT_EQ(lines(textfit::check(frame)), "") << id;
    }
    grabFrame("level_text_fit_bubble");
}

// A line is broken where its writer broke it: with a name of an ordinary length none of the bubble's lines
// is too wide and goes on in the next one, which would leave a word or two on a line of its own.
TEST_F(LevelTextFit, EveryOpeningSceneLineKeepsItsOwnBreaks) {
    openLevel(1, false);
    tConversation& scene = *level->Conversation;
    tAction* speaking = nullptr;
    for (int i = 0; i < 400 && !speaking; ++i) {
        game.runFrames(1);
        if (tAction* step = scene.currentStep(); step && !step->text.empty()) speaking = step;
    }
    ASSERT_TRUE(speaking) << "level 1's scene never spoke";
    const float room = speaking->textRoom();
    ASSERT_GT(room, 0);
    const std::string ordinaryName = "Marigold";
    std::string faults;
    for (const std::string& id : spokenLines()) {
        std::string text = tss::gettxt(id);
        for (size_t at = text.find("%PLAYERNAME%"); at != std::string::npos; at = text.find("%PLAYERNAME%"))
            text.replace(at, 12, ordinaryName);
        if (tFonts::wrapText(text, "standard.24", room) != text) faults += "\n  " + id + ": " + text;
    }
    EXPECT_EQ(faults, "") << "lines wider than the bubble's " << room << " px";
}

TEST_F(LevelTextFit, ThePanelsAndEveryKindOfHoverBox) {
    openLevel(9, true);   // houses, producers, piles of wood and rock and a crate
    game.runFrames(120);  // the clock, the goals and the menu button slide in
    platform::testing::MoveMouse(1000, 10);
    game.runFrames(1);
    EXPECT_EQ(lines(textfit::check(recordFrame(game))), "") << "the level's panels";
    grabFrame("level_text_fit_panels");

    std::set<std::string> kinds;
    for (const auto& building : level->buildings->buildings) {
        if (!building->buttons || building->buttons->dx <= 0 || building->buttons->dy <= 0) continue;
        const std::string what =
            "building_" + std::to_string(building->buildingType) + "_state_" + std::to_string(building->state);
        if (!kinds.insert(what).second) continue;
        EXPECT_EQ(hoverFaults(building->buttons->dx, building->buttons->dy, what), "") << what;
    }
    for (const auto& obstacle : level->obstacles->obstacles) {
        if (!obstacle->obstacleButtons) continue;
        const std::string what = "obstacle_" + std::to_string(obstacle->obstacleType);
        if (!kinds.insert(what).second) continue;
        EXPECT_EQ(hoverFaults(obstacle->obstacleButtons->dx, obstacle->obstacleButtons->dy, what), "") << what;
    }
    for (const auto& crate : level->collectables->collectables) {
        if (!crate->buttons) continue;
        EXPECT_EQ(hoverFaults(crate->buttons->dx, crate->buttons->dy, "crate"), "") << "a crate";
        break;
    }
    for (const auto& entry : level->resources->resources)
        EXPECT_EQ(hoverFaults(entry->x, entry->y, "stock_" + std::to_string(entry->resourceType)), "")
            << "the stock of " << entry->resourceType;
    for (size_t i = 0; i < level->targets->targets.size(); ++i) {
        float x = 0, y = 0;
        level->targets->linePosition(int(i), x, y);
        EXPECT_EQ(hoverFaults(x + 10, y + 8, "goal_" + std::to_string(i)), "") << "goal " << i;
    }
    EXPECT_GE(hoverBoxes, 10) << "hover boxes measured";
}

TEST_F(LevelTextFit, ThePauseMenuAndTheResultPanel) {
    openLevel(1, true);
    game.runFrames(80);
    level->menuPanel->moveIn();
    game.runFrames(60);
    ASSERT_EQ(level->menuPanel->state, PANEL_SHOWN);
    // The panels lie over the level, which waits under them: their own texts are measured.
    textfit::Frame frame = recordFrame(game);
    EXPECT_EQ(lines(textfit::check(frame, textsOver(frame, "mm.menuBoard2"))), "") << "the pause menu";
    grabFrame("level_text_fit_pause_menu");
    level->menuPanel->moveOut();
    game.runFrames(60);

    ASSERT_TRUE(testsupport::Autoplayer(game, {.drawFrames = testsupport::framesKept()}).play().won);
    tEndOfLevelPanel& panel = *level->endLevelPanel;
    for (int i = 0; i < 2000 && panel.substate < 7; ++i) game.runFrames(1);
    ASSERT_EQ(panel.substate, 7);
    platform::testing::MoveMouse(1000, 10);
    game.runFrames(2);
    frame = recordFrame(game);
    EXPECT_EQ(lines(textfit::check(frame, textsOver(frame, "panel.endlevel.backing"))), "") << "the result panel";
    grabFrame("level_text_fit_result_panel");
    // The screenshot's message under the buttons, with the longest path it may name.
    panel.saveScreenshotText = tss::gettxt("[panel_endLevel_text_screenshot]") + "|" + std::string(70, 'm');
    panel.screenshotTextAlpha = 2;
    frame = recordFrame(game);
    EXPECT_EQ(lines(textfit::check(frame, textsOver(frame, "panel.endlevel.backing"))), "")
        << "the screenshot message";
    grabFrame("level_text_fit_screenshot_message");
}

// Where the texts `measured` picks run off the screen, in part (their ink) or whole (their line boxes, which
// the ink check passes over as waiting off the screen); "none drawn" when it picks none.
std::string offTheScreen(const textfit::Frame& frame, const std::function<bool(const tDrawnText&)>& measured) {
    std::string out;
    for (const std::string& fault : textfit::check(frame, measured))
        if (fault.find("runs off the screen") != std::string::npos) out += "\n  " + fault;
    int drawn = 0;
    for (const tDrawnText& text : frame.texts) {
        if (!measured(text)) continue;
        ++drawn;
        if (text.x < 0 || text.y < 0 || text.x + text.width > 1024 || text.y + text.height > 768)
            out += "\n  \"" + text.text + "\" at (" + std::to_string(int(text.x)) + ", " +
                   std::to_string(int(text.y)) + ") lies off the screen";
    }
    return drawn ? out : "none drawn";
}

// "No diving suits in stock!" rises from where the player clicked: from the leftmost pile of sea level 34, and
// from each corner of the screen, it is written whole inside the screen as it comes and as it rises away.
TEST_F(LevelTextFit, ANoticeRisingAtTheScreensEdgeStaysWholeInsideIt) {
    openLevel(34, true);
    game.runFrames(120);
    const std::string notice = tss::gettxt("[res_NotEnoughDivingSuis]");
    const auto isNotice = [&notice](const tDrawnText& text) { return text.text == notice; };
    auto noticeShown = [&] {
        for (const auto& particle : level->scenery->foregroundParticles->particles)
            if (auto* text = dynamic_cast<const tParticle_text*>(particle.get()); text && text->text == notice)
                return true;
        return false;
    };

    // As a player meets it: every suit out, then a click on the pile furthest to the left.
    for (const auto& entry : level->resources->resources)
        if (entry->resourceType == RESOURCE_DIVINGSUITS)
            level->resources->depleteResource(RESOURCE_DIVINGSUITS, entry->amount);
    ASSERT_EQ(level->resources->isResourceAvailable(RESOURCE_DIVINGSUITS, 1), 0);
    const tObstacle* leftmost = nullptr;
    for (const auto& obstacle : level->obstacles->obstacles)
        if (obstacle->obstacleButtons &&
            (!leftmost || obstacle->obstacleButtons->dx < leftmost->obstacleButtons->dx))
            leftmost = obstacle.get();
    ASSERT_TRUE(leftmost);
    platform::testing::ClickMouse(int(leftmost->obstacleButtons->dx), int(leftmost->obstacleButtons->dy));
    game.runFrames(2);
    ASSERT_TRUE(noticeShown()) << "no notice for a pile under water without a suit";
    textfit::Frame frame = recordFrame(game);
    grabFrame("level_text_fit_notice_left_pile");
    EXPECT_EQ(offTheScreen(frame, isNotice), "") << "the notice at the left pile";

    struct Corner {
        const char* name;
        float x, y;
    };
    for (const Corner& corner : {Corner{"top_left", 2, 2}, Corner{"top_right", 1022, 2},
                                 Corner{"bottom_left", 2, 766}, Corner{"bottom_right", 1022, 766}}) {
        SCOPED_TRACE(corner.name);
        level->scenery->foregroundParticles->particles.clear();
        level->scenery->foregroundParticles->addTextParticle(notice, corner.x, corner.y);
        frame = recordFrame(game);
        grabFrame(std::string("level_text_fit_notice_") + corner.name);
        EXPECT_EQ(offTheScreen(frame, isNotice), "") << "as it comes";
        game.runFrames(1000 / GameHarness::kFrameMillis);
        ASSERT_TRUE(noticeShown());
        frame = recordFrame(game);
        EXPECT_EQ(offTheScreen(frame, isNotice), "") << "a second on";
    }
}

}  // namespace
