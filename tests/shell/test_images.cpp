// The image table: reading "graphics.ini", look-ups by key with lazy loading and the placeholder,
// the loading screen's bar, and the images the shell shares.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tImages.h"
#include "shell/tScreen.h"
#include "support/scratch_data.h"

using testsupport::countOf;
using testsupport::openHeadlessGraphics;
using testsupport::writeFile;

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kMask = 0xFFFF49E9;  // (255, 73, 233): transparent in every table image

class ImageTableTest : public testsupport::ScratchDataTest {
protected:
    void SetUp() override {
        if (!openHeadlessGraphics()) GTEST_SKIP() << "no headless graphics";
        ScratchDataTest::SetUp();
        platform::AutoMidHandle(true);
        g.imgNoImage = platform::LoadImage(platform::Pixmap(3, 3, 0xFF00FF00));
    }

    // A picture of w x h in one colour, stored in the image archive as imgs/<name>.
    void addPicture(const std::string& name, int w, int h, uint32_t colour = kRed) {
        platform::Pixmap pixmap(w, h, colour);
        std::string path = dir.file("pack/imgs/" + name);
        writeFile(path, "");
        ASSERT_TRUE(platform::SavePixmapPNG(pixmap, path));
        packed.push_back("imgs/" + name);
    }
    // Writes iData.dat from the pictures added so far.
    void packArchive() {
        std::string command = "cd '" + dir.path() + "/pack' && rm -f ../iData.dat && zip -q ../iData.dat";
        for (const auto& entry : packed) command += " '" + entry + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    void writeTable(const std::string& text) { writeFile(dir.file("graphics.ini"), text); }
    std::shared_ptr<tImg> entry(size_t index) {
        auto it = tImages::imageList.begin();
        std::advance(it, index);
        return *it;
    }

    std::vector<std::string> packed;
};

}  // namespace

TEST_F(ImageTableTest, ReadsTheTableLines) {
    addPicture("hut.png", 4, 2);
    addPicture("sub/strip.png", 16, 4);
    packArchive();
    writeTable(
        "' loadPicture(commented, hut.png, 0)\n"
        "x\n"
        "\n"
        "loadPicture(\"hut\", \"hut.png\", 1)\r\n"
        "loadAnimPicture(strip, sub\\strip.png, 4, 4, 1, 2, 1)\n"
        "LOADPICTURE(eager,hut.png,0)\n"
        "loadPicture(short,hut.png)\n"
        " loadPicture(blank, hut.png, 1)\n"
        "loadSound(other, hut.png, 0)\n");
    ASSERT_EQ(loadImageDatabase(), 0);

    struct Expected {
        const char* id;
        const char* filename;
        int loaded, animated, framewidth, frameheight, startingFrame, maxFrames;
    };
    const Expected expected[] = {
        {"hut", "imgs\\hut.png", 0, 0, 0, 0, 0, 0},
        {"strip", "imgs\\sub\\strip.png", 0, 1, 4, 4, 1, 2},
        {"eager", "imgs\\hut.png", 1, 0, 0, 0, 0, 0},
        {"short", "imgs\\hut.png", 1, 0, 0, 0, 0, 0},  // the missing lazy field reads as 0
    };
    ASSERT_EQ(tImages::imageList.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); i++) {
        const auto& e = expected[i];
        auto img = entry(i);
        EXPECT_EQ(img->id, e.id);
        EXPECT_EQ(img->filename, e.filename) << e.id;
        EXPECT_EQ(img->loaded, e.loaded) << e.id;
        EXPECT_EQ(img->animated, e.animated) << e.id;
        EXPECT_EQ(img->framewidth, e.framewidth) << e.id;
        EXPECT_EQ(img->frameheight, e.frameheight) << e.id;
        EXPECT_EQ(img->startingFrame, e.startingFrame) << e.id;
        EXPECT_EQ(img->maxFrames, e.maxFrames) << e.id;
        if (e.loaded) {
            EXPECT_EQ(platform::ImageWidth(img->img), 4) << e.id;
        }
    }
    EXPECT_NE(log().find("loading images started."), std::string::npos);
    EXPECT_NE(log().find("Finished loading images."), std::string::npos);
}

TEST_F(ImageTableTest, LooksUpKeysIgnoringCaseAndTakesTheFirstOfTwo) {
    addPicture("first.png", 5, 5);
    addPicture("second.png", 7, 7);
    packArchive();
    tImages::loadPicture("Button.Small", "first.png", 0);
    tImages::loadPicture("button.small", "second.png", 0);
    EXPECT_EQ(platform::ImageWidth(tImages::getImage("BUTTON.SMALL")), 5);
    EXPECT_EQ(platform::ImageWidth(tImages::getImage("button.small")), 5);
}

