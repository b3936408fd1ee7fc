// The screens around the levels looked at in drawn frames, as a player sees them: each area's board stands on a
// backdrop of its own that covers the screen and shows no other area's pictures nor a map icon, the world map has
// a clear daylight sky and names every open area beside its own picture at each stage of the campaign, no line
// runs down a story screen and the achievement board's flags hang inside the screen. GAME_TEST_FRAMES=<folder>
// keeps every frame looked at.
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

// The world map zoomed in on the board of `area` (from 0), the board shown; null when it did not come.
std::shared_ptr<tAreaSelect> zoomedOnBoard(GameHarness& game, int area) {
    auto map = openMap(game);
    if (!map) return nullptr;
    tLevelSelect& board = *map->levelAreas[size_t(area)];
    map->setZoomIn(board.iconX, board.iconY);
    board.state = LEVEL_SELECT_APPEARING;
    game.runFrames(frontendtest::kZoomFrames + 20);
    return board.state == LEVEL_SELECT_SHOWN ? map : nullptr;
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
// it draws is a picture of another area or the world map, which holds them all, nor the small icon the map shows
// of an area: a board shows its area in a large picture of its own, not the icon again framed among its buttons.
TEST(AreaBoardFrames, EachBoardCoversTheScreenWithItsOwnAreasPicturesOnly) {
    GameHarness game;
    newProfileUpTo(CAMPAIGN_LEVELS);
    for (int area = 0; area < LEVEL_SELECT_AREAS; ++area) {
        SCOPED_TRACE("the board of area " + std::to_string(area + 1));
        auto map = zoomedOnBoard(game, area);
        ASSERT_TRUE(map);
        tLevelSelect& board = *map->levelAreas[size_t(area)];
        std::vector<platform::ImageRef> icons;
        for (const auto& each : map->levelAreas) {
            icons.push_back(each->imgIcon);
            icons.push_back(each->imgIconHighlight);
        }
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
            EXPECT_EQ(std::count(icons.begin(), icons.end(), item.image), 0)
                << "the map's icon " << key << " drawn on the board at (" << item.x << ", " << item.y << ")";
        }
    }
}

// The room between two boxes (0 when they touch or overlap).
float gapBetween(float ax0, float ay0, float ax1, float ay1, float bx0, float by0, float bx1, float by1) {
    const float dx = std::max({0.0f, bx0 - ax1, ax0 - bx1});
    const float dy = std::max({0.0f, by0 - ay1, ay0 - by1});
    return std::hypot(dx, dy);
}

