// The screens around the levels looked at in drawn frames, as a player sees them: each area's board stands on a
// backdrop of its own that covers the screen and shows no other area's pictures. GAME_TEST_FRAMES=<folder> keeps
// every frame looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/achievements/tAchievementScreen.h"
#include "frontend/frontend_support.h"
#include "frontend/story/TStoryboard.h"
#include "frontend/worldMap/tAreaSelect.h"
#include "frontend/worldMap/tLevelSelect.h"
#include "frontend/worldMap/tLevelSelectforestClouds.h"
#include "level/achievements/tAchievements.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tImages.h"
#include "shell/tUsers.h"
#include "support/kept_frames.h"
#include "support/text_fit.h"

namespace {

using testsupport::GameHarness;
using testsupport::grabDrawnFrame;

// A profile that has won every level up to `lastLevel`, with the bonus levels and challenges they open.
void winUpTo(tUser& user, int lastLevel) {
    for (int n = 1; n <= lastLevel; ++n)
        user.levelScores[size_t(n)] = 1000 + n, user.levelMerits[size_t(n)] = n % 3;
    for (int b = 1; b <= lastLevel / 15; ++b) user.BonusScores[size_t(b)] = 900, user.BonusMerits[size_t(b)] = 2;
    for (int c = 1; c <= lastLevel / 5; ++c)
        user.challengeLevelScores[size_t(c)] = 800, user.challengeLevelMerits[size_t(c)] = c % 3;
}

void newProfileUpTo(int lastLevel) {
    *tUsers::currentUser = tUser{};
    tUsers::currentUser->name = "Ada";
    winUpTo(*tUsers::currentUser, lastLevel);
}

std::shared_ptr<tAreaSelect> openMap(GameHarness& game) {
    g.gameState = STATE_AREA_SELECT_INIT;
    game.runFrames(120);  // the fade from black
    return liveScreen<tAreaSelect>(STATE_AREA_SELECT_RUN);
}

// The image table's key of a drawn picture.
std::string keyOf(const platform::ImageRef& image) {
    for (const auto& entry : tImages::imageList)
        if (image && entry->img == image) return entry->id;
    return "";
}

// The words of an image key that name an area: a picture of that area's own.
const std::vector<std::vector<std::string>> kAreaWords = {
    {"island", "forest"}, {"temple"}, {"sea", "underwater"}, {"underground", "caves", "cave"}, {"space"}};

// The area a key's words name, or -1 for a picture every board shares (buttons, badges, clouds).
int areaOfKey(const std::string& key) {
    std::vector<std::string> words;
    for (size_t start = 0; start <= key.size();) {
        size_t dot = key.find('.', start);
        if (dot == std::string::npos) dot = key.size();
        words.push_back(key.substr(start, dot - start));
        start = dot + 1;
    }
    for (size_t area = 0; area < kAreaWords.size(); ++area)
        for (const std::string& word : kAreaWords[area])
            if (std::find(words.begin(), words.end(), word) != words.end()) return int(area);
    return -1;
}

// Pixels of two grabs of the same screen that differ, row by row: the first and last row and how many.
struct Differences {
    int pixels = 0, firstRow = -1, lastRow = -1;
};

Differences differences(const platform::Pixmap& a, const platform::Pixmap& b) {
    Differences d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            ++d.pixels;
            if (d.firstRow < 0) d.firstRow = y;
            d.lastRow = y;
        }
    return d;
}

// Each board with everything open. Its first picture is a backdrop of its own area over the whole screen: with the
// map under it taken away and the screen cleared to another colour, not a pixel of the board changes; and nothing
// it draws is a picture of another area or the world map, which holds them all.
TEST(AreaBoardFrames, EachBoardCoversTheScreenWithItsOwnAreasPicturesOnly) {
    GameHarness game;
    newProfileUpTo(CAMPAIGN_LEVELS);
    for (int area = 0; area < LEVEL_SELECT_AREAS; ++area) {
        SCOPED_TRACE("the board of area " + std::to_string(area + 1));
        auto map = openMap(game);
        ASSERT_TRUE(map);
        tLevelSelect& board = *map->levelAreas[size_t(area)];
        map->setZoomIn(board.iconX, board.iconY);
        board.state = LEVEL_SELECT_APPEARING;
        game.runFrames(frontendtest::kZoomFrames + 20);
        ASSERT_EQ(board.state, LEVEL_SELECT_SHOWN);
        grabDrawnFrame(game, "board_" + std::to_string(area + 1));

        // The drifting clouds move between two frames: they are left out of the comparison.
        std::erase_if(board.levelImages, [](const auto& image) {
            return std::dynamic_pointer_cast<tLevelSelectforestClouds>(image) != nullptr;
        });
        map->areaSelectClouds->particles.clear();
        const platform::Pixmap over = grabDrawnFrame(game, "board_" + std::to_string(area + 1) + "_still");
        map->imgBackground = nullptr;
        platform::SetClsColor(255, 0, 255);
        const platform::Pixmap alone = grabDrawnFrame(game, "board_" + std::to_string(area + 1) + "_alone");
        platform::SetClsColor(0, 0, 0);
        const Differences d = differences(over, alone);
        EXPECT_EQ(d.pixels, 0) << "what lies under the board shows through between rows " << d.firstRow << " and "
                               << d.lastRow;

        platform::RecordDrawing(true);
        board.draw();
        const std::vector<platform::DrawnItem> items = platform::TakeDrawingRecord();
        platform::RecordDrawing(false);
        ASSERT_FALSE(items.empty());
        for (const platform::DrawnItem& item : items) {
            if (item.kind != platform::DrawnKind::Picture) continue;
            const std::string key = keyOf(item.image);
            EXPECT_NE(key, "levelSelect.background.main") << "the world map drawn on the board";
            const int of = areaOfKey(key);
            EXPECT_TRUE(of < 0 || of == area) << key << " is a picture of area " << of + 1;
        }
    }
}

}  // namespace
