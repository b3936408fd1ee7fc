// A level won too late for any time score, played to its result panel: the rainbow stays empty, neither of
// its feet showing, only the star standing at the start of the arc. LEVEL_SHOTS=<folder> keeps the panel
// (rainbow-none.png).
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

TEST_F(LateWin, AtATimeScoreOfNoneTheRainbowShowsNothingOfItsFeet) {
    // Two seconds for the whole level: the house takes longer to build.
    tLevel& lv = open(3, STYLE_FOREST, {"LevelTime(2)", "GoodTime(1)", "resource_wood(20)", "building_house(10,11)",
                                        "target_houses(1)"});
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

    const platform::Pixmap withRainbow = drawn();
    if (const char* folder = std::getenv("LEVEL_SHOTS"))
        platform::SavePixmapPNG(withRainbow, std::string(folder) + "/rainbow-none.png");
    const platform::ImageRef rainbow = panel.img_rainbow;
    panel.img_rainbow = nullptr;
    const platform::Pixmap without = drawn();
    panel.img_rainbow = rainbow;

    // The feet stand on the arc's centre line, 370 px either side of its centre; the star covers the left
    // one's start.
    const int cx = int(panel.dx);
    const int cy = int(panel.dy) + platform::ImageHeight(rainbow) / 2 - 10;
    const int starRight = int(panel.dx - panel.layout.rainbowRadius) + platform::ImageWidth(panel.img_rainbowStar) / 2;
    struct Foot {
        const char* name;
        int left, right;
    };
    for (const Foot& foot : {Foot{"left", starRight + 1, cx - 300}, Foot{"right", cx + 300, cx + 420}}) {
        int differ = 0;
        for (int y = cy - 12; y <= cy + 12; ++y)
            for (int x = foot.left; x <= foot.right; ++x)
                differ += withRainbow.at(x, y) != without.at(x, y);
        EXPECT_EQ(differ, 0) << "the " << foot.name << " foot shows";
    }
    for (const std::string& line : game_.logLines()) EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
}

}  // namespace