// At each stage of the campaign (a new player, then after each area) every open area's name on the map lies within
// a few pixels of its own icon and nearer to it than to any other icon.
TEST(WorldMapFrames, EveryOpenAreasNameSitsBesideItsOwnIconAtEachStage) {
    constexpr float kNameReach = 24;
    GameHarness game;
    for (int stage = 0; stage < LEVEL_SELECT_AREAS + 1; ++stage) {
        SCOPED_TRACE("after " + std::to_string(stage) + " areas");
        newProfileUpTo(stage * LEVELS_PER_AREA);
        auto map = openMap(game);
        ASSERT_TRUE(map);
        grabDrawnFrame(game, "map_stage_" + std::to_string(stage));
        textfit::record();
        game.runFrames(1);
        const textfit::Frame frame = textfit::take();
        struct Icon {
            float x0, y0, x1, y1;
        };
        std::vector<Icon> icons;
        for (const auto& area : map->levelAreas) {
            const float w = float(platform::ImageWidth(area->imgIcon)),
                        h = float(platform::ImageHeight(area->imgIcon));
            const float x = map->getXoffset(area->iconX), y = map->getYoffset(area->iconY);
            icons.push_back({x - w / 2, y - h / 2, x + w / 2, y + h / 2});
        }
        int names = 0;
        for (size_t a = 0; a < map->levelAreas.size(); ++a) {
            const tLevelSelect& area = *map->levelAreas[a];
            const auto text = std::find_if(frame.texts.begin(), frame.texts.end(),
                                           [&](const tDrawnText& t) { return t.text == area.mapName; });
            if (!area.isAvailable) {
                EXPECT_EQ(text, frame.texts.end()) << area.mapName << " named while the area is shut";
                continue;
            }
            ASSERT_NE(text, frame.texts.end()) << area.mapName << " is not on the map";
            ++names;
            const float tx0 = text->x, ty0 = text->y, tx1 = text->x + text->width, ty1 = text->y + text->height;
            const Icon& own = icons[a];
            const float gap = gapBetween(tx0, ty0, tx1, ty1, own.x0, own.y0, own.x1, own.y1);
            EXPECT_LE(gap, kNameReach) << area.mapName << " is " << gap << " px from its icon";
            for (size_t other = 0; other < icons.size(); ++other) {
                if (other == a || !map->levelAreas[other]->isAvailable) continue;
                const Icon& o = icons[other];
                const float otherGap = gapBetween(tx0, ty0, tx1, ty1, o.x0, o.y0, o.x1, o.y1);
                EXPECT_GT(otherGap, gap) << area.mapName << " is nearer " << map->levelAreas[other]->mapName;
            }
        }
        EXPECT_EQ(names, std::min(stage + 1, LEVEL_SELECT_AREAS));
    }
}

// The box round a drawn picture's ink on the screen, its turn and mirroring worked in.
struct ScreenBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

ScreenBox inkOnScreen(const platform::DrawnItem& item) {
    const platform::Pixmap pixels = platform::ImageFramePixels(item.image, item.frame);
    int left = pixels.width, top = pixels.height, right = 0, bottom = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (platform::alphaOf(pixels.at(x, y)) >= 64)
                left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1),
                bottom = std::max(bottom, y + 1);
    ScreenBox box;
    const float turn = item.rotation * float(M_PI) / 180;
    for (const float px : {float(left), float(right)})
        for (const float py : {float(top), float(bottom)}) {
            const float dx = (px - item.handleX) * item.scaleX, dy = (py - item.handleY) * item.scaleY;
            const float sx = item.x + dx * std::cos(turn) - dy * std::sin(turn);
            const float sy = item.y + dx * std::sin(turn) + dy * std::cos(turn);
            box.x0 = std::min(box.x0, sx), box.y0 = std::min(box.y0, sy);
            box.x1 = std::max(box.x1, sx), box.y1 = std::max(box.y1, sy);
        }
    return box;
}

// The world map's sky, above its highest peak, holds nothing but the sky where neither the map's title and
// instruction nor an icon stands: each row is one colour (no star, no planet in a daylight sky).
TEST(WorldMapFrames, TheSkyAboveTheMountainsIsClearDaylight) {
    constexpr int kSkyRows = 110;  // the tallest mountain's peak is lower
    GameHarness game;
    newProfileUpTo(CAMPAIGN_LEVELS);
    auto map = openMap(game);
    ASSERT_TRUE(map);
    map->areaSelectClouds->particles.clear();
    textfit::record();
    const platform::Pixmap shot = grabDrawnFrame(game, "map_sky");
    const textfit::Frame frame = textfit::take();
    std::vector<ScreenBox> covered;
    for (const tDrawnText& text : frame.texts)
        covered.push_back({text.x - 6, text.y - 6, text.x + text.width + 6, text.y + text.height + 6});
    for (const auto& area : map->levelAreas) {
        const float w = float(platform::ImageWidth(area->imgIcon)),
                    h = float(platform::ImageHeight(area->imgIcon));
        const float x = map->getXoffset(area->iconX), y = map->getYoffset(area->iconY);
        covered.push_back({x - w / 2 - 4, y - h / 2 - 4, x + w / 2 + 4, y + h / 2 + 4});
    }
    auto isCovered = [&](int x, int y) {
        return std::any_of(covered.begin(), covered.end(), [&](const ScreenBox& box) {
            return float(x) >= box.x0 && float(x) < box.x1 && float(y) >= box.y0 && float(y) < box.y1;
        });
    };
    int odd = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < kSkyRows; ++y) {
        const uint32_t sky = shot.at(shot.width - 1, y);
        for (int x = 0; x < shot.width; ++x) {
            if (isCovered(x, y)) continue;
            const uint32_t p = shot.at(x, y);
            const int off = std::abs(platform::redOf(p) - platform::redOf(sky)) +
                            std::abs(platform::greenOf(p) - platform::greenOf(sky)) +
                            std::abs(platform::blueOf(p) - platform::blueOf(sky));
            if (off <= 12) continue;
            if (odd++ == 0) firstX = x, firstY = y;
        }
    }
    EXPECT_EQ(odd, 0) << "pixels off the sky's colour, the first at " << firstX << ", " << firstY;
}

