// The goal panel with every number of goals a level can have, as a player sees it in the headless game with
// the real fonts, texts and pictures: each line on the board, clear of the others and of the Menu button.
// LEVEL_SHOTS=<folder> keeps the frames (goals_level15.png, goals_every_kind.png) to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/levelScreen.h"
#include "level/panels/tTargets.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tButton.h"
#include "shell/tCircleOut.h"
#include "shell/tFonts.h"
#include "shell/tss.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

struct Box {
    float left, top, right, bottom;
};

bool overlaps(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

std::string describe(const Box& box) {
    return "(" + std::to_string(int(box.left)) + ", " + std::to_string(int(box.top)) + ") - (" +
           std::to_string(int(box.right)) + ", " + std::to_string(int(box.bottom)) + ")";
}

// Where a picture drawn at (x, y) covers the screen.
Box pictureBox(const platform::ImageRef& image, float x, float y) {
    const float left = x - platform::ImageHandleX(image);
    const float top = y - platform::ImageHandleY(image);
    return {left, top, left + float(platform::ImageWidth(image)), top + float(platform::ImageHeight(image))};
}

// The Menu button's face and its shadow.
Box menuBox(const tButton& button) {
    Box box = pictureBox(button.img, button.dx, button.dy);
    box.right += float(button.dropShaddowAmount);
    box.bottom += float(button.dropShaddowAmount);
    return box;
}

// The board's planks: the picture's width, from its top row's upper rim to the screen's bottom edge. The
// lines' room ends 10 px inside each edge, where the board's inlays end, and a line starts 5 px into the
// left inlay, clear of the rim and the screen's edge.
Box linesRoom(const tTargets& panel) {
    const Box picture = pictureBox(panel.img, panel.dx, panel.dy - panel.extraHeight());
    return {picture.left + 15, picture.top + 4, picture.right - 10, float(g.virtualHeight)};
}

// Where goal line i lies at its widest, tick included; one pixel of the letters' box may touch the next
// row's, as the rows stand 26 px apart.
Box lineBox(const tTargets& panel, int i) {
    float x = 0, y = 0;
    panel.linePosition(i, x, y);
    return {x, y, x + panel.targets[size_t(i)]->widestLine(), y + tFonts::getFontHeight("targets") - 1};
}

// Where the tick of goal i would be drawn.
Box tickBox(const tTargets& panel, int i) {
    float x = 0, y = 0;
    panel.linePosition(i, x, y);
    const float right = x + panel.targets[size_t(i)]->widestLine();
    return {right - tFonts::getTextWidth(tss::gettxt("[mm_tick]"), "symbols3"), y - 5, right,
            y - 5 + tFonts::getFontHeight("symbols3")};
}

// Every line of `panel` on its board, clear of each other and of the Menu button.
void expectLinesFit(const tTargets& panel, const Box& menu) {
    const Box room = linesRoom(panel);
    EXPECT_FALSE(overlaps(pictureBox(panel.img, panel.dx, panel.dy), menu))
        << "the board lies under the Menu button";
    std::vector<Box> lines;
    for (int i = 0; i < int(panel.targets.size()); ++i) {
        const Box line = lineBox(panel, i);
        EXPECT_TRUE(inside(line, room))
            << "goal " << i << " at " << describe(line) << " is off the board " << describe(room);
        EXPECT_FALSE(overlaps(line, menu))
            << "goal " << i << " at " << describe(line) << " runs under the Menu button";
        const Box tick = tickBox(panel, i);
        EXPECT_TRUE(inside(tick, room))
            << "the tick of goal " << i << " at " << describe(tick) << " is off the board";
        EXPECT_FALSE(overlaps(tick, menu)) << "the tick of goal " << i << " runs under the Menu button";
        for (size_t j = 0; j < lines.size(); ++j)
            EXPECT_FALSE(overlaps(line, lines[j])) << "goals " << j << " and " << i << " overlap";
        lines.push_back(line);
    }
}

// A walkway with the chief hut and a house, and the goals of `goals`; no opening scene.
std::vector<std::string> village(const std::vector<std::string>& goals) {
    std::vector<std::string> lines = {"LevelStyle(1)", "StartingPeople(2)", "LevelTime(300)", "GoodTime(200)"};
    for (int x = 2; x <= 23; ++x) lines.push_back("create_platform(" + std::to_string(x) + ",14)");
    lines.insert(lines.end(), {"building_chiefhut(4,13)", "building_house(12,13)"});
    lines.insert(lines.end(), goals.begin(), goals.end());
    return lines;
}

class GoalPanel : public ::testing::Test {
protected:
    // Opens campaign level `number` and waits until the goal panel, the clock and the Menu button have
    // slid in.
    tLevel& open(int number) {
        g.skipConversations = 1;
        g.currentLevelNumber = number;
        g.gameState = STATE_LEVEL_INIT;
        game_.runFrames(2);
        for (int i = 0; i < 300 && g.circleTransition && g.circleTransition->active; ++i) game_.runFrames(1);
        EXPECT_EQ(g.gameState, STATE_LEVEL_RUN);
        level_ = levelScreen::current();
        float lastMenuY = -1;
        for (int i = 0; i < 300; ++i) {
            game_.runFrames(1);
            const bool panelIn = level_->targets->dy == level_->targets->shownY();
            if (panelIn && level_->menuButton->dy == lastMenuY) break;
            lastMenuY = level_->menuButton->dy;
        }
        return *level_;
    }
    // The next frame, drawn and grabbed.
    platform::Pixmap shot(const std::string& name) {
        platform::testing::DrawFrames(true);
        game_.runFrames(1);
        platform::testing::DrawFrames(false);
        platform::Pixmap frame = platform::GrabPixmap(0, 0, g.virtualWidth, g.virtualHeight);
        if (const char* folder = std::getenv("LEVEL_SHOTS"))
            platform::SavePixmapPNG(frame, std::string(folder) + "/" + name + ".png");
        return frame;
    }

    testsupport::TempDir dataCopy_;
    bool copied_ = (testsupport::linkBuiltData(dataCopy_), true);
    testsupport::GameHarness game_{testsupport::HarnessOptions{dataCopy_.path()}};
    tLevelRef level_;
};

TEST_F(GoalPanel, OneToEveryKindOfGoalStayOnTheBoardClearOfEachOtherAndOfTheMenuButton) {
    testsupport::writeLevelScript(dataCopy_, 1, village({"target_houses(1)"}));
    const tLevel& level = open(1);
    const Box menu = menuBox(*level.menuButton);
    ASSERT_GT(tFonts::getFontHeight("targets"), 0);

    // Every kind of goal at once is the most a level can have; the kinds in the table's order and the other
    // way round, with three-digit values.
    std::vector<const tTargetKind*> kinds;
    for (const tTargetKind& kind : targetKinds()) kinds.push_back(&kind);
    for (const bool reversed : {false, true}) {
        if (reversed) std::reverse(kinds.begin(), kinds.end());
        for (size_t count = 1; count <= kinds.size(); ++count) {
            SCOPED_TRACE(std::to_string(count) + (reversed ? " goals from the table's end" : " goals"));
            tTargets panel;
            panel.img = level.targets->img;
            panel.dx = level.targets->dx;
            for (size_t i = 0; i < count; ++i) panel.targets.push_back(tTarget::init(kinds[i]->id, 100, &panel));
            panel.layOut();
            panel.dy = panel.shownY();
            expectLinesFit(panel, menu);
            if (count <= 6) {
                EXPECT_EQ(panel.rows, 2) << "a few goals keep the two rows";
            }
        }
    }
}

TEST_F(GoalPanel, LevelFifteenTwelveGoalsAndEveryKindOfGoalAsTheyAreDrawn) {
    // Level 15's goals and four more, bread and tools last; the stone is there from the start, so its line
    // shows its tick.
    testsupport::writeLevelScript(
        dataCopy_, 2,
        village({"target_houses(3)", "target_sawmills(1)", "target_windmills(1)", "target_bakeries(1)",
                 "target_toolsheds(1)", "target_weatherStations(1)", "target_woodPiles(2)", "target_rockPiles(2)",
                 "target_wood(30)", "target_stone(10)", "target_bread(3)", "target_tools(3)",
                 "resource_stone(10)"}));
    std::vector<std::string> everyKind;
    for (const tTargetKind& kind : targetKinds())
        everyKind.push_back(std::string("target_") + kind.scriptKey + "(3)");
    testsupport::writeLevelScript(dataCopy_, 3, village(everyKind));
    const struct {
        const char* name;
        int level;
        size_t goals;  // 0: as the level has them
    } cases[] = {{"goals_level15", 15, 0}, {"goals_twelve", 2, 12}, {"goals_every_kind", 3, targetKinds().size()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tLevel& level = open(c.level);
        const tTargets& panel = *level.targets;
        ASSERT_FALSE(panel.targets.empty());
        if (c.goals) {
            ASSERT_EQ(panel.targets.size(), c.goals);
        }
        shot(c.name);
        expectLinesFit(panel, menuBox(*level.menuButton));
        // Each line as it was drawn: its letters where the layout put them.
        const float lineHeight = tFonts::getFontHeight("targets");
        for (size_t i = 0; i < panel.targets.size(); ++i) {
            const tTarget& goal = *panel.targets[i];
            float x = 0, y = 0;
            panel.linePosition(int(i), x, y);
            EXPECT_EQ(goal.dx, x);
            EXPECT_EQ(goal.dy, y + lineHeight / 2);
            EXPECT_LE(goal.myWidth, goal.widestLine());
        }
    }
}

}  // namespace