TEST_F(ImageTableTest, ALazyStripIsLoadedWithItsFramesAtItsFirstLookUpOnly) {
    addPicture("strip.png", 12, 4);
    packArchive();
    tImages::loadAnimPicture("worker", "strip.png", 4, 4, 1, 2, 1);
    EXPECT_EQ(entry(0)->loaded, 0);

    platform::ImageRef first = tImages::getImage("worker");
    EXPECT_EQ(entry(0)->loaded, 1);
    EXPECT_EQ(platform::ImageWidth(first), 4);
    EXPECT_EQ(platform::ImageFrames(first), 2);

    // Later look-ups give the same picture without reading the archive again.
    platform::DeleteFile(dir.file("iData.dat"));
    EXPECT_EQ(tImages::getImage("WORKER"), first);
    EXPECT_EQ(countOf(log(), "Could not load"), 0);
}

TEST_F(ImageTableTest, TheMaskColourIsTransparentInLazyLoadsAfterTheTable) {
    platform::Pixmap pixmap(2, 1, kMask);
    pixmap.at(1, 0) = kRed;
    writeFile(dir.file("pack/imgs/masked.png"), "");
    ASSERT_TRUE(platform::SavePixmapPNG(pixmap, dir.file("pack/imgs/masked.png")));
    packed.push_back("imgs/masked.png");
    packArchive();
    writeTable("loadPicture(masked, masked.png, 1)\n");
    ASSERT_EQ(loadImageDatabase(), 0);

    platform::Pixmap loaded = platform::ImageFramePixels(tImages::getImage("masked"));
    ASSERT_EQ(loaded.width, 2);
    EXPECT_EQ(platform::alphaOf(loaded.at(0, 0)), 0);
    EXPECT_EQ(platform::alphaOf(loaded.at(1, 0)), 255);
}

TEST_F(ImageTableTest, AMissingKeyGivesThePlaceholderAndALogLineEachTime) {
    EXPECT_EQ(tImages::getImage("no.such.key"), g.imgNoImage);
    EXPECT_EQ(tImages::getImage("no.such.key"), g.imgNoImage);
    EXPECT_EQ(countOf(log(), "Could not find no.such.key"), 2);
}

TEST_F(ImageTableTest, AFailedLoadGivesThePlaceholderAndOneLogLine) {
    addPicture("real.png", 2, 2);
    packArchive();
    tImages::loadPicture("eager.gone", "gone\\eager.png", 0);
    tImages::loadPicture("lazy.gone", "lazy.png", 1);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(tImages::getImage("eager.gone"), g.imgNoImage);
        EXPECT_EQ(tImages::getImage("lazy.gone"), g.imgNoImage);
    }
    EXPECT_EQ(countOf(log(), "Could not load imgs\\gone\\eager.png"), 1);
    EXPECT_EQ(countOf(log(), "Could not load imgs\\lazy.png"), 1);
}

TEST_F(ImageTableTest, AMissingTableLeavesTheTableEmpty) {
    EXPECT_EQ(loadImageDatabase(), -1);
    EXPECT_TRUE(tImages::imageList.empty());
    EXPECT_NE(log().find("Could not find graphics.ini file to read image data from!"), std::string::npos);
}