// The achievement board with nothing reached and with everything reached: every flag's cloth, and the icon it
// carries once reached, hangs whole inside the screen, a few pixels clear of its edges.
TEST(AchievementBoardFrames, EveryFlagHangsWholeInsideTheScreen) {
    constexpr float kEdge = 4;
    GameHarness game;
    for (const bool everything : {false, true}) {
        SCOPED_TRACE(everything ? "everything reached" : "nothing reached");
        newProfileUpTo(everything ? CAMPAIGN_LEVELS : 0);
        if (everything) {
            for (int a = 1; a <= ACHIEVEMENT_SLOTS; ++a) tUsers::currentUser->achievements[size_t(a)] = 1;
            for (int t = 1; t <= TOTEMS; ++t) tUsers::currentUser->totem[size_t(t)] = TOTEM_CELEBRATED;
        }
        tAchievements::init();
        g.gameState = STATE_ACHIEVEMENTS_INIT;
        game.runFrames(200);
        ASSERT_EQ(g.gameState, STATE_ACHIEVEMENTS_RUN);
        auto screen = liveScreen<tAchievementScreen>(STATE_ACHIEVEMENTS_RUN);
        ASSERT_TRUE(screen);
        platform::testing::MoveMouse(512, 40);  // over no flag: no hover box
        grabDrawnFrame(game, std::string("achievements_") + (everything ? "full" : "empty"));
        platform::RecordDrawing(true);
        screen->draw();
        const std::vector<platform::DrawnItem> items = platform::TakeDrawingRecord();
        platform::RecordDrawing(false);
        int flags = 0;
        for (const platform::DrawnItem& item : items) {
            if (item.image != screen->imgFlag && item.image != screen->imgIcon) continue;
            if (item.x <= 0) continue;  // the slots no achievement uses wait off the screen
            if (item.image == screen->imgFlag) ++flags;
            const ScreenBox box = inkOnScreen(item);
            EXPECT_GE(box.x0, kEdge) << keyOf(item.image) << " at " << item.x << ", " << item.y;
            EXPECT_LE(box.x1, 1024 - kEdge) << keyOf(item.image) << " at " << item.x << ", " << item.y;
            EXPECT_GE(box.y0, kEdge) << keyOf(item.image) << " at " << item.x << ", " << item.y;
        }
        EXPECT_EQ(flags, 22);
    }
}

// Thin dark lines across a frame: columns (rows) where, for more than half of the screen's height (width), a pixel
// is dark while the pixels three to either side of it are not and are alike, so that the line parts nothing (the
// outline of a board parts the board from what is round it). The first such column and row, or -1.
struct StrayLines {
    int column = -1, row = -1;
};

