// The hover pop-ups of a small village's buildings, played headless: the mouse is moved onto a building's
// worker buttons where they are drawn, and the picture of the frame is compared with one without hover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScreen.h"
#include "level/levelStates.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tCircleOut.h"
#include "shell/tFonts.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

struct Rect {
    int left = kScreenW, top = kScreenH, right = -1, bottom = -1;  // inclusive; empty while right < left
    bool empty() const { return right < left; }
    void add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

bool near(uint32_t pixel, int r, int gr, int b) {
    return std::abs(platform::redOf(pixel) - r) <= 3 && std::abs(platform::greenOf(pixel) - gr) <= 3 &&
           std::abs(platform::blueOf(pixel) - b) <= 3;
}

bool strongRed(uint32_t pixel) {
    return platform::redOf(pixel) >= 120 && platform::greenOf(pixel) < 60 && platform::blueOf(pixel) < 60;
}

tBuilding* firstOfType(const tLevel& level, int type) {
    for (const auto& building : level.buildings->buildings)
        if (building->buildingType == type) return building.get();
    return nullptr;
}

// A village of one floor below and one above: the chief hut and a ruined house on the ground, a ruined sawmill
// up the ladder, and the ten wood that pay for either.
std::vector<std::string> village() {
    std::istringstream text(
        testsupport::readFile(testsupport::testsDir() + "/level/fixtures/one_house_village.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

class Popups : public ::testing::Test {
protected:
    static testsupport::HarnessOptions options(const testsupport::TempDir& data) {
        testsupport::HarnessOptions options = testsupport::drawn();
        options.baseDir = data.path();
        return options;
    }

    void SetUp() override {
        testsupport::Autoplayer player(game);
        ASSERT_TRUE(player.openLevel(1));
        ASSERT_TRUE(player.passConversation());
        ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
        ASSERT_TRUE(levelScreen::current());
        level = levelScreen::current().get();
        ASSERT_NE(level->conversationState(), CONVERSATION_RUNNING);
    }

    // The picture of the next frame with the mouse at (x, y).
    platform::Pixmap frameWithMouseAt(int x, int y) {
        platform::testing::MoveMouse(x, y);
        game.runFrames(1);
        return platform::GrabPixmap(0, 0, kScreenW, kScreenH);
    }

    platform::Pixmap frameHovering(const tBuilding& building) {
        return frameWithMouseAt(int(building.buttons->dx), int(building.buttons->dy));
    }

    // Where the pop-up box is painted: pixels in the box colour that the frame without hover lacks.
    static Rect boxArea(const platform::Pixmap& hovered, const platform::Pixmap& plain) {
        Rect area;
        for (int y = 0; y < hovered.height; ++y)
            for (int x = 0; x < hovered.width; ++x)
                if (near(hovered.at(x, y), 218, 179, 117) && !near(plain.at(x, y), 218, 179, 117)) area.add(x, y);
        return area;
    }

    static int strongRedPixels(const platform::Pixmap& shot, int x, int y, int w, int h) {
        int count = 0;
        for (int yy = std::max(0, y); yy < std::min(shot.height, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(shot.width, x + w); ++xx)
                count += strongRed(shot.at(xx, yy));
        return count;
    }

    testsupport::TempDir dataCopy_;
    bool written_ =
        (testsupport::linkBuiltData(dataCopy_), testsupport::writeLevelScript(dataCopy_, 1, village()), true);
    testsupport::GameHarness game{options(dataCopy_)};
    tLevel* level = nullptr;
};

TEST_F(Popups, HoveringABuildingsButtonsShowsItsBuildOrProductionPopup) {
    tBuilding* house = firstOfType(*level, BUILDING_HOUSE);
    tBuilding* sawmill = firstOfType(*level, BUILDING_SAWMILL);
    ASSERT_TRUE(house && sawmill);
    // The sawmill is taken as finished, so that its buttons offer gathering.
    sawmill->state = BUILDINGSTATE_PRODUCING;

    struct Case {
        const char* name;
        tBuilding* building;
        bool producing;
        const std::string* title;
        float height;
    };
    // The house costs one entry of wood: title, its row, then the worker row. The sawmill takes no input
    // and gives wood: title, the worker row, then its output.
    const Case cases[] = {{"house", house, false, &house->rebuildText, (1 + 2) * 40 - 20},
                          {"sawmill", sawmill, true, &sawmill->gatheringText, (0 + 3) * 50 - 30}};

    const platform::Pixmap plain = frameWithMouseAt(5, 740);
    EXPECT_EQ(level->resources->selectedBuildingR, nullptr);
    EXPECT_EQ(level->resources->selectedBuildingG, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.title->empty());
        for (int frame = 0; frame < 3; ++frame) {
            const platform::Pixmap hovered = frameHovering(*c.building);
            // The buttons name the building again every frame it stays hovered.
            EXPECT_EQ(level->resources->selectedBuildingR, c.producing ? nullptr : c.building);
            EXPECT_EQ(level->resources->selectedBuildingG, c.producing ? c.building : nullptr);
            if (frame > 0) continue;

            const float w = tResources::popupWidth(*c.title, "resource.12", 120);
            float px = 0, py = 0;
            tResources::placePopup(w, c.height, px, py);
            const Rect area = boxArea(hovered, plain);
            ASSERT_FALSE(area.empty()) << "no pop-up box was drawn";
            EXPECT_GE(area.left, 0);
            EXPECT_GE(area.top, 0);
            EXPECT_LT(area.right, kScreenW);
            EXPECT_LT(area.bottom, kScreenH);
            // The box spans the pop-up's content with 2 px and its padding to spare on each side.
            const float padX = tResources::kPopupPadX, padY = tResources::kPopupPadY;
            EXPECT_NEAR(area.left, px - 2 - padX, 2);
            EXPECT_NEAR(area.top, py - 2 - padY, 2);
            EXPECT_NEAR(area.right, px + w + 1 + padX, 2);
            EXPECT_NEAR(area.bottom, py + c.height + 1 + padY, 2);
        }
    }

    // Away from the buttons the next frame shows nothing and names nothing.
    const platform::Pixmap after = frameWithMouseAt(5, 740);
    EXPECT_EQ(level->resources->selectedBuildingR, nullptr);
    EXPECT_EQ(level->resources->selectedBuildingG, nullptr);
    EXPECT_TRUE(boxArea(after, plain).empty());
}

TEST_F(Popups, ACostTheStockCannotCoverShowsItsAmountInRed) {
    tBuilding* house = firstOfType(*level, BUILDING_HOUSE);
    tBuilding* sawmill = firstOfType(*level, BUILDING_SAWMILL);
    ASSERT_TRUE(house && sawmill);
    ASSERT_EQ(level->resources->isResourceAvailable(RESOURCE_WOOD, 10), 1);

    // The amount of the sawmill's wood cost is written beside its icon on the first row.
    auto costAmountRedPixels = [&](const platform::Pixmap& shot) {
        const float w = tResources::popupWidth(sawmill->rebuildText, "resource.12", 120);
        float px = 0, py = 0;
        tResources::popupPosition(w, (1 + 2) * 40 - 20, px, py);
        const float ix = px + 20, row = py + 40;
        return strongRedPixels(shot, int(ix + 18), int(row - 10), 40, 24);
    };
    EXPECT_EQ(costAmountRedPixels(frameHovering(*sawmill)), 0) << "the stock holds the 10 wood";

    // Building the house spends all the wood.
    platform::testing::ClickMouse(int(house->buttons->dx), int(house->buttons->dy));
    game.runFrames(1);
    ASSERT_EQ(level->resources->isResourceAvailable(RESOURCE_WOOD, 1), 0);
    EXPECT_GT(costAmountRedPixels(frameHovering(*sawmill)), 10) << "the 10 wood are no longer in stock";
}

}  // namespace