TEST_F(ImageTableTest, TheLoadingBarShowsDoneOverTotalOfItsWidth) {
    g.imgLoadingScreen = platform::LoadImage(platform::Pixmap(1, 1, 0));
    g.imgLoadingBarTop = platform::LoadImage(platform::Pixmap(1, 1, 0));
    g.imgLoadingBarBottom = platform::LoadImage(platform::Pixmap(100, 10, kRed));
    struct Case {
        int done, total, redPixels;
    };
    // The bar is revealed from its left edge; a fill past the end is cut by the bar image itself.
    const Case cases[] = {{0, 4, 0}, {1, 4, 25}, {2, 3, 66}, {4, 4, 100}, {5, 4, 100}, {1, 0, 0}};
    platform::testing::SetManualClock(1000000);
    for (const auto& c : cases) {
        platform::testing::AdvanceClock(loadingScreenIntervalMillis());
        drawLoadingScreen(c.done, c.total, "caption");
        platform::Pixmap row = platform::GrabPixmap(0, 484, 1024, 1);
        int red = 0, firstRed = -1;
        for (int x = 0; x < row.width; x++)
            if ((row.at(x, 0) & 0xFFFFFF) == 0xFF0000) {
                if (firstRed < 0) firstRed = x;
                red++;
            }
        EXPECT_EQ(red, c.redPixels) << c.done << "/" << c.total;
        if (red) {
            EXPECT_EQ(firstRed, 462) << c.done << "/" << c.total;
        }
    }
    // The clip is put back to the whole screen.
    int x, y, w, h;
    platform::GetViewport(x, y, w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
}

// The screen is presented once a refresh interval at most, but the first and the last always show.
TEST_F(ImageTableTest, TheLoadingScreenIsPresentedOnceARefreshInterval) {
    g.imgLoadingScreen = platform::LoadImage(platform::Pixmap(1, 1, 0));
    g.imgLoadingBarTop = platform::LoadImage(platform::Pixmap(1, 1, 0));
    g.imgLoadingBarBottom = platform::LoadImage(platform::Pixmap(100, 10, kRed));
    auto redPixels = [] {
        platform::Pixmap row = platform::GrabPixmap(0, 484, 1024, 1);
        return int(std::count_if(row.pixels.begin(), row.pixels.end(),
                                 [](uint32_t p) { return (p & 0xFFFFFF) == 0xFF0000; }));
    };
    const int interval = loadingScreenIntervalMillis();
    EXPECT_GE(interval, 1000 / platform::RefreshRate());
    platform::testing::SetManualClock(1000000);
    struct Step {
        int advance, done, redPixels;
    };
    const Step steps[] = {
        {0, 1, 10},             // the first shows at once
        {0, 5, 10},             // within the same interval: left as it was
        {interval - 1, 6, 10},  // still within it
        {1, 7, 70},             // a whole interval on
        {0, 10, 100},           // the last shows at once
    };
    for (const Step& step : steps) {
        platform::testing::AdvanceClock(step.advance);
        drawLoadingScreen(step.done, 10, "caption");
        EXPECT_EQ(redPixels(), step.redPixels) << step.done;
    }
    // The same full bar once more (the image table's last line): not drawn and presented again, so what
    // was drawn over it since stays; the next table's full bar is.
    platform::SetColor(0, 255, 0);
    platform::DrawRect(0, 484, 1024, 1);
    platform::SetColor(255, 255, 255);
    drawLoadingScreen(11, 10, "caption");
    EXPECT_EQ(redPixels(), 0);
    drawLoadingScreen(10, 10, "another caption");
    EXPECT_EQ(redPixels(), 100);
}

TEST_F(ImageTableTest, SharedImagesComeFromTheirKeys) {
    // Each key gets a picture of its own width, so a global fetched under the wrong key shows.
    const char* keys[] = {"bl.blackScreen", "bl.showCircle", "particle.building", "bl.ProgressBar",
                          "particle.glowdot"};
    int width = 10;
    for (const char* key : keys) {
        addPicture(std::string(key) + ".png", width, 1);
        tImages::loadPicture(key, std::string(key) + ".png", 1);
        width++;
    }
    packArchive();
    loadSharedImages();
    EXPECT_EQ(platform::ImageWidth(g.imgBlackScreen), 10);
    EXPECT_EQ(platform::ImageWidth(g.imgShowCircle), 11);
    EXPECT_EQ(platform::ImageWidth(g.imgParticleBuilding), 12);
    EXPECT_EQ(platform::ImageWidth(g.imgProgressBar), 13);
    EXPECT_EQ(platform::ImageWidth(g.imgParticleGlowDot), 14);
    // The keys not in this table give the placeholder.
    EXPECT_EQ(g.imgButtonBacking, g.imgNoImage);
    EXPECT_EQ(countOf(log(), "Could not find "), 15);
}

TEST_F(ImageTableTest, TheShippedTableHoldsEverySharedImage) {
    std::string data = testsupport::dataDir();
    if (platform::FileType(data + "/graphics.ini") != platform::FILETYPE_FILE ||
        platform::FileType(data + "/iData.dat") != platform::FILETYPE_FILE)
        GTEST_SKIP() << "no built data set";
    std::optional<std::string> password;
    if (auto ini = platform::LoadText(data + "/archive.ini")) {
        for (size_t start = 0; start < ini->size();) {
            size_t end = ini->find('\n', start);
            std::string line = ini->substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (bl::findCommand("ArchivePassword", line)) password = bl::getSetting(line);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    if (password) platform::SetZipStreamPassword("iData.dat", *password);
    platform::SetBaseDir(data);
    // Every line is read lazily here: the test looks only at the shared keys.
    auto table = platform::LoadText("graphics.ini");
    ASSERT_TRUE(table);
    for (size_t start = 0; start < table->size();) {
        size_t end = table->find('\n', start);
        std::string line = table->substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 1 && line[0] != '\'') processImageCommand(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    loadSharedImages();
    platform::ClearZipStreamPasswords();
    EXPECT_EQ(countOf(log(), "Could not find "), 0) << log();
    EXPECT_EQ(countOf(log(), "Could not load "), 0) << log();
    EXPECT_GE(platform::ImageFrames(g.imgProgressBar), 3);
    EXPECT_GE(platform::ImageWidth(g.imgBlackScreen), 40);
}

// --- letting pictures go between screens -----------------------------------------------------------

namespace {

constexpr int kSceneInit = 910;
constexpr int kSceneRun = 911;

// A screen that looks up the pictures it is told to when it is made, and keeps them while it lives.
class PictureScreen : public tScreen {
public:
    explicit PictureScreen(const std::vector<std::string>& keys) {
        for (const auto& key : keys) pictures.push_back(tImages::getImage(key));
    }
    void doEvents() override {}
    void draw() override {}
    std::vector<platform::ImageRef> pictures;
};

class PictureRelease : public ImageTableTest {
protected:
    void SetUp() override {
        ImageTableTest::SetUp();
        if (IsSkipped()) return;
        for (const char* name : {"forest.png", "temple.png", "panel.png", "button.png"}) addPicture(name, 8, 8);
        packArchive();
        writeTable(
            "loadPicture(forest, forest.png, 1)\n"
            "loadPicture(temple, temple.png, 1)\n"
            "loadPicture(panel, panel.png, 1)\n"
            "loadPicture(button, button.png, 0)\n"
            "loadPicture(missing, missing.png, 1)\n");
        ASSERT_EQ(loadImageDatabase(), 0);
        // The screen is made anew at every visit, as a level is, and let go when its run state is left.
        registry.registerKind(
            kSceneInit, kSceneRun, [this] { return std::make_shared<PictureScreen>(nextKeys); }, true);
    }
    // Makes the screen with these pictures and leaves it, as the game leaves a level for the next one.
    void visit(std::vector<std::string> keys) {
        nextKeys = std::move(keys);
        g.gameState = kSceneInit;
        registry.dispatch(kSceneInit);
        registry.dispatch(kSceneRun);
        g.gameState = kSceneInit;
        registry.dispatch(kSceneRun);  // the run state is left: the screen goes at the end of this frame
    }
    bool loaded(const std::string& key) {
        for (const auto& entry : tImages::imageList)
            if (entry->id == key) return entry->loaded == 1 && entry->img != nullptr;
        return false;
    }

    Screens registry;
    std::vector<std::string> nextKeys;
};

}  // namespace

TEST_F(PictureRelease, APictureGoesWithTheLastScreenThatLookedItUp) {
    struct Step {
        std::vector<std::string> keys;
        std::vector<std::string> held, gone;
        int newLoads;
    };
    const Step steps[] = {
        {{"forest", "panel"}, {"forest", "panel", "button"}, {"temple"}, 2},
        {{"forest"}, {"forest", "button"}, {"panel", "temple"}, 0},  // the next level of the area loads nothing
        {{"forest", "panel"}, {"forest", "panel"}, {"temple"}, 1},   // a picture let go loads again when asked
        {{"temple"}, {"temple", "button"}, {"forest", "panel"}, 1},  // the next area's come, the last one's go
        {{}, {"button"}, {"forest", "temple", "panel"}, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const int before = tImages::picturesLoaded;
        visit(steps[i].keys);
        EXPECT_EQ(tImages::picturesLoaded - before, steps[i].newLoads) << "step " << i;
        for (const auto& key : steps[i].held) EXPECT_TRUE(loaded(key)) << "step " << i << ": " << key;
        for (const auto& key : steps[i].gone) EXPECT_FALSE(loaded(key)) << "step " << i << ": " << key;
    }
}

TEST_F(PictureRelease, APictureHeldElsewhereOrThatFailedToLoadStays) {
    platform::ImageRef kept = tImages::getImage("temple");  // held outside any screen, like a shared global
    visit({"missing"});
    EXPECT_EQ(countOf(log(), "Could not load imgs\\missing.png"), 1);
    visit({"forest"});
    visit({});
    EXPECT_TRUE(loaded("temple"));
    EXPECT_EQ(tImages::getImage("temple"), kept) << "no second copy of a picture still held";
    EXPECT_EQ(tImages::getImage("missing"), g.imgNoImage);
    EXPECT_EQ(countOf(log(), "Could not load imgs\\missing.png"), 1) << "a failed load is not tried again";
}