StrayLines strayLines(const platform::Pixmap& shot) {
    auto dark = [](uint32_t p) { return platform::redOf(p) + platform::greenOf(p) + platform::blueOf(p) < 240; };
    auto alike = [](uint32_t a, uint32_t b) {
        return std::abs(platform::redOf(a) - platform::redOf(b)) +
                   std::abs(platform::greenOf(a) - platform::greenOf(b)) +
                   std::abs(platform::blueOf(a) - platform::blueOf(b)) <
               60;
    };
    auto onALine = [&](uint32_t p, uint32_t before, uint32_t after) {
        return dark(p) && !dark(before) && !dark(after) && alike(before, after);
    };
    constexpr int kBeside = 3;
    StrayLines found;
    for (int x = kBeside; x < shot.width - kBeside && found.column < 0; ++x) {
        int rows = 0;
        for (int y = 0; y < shot.height; ++y)
            rows += onALine(shot.at(x, y), shot.at(x - kBeside, y), shot.at(x + kBeside, y));
        if (rows > shot.height / 2) found.column = x;
    }
    for (int y = kBeside; y < shot.height - kBeside && found.row < 0; ++y) {
        int columns = 0;
        for (int x = 0; x < shot.width; ++x)
            columns += onALine(shot.at(x, y), shot.at(x, y - kBeside), shot.at(x, y + kBeside));
        if (columns > shot.width / 2) found.row = y;
    }
    return found;
}

// Every step of every story screen, as each picture comes to rest and while the next slides or pops in: no thin
// line runs down or across the screen beside the pictures.
TEST(StoryFrames, NoThinLineRunsDownOrAcrossAnyStepOfAnyStory) {
    GameHarness game;
    for (int story = 1; story <= 7; ++story) {
        g.currentStoryboardNumber = story;
        g.storyboardInFlow = 0;
        g.gameState = STATE_STORYBOARD_INIT;
        game.runFrames(2);
        ASSERT_EQ(g.gameState, STATE_STORYBOARD_RUN);
        for (int step = 1; g.gameState == STATE_STORYBOARD_RUN && step <= 5; ++step) {
            const std::string name = "story_" + std::to_string(story) + "_" + std::to_string(step);
            SCOPED_TRACE(name);
            game.runFrames(150);
            const StrayLines still = strayLines(grabDrawnFrame(game, name));
            EXPECT_EQ(still.column, -1) << "a line down the screen at x " << still.column;
            EXPECT_EQ(still.row, -1) << "a line across the screen at y " << still.row;
            platform::testing::ClickMouse(int(frontendtest::StoryPlaces::kNextX),
                                          int(frontendtest::StoryPlaces::kNextY));
            game.runFrames(frontendtest::kPressFrames + 20);
            if (g.gameState != STATE_STORYBOARD_RUN) break;
            const StrayLines moving = strayLines(grabDrawnFrame(game, name + "_moving"));
            EXPECT_EQ(moving.column, -1) << "a line down the screen at x " << moving.column;
            EXPECT_EQ(moving.row, -1) << "a line across the screen at y " << moving.row;
        }
        g.gameState = STATE_MAIN_MENU_INIT;
        game.runFrames(2);
    }
}

// The credits, a step every four and a half seconds: no thin line runs down or across any of them either.
TEST(StoryFrames, NoThinLineRunsDownOrAcrossAnyStepOfTheCredits) {
    GameHarness game;
    g.gameState = STATE_CREDITS_INIT;
    game.runFrames(2);
    ASSERT_EQ(g.gameState, STATE_CREDITS_RUN);
    for (int step = 1; step <= 6 && g.gameState == STATE_CREDITS_RUN; ++step) {
        game.runFrames(step == 1 ? 150 : 282);
        if (g.gameState != STATE_CREDITS_RUN) break;
        const std::string name = "credits_" + std::to_string(step);
        SCOPED_TRACE(name);
        const StrayLines lines = strayLines(grabDrawnFrame(game, name));
        EXPECT_EQ(lines.column, -1) << "a line down the screen at x " << lines.column;
        EXPECT_EQ(lines.row, -1) << "a line across the screen at y " << lines.row;
    }
}

}  // namespace
