// A level won too late for any time score, played to its result panel: the star stands at the start of the arc,
// and of the rainbow only the lowest rows of its left leg show, at the star's foot: nothing of the arc above them,
// nothing of the right leg. LEVEL_SHOTS=<folder> keeps the panel (rainbow-none.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "level/levelStates.h"
#include "level/levelStyles.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tTargets.h"
#include "level/scenery/hazard_level.h"
#include "platform/graphics.h"
#include "platform/testing.h"

namespace {

class LateWin : public testsupport::HazardLevel {
protected:
    platform::Pixmap drawn() {
        game_.drawnFrame();
        return platform::GrabPixmap(0, 0, 1024, 768);
    }
};

TEST_F(LateWin, AtATimeScoreOfNoneOnlyTheLowestRowsOfTheLeftLegShow) {
    // Two seconds for the whole level: the house takes longer to build.
    tLevel& lv =
        open(3, STYLE_FOREST,
             {"LevelTime(2)", "GoodTime(1)", "resource_wood(20)", "building_house(10,11)", "target_houses(1)"});
    std::erase_if(lv.targets->targets, [](const tTargetRef& t) { return t->targetType != TARGET_HOUSES; });
    bool clicked = false;
    for (const auto& action : player_.offered())
        if (!clicked && action.label.rfind("build house", 0) == 0) {
            platform::testing::ClickMouse(int(action.x), int(action.y));
            clicked = true;
        }
    ASSERT_TRUE(clicked);
    for (int i = 0; i < 120 * 60 && lv.levelState != LEVELSTATE_COMPLETE; ++i) game_.runFrames(1);
    ASSERT_EQ(lv.levelState, LEVELSTATE_COMPLETE);
    tEndOfLevelPanel& panel = *lv.endLevelPanel;
    for (int i = 0; i < 60 * 60 && panel.substate < 7; ++i) game_.runFrames(1);
    ASSERT_EQ(panel.substate, 7);
    ASSERT_EQ(panel.timeScore, 0);
    EXPECT_FLOAT_EQ(panel.rainbow_totalPercentage, 0);

    if (const char* folder = std::getenv("LEVEL_SHOTS"))
        platform::SavePixmapPNG(drawn(), std::string(folder) + "/rainbow-none.png");
    // The rainbow with and without its picture; the turning star, which covers the left foot's start, is left
    // out of both.
    const platform::ImageRef rainbow = panel.img_rainbow, star = panel.img_rainbowStar;
    panel.img_rainbowStar = nullptr;
    const platform::Pixmap withRainbow = drawn();
    panel.img_rainbow = nullptr;
    const platform::Pixmap without = drawn();
    panel.img_rainbow = rainbow;
    panel.img_rainbowStar = star;

    // The feet stand on the arc's centre line, 370 px either side of its centre, and reach 10 rows below it.
    const int cx = int(panel.dx);
    const int cy = int(panel.dy) + platform::ImageHeight(rainbow) / 2 - 10;
    struct Part {
        const char* name;
        int left, right, top, bottom;
        bool shows;
    };
    for (const Part& part : {Part{"the left leg's lowest rows", cx - 420, cx - 300, cy, cy + 9, true},
                             Part{"the left leg above them", cx - 420, cx - 300, cy - 80, cy - 1, false},
                             Part{"the right leg", cx + 300, cx + 420, cy - 80, cy + 9, false}}) {
        int differ = 0;
        for (int y = part.top; y <= part.bottom; ++y)
            for (int x = part.left; x <= part.right; ++x) differ += withRainbow.at(x, y) != without.at(x, y);
        if (part.shows)
            EXPECT_GT(differ, 0) << part.name << " do not show";
        else
            EXPECT_EQ(differ, 0) << part.name << " shows";
    }
    for (const std::string& line : game_.logLines()) EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
}

}  // namespace
