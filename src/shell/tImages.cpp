/*
 * Keeps the table of pictures by key, loads them at once or on first look-up, and shows a progress
 * bar while the table is read. loadImageDatabase passes each line to processImageCommand, which
 * adds an entry; getImage later finds it, loads it if needed and stamps it with the current screen
 * number. beginScreen raises that number and releaseUnusedPictures compares the stamps with it, so
 * a screen's look-ups belong between the two calls. The placeholder and loading-screen pictures
 * come from the globals and are used from the first entries on.
 */
#include "shell/tImages.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tFonts.h"
#include "shell/tss.h"

std::list<std::shared_ptr<tImg>> tImages::imageList;
bool tImages::loadingPresented = false;
int64_t tImages::lastLoadingPresent = 0;
std::string tImages::lastBarShown;
int tImages::screensBegun = 0;
int tImages::picturesLoaded = 0;

namespace {

const char* const kTableFile = "graphics.ini";

// Turns the entry's backslashes into slashes, so "imgs\a.png" is read from
// "zip::iData.dat//imgs/a.png".
void loadEntry(tImg& entry) {
    std::string url = tImages::getFolder() + entry.filename;
    std::replace(url.begin(), url.end(), '\\', '/');
    if (entry.animated)
        entry.img = platform::LoadAnimImage(url, entry.framewidth, entry.frameheight, entry.startingFrame,
                                            entry.maxFrames);
    else
        entry.img = platform::LoadImage(url);
    if (!entry.img) {
        entry.img = g.imgNoImage;
        bl::writelog("Could not load " + entry.filename);
    }
    // Set after a failed load too: the entry then holds the placeholder, and getImage does not try
    // the file again. The counter below likewise counts tries, not successes.
    entry.loaded = 1;
    ++tImages::picturesLoaded;
}

// A key listed twice gets two entries. getImage stops at the first, though a second one with lazy
// 0 still loads its file.
void addEntry(const std::shared_ptr<tImg>& entry, int lazy) {
    entry->lazy = lazy;
    if (lazy == 0) loadEntry(*entry);
    tImages::imageList.push_back(entry);
}

}  // namespace

void tImages::loadPicture(const std::string& key, const std::string& file, int lazy) {
    auto entry = std::make_shared<tImg>();
    entry->id = key;
    entry->filename = "imgs\\" + file;
    addEntry(entry, lazy);
}

void tImages::loadAnimPicture(const std::string& key, const std::string& file, int frameWidth, int frameHeight,
                              int firstFrame, int frameCount, int lazy) {
    auto entry = std::make_shared<tImg>();
    entry->id = key;
    entry->filename = "imgs\\" + file;
    entry->animated = 1;
    entry->framewidth = frameWidth;
    entry->frameheight = frameHeight;
    entry->startingFrame = firstFrame;
    entry->maxFrames = frameCount;
    addEntry(entry, lazy);
}

platform::ImageRef tImages::getImage(const std::string& key) {
    for (const auto& entry : imageList) {
        if (!bl::sameIgnoringCase(entry->id, key)) continue;
        if (!entry->loaded) loadEntry(*entry);
        // The stamp is renewed on each look-up, not just on loading, so a picture that an earlier
        // screen loaded survives if the new screen asks for it too.
        entry->lastScreen = screensBegun;
        return entry->img;
    }
    bl::writelog("Could not find " + key);
    return g.imgNoImage;
}

std::string tImages::getFolder() {
    return "zip::iData.dat//";
}

void tImages::reset() {
    imageList.clear();
    loadingPresented = false;
    lastLoadingPresent = 0;
    lastBarShown.clear();
    screensBegun = 0;
    picturesLoaded = 0;
}

void tImages::beginScreen() {
    ++screensBegun;
}

void tImages::releaseUnusedPictures() {
    for (const auto& entry : imageList) {
        // A failed load keeps the placeholder, so that it is neither tried nor reported again.
        if (entry->lazy == 0 || !entry->loaded || !entry->img || entry->img == g.imgNoImage) continue;
        // With screensBegun at 5, a picture last looked up on screen 4 may go and one stamped 5
        // stays. A use count of 1 is the table's own reference; anything above means that someone
        // still holds the picture.
        if (entry->lastScreen >= screensBegun || entry->img.use_count() > 1) continue;
        entry->img.reset();
        // Cleared together with the picture, so that the next getImage loads it again instead of
        // returning an empty reference.
        entry->loaded = 0;
    }
}

// The arguments are key, file and lazy for a still picture, and key, file, frame width, frame
// height, first frame, frame count and lazy for an animated one. Lines with neither command are
// ignored, but the caller still counts them for the bar.
void processImageCommand(const std::string& line) {
    if (bl::findCommand("loadPicture", line)) {
        tImages::loadPicture(bl::withoutQuotes(bl::getArg(line, 1)), bl::withoutQuotes(bl::getArg(line, 2)),
                             bl::toInt(bl::getArg(line, 3)));
    } else if (bl::findCommand("loadAnimPicture", line)) {
        tImages::loadAnimPicture(bl::withoutQuotes(bl::getArg(line, 1)), bl::withoutQuotes(bl::getArg(line, 2)),
                                 bl::toInt(bl::getArg(line, 3)), bl::toInt(bl::getArg(line, 4)),
                                 bl::toInt(bl::getArg(line, 5)), bl::toInt(bl::getArg(line, 6)),
                                 bl::toInt(bl::getArg(line, 7)));
    }
}

int loadImageDatabase() {
    bl::writelog("loading images started.");
    std::string caption = tss::gettxt("[ss_loadingImages]");
    if (platform::FileType(kTableFile) != platform::FILETYPE_FILE) {
        platform::Notify("Could Not Find Graphics.ini file!");
        bl::writelog("Could not find graphics.ini file to read image data from!");
        return -1;
    }

    // The lines are gathered before any is executed, because the bar needs their total from the
    // start.
    std::vector<std::string> lines;
    if (auto stream = platform::ReadFile(kTableFile)) {
        while (!stream->eof()) {
            std::string line = stream->readLine();
            if (line.size() > 1 && line[0] != '\'') lines.push_back(line);
        }
        stream->close();
    } else {
        bl::writelog(std::string("Could not open ") + kTableFile + "; no images were listed.");
    }
    int total = int(lines.size());

    // Set before the loop, so that it is in force while the table's pictures load.
    platform::SetMaskColor(255, 73, 233);
    int counter = 1;
    for (const auto& line : lines) {
        processImageCommand(line);
        // Raised before drawing, so 10 lines report 2 to 11 of 10, and the calls with 10 and 11
        // both count as the last.
        counter++;
        drawLoadingScreen(counter, total, caption);
    }
    bl::writelog("Finished loading images.");
    return 0;
}

int loadingScreenIntervalMillis() {
    // A bar moving twenty times a second looks no different from one at the display's rate, and a
    // software renderer spends as long on a present as on several files.
    constexpr int kLongestRate = 20;
    // At 60 Hz this is max(16, 50) = 50 milliseconds; a 10 Hz display gives 100.
    return std::max(1000 / platform::RefreshRate(), 1000 / kLongestRate);
}

void drawLoadingScreen(int done, int total, const std::string& caption) {
    // Presenting waits for the display's refresh: once a file, that wait was most of the start-up.
    const int64_t now = platform::MilliSecs();
    const bool last = done >= total;
    int w = platform::ImageWidth(g.imgLoadingBarBottom);
    // An empty table would divide by zero; show an empty bar instead.
    int fill = total > 0 ? int(float(w) * float(done) / float(total)) : 0;
    // Past the bar's end the fill is cut by the bar itself: the picture is the same.
    const std::string picture = caption + "\n" + std::to_string(std::min(fill, w));
    if (last && tImages::loadingPresented && tImages::lastBarShown == picture) return;
    // If the clock has gone backwards the difference is negative and the frame is presented,
    // rather than held back until the clock catches up.
    if (tImages::loadingPresented && !last && now - tImages::lastLoadingPresent >= 0 &&
        now - tImages::lastLoadingPresent < loadingScreenIntervalMillis())
        return;
    tImages::loadingPresented = true;
    tImages::lastLoadingPresent = now;
    // Left empty for frames before the last, so that the final picture is not mistaken for one
    // already shown.
    tImages::lastBarShown = last ? picture : std::string();

    const float cx = 512;
    const float cy = 384;
    platform::Cls();
    platform::DrawImage(g.imgLoadingScreen, cx, cy);

    // The viewport cuts the bar to its filled part: with w = 400 and fill = 100, just x from 312
    // to 412 shows. It is widened again before the bar's top and the texts are drawn, or they
    // would be cut as well.
    platform::SetViewport(int(cx - w / 2), 0, fill, 768);
    platform::DrawImage(g.imgLoadingBarBottom, cx, cy + 100);
    platform::SetViewport(0, 0, 1024, 768);
    platform::DrawImage(g.imgLoadingBarTop, cx, cy + 100);

    tFonts::drawtxtMid(tss::gettxt("[ss_loading]"), cx, cy + 200, "standard.24");
    tFonts::drawtxtMid(caption, cx, cy + 235, "standard.24");
    platform::Flip(-1);
}

// Call it after loadImageDatabase, since a key not yet in the table yields the placeholder. The
// references kept in the globals hold the use counts above 1, so releaseUnusedPictures leaves
// these pictures alone.
void loadSharedImages() {
    struct Shared {
        const char* key;
        platform::ImageRef Globals::*image;
    };
    static const Shared kShared[] = {
        {"bl.buttonBacking", &Globals::imgButtonBacking},
        {"bl.buildButton", &Globals::imgBuildButton},
        {"bl.addButton", &Globals::imgAddButton},
        {"bl.subButton", &Globals::imgSubButton},
        {"bl.clearButton", &Globals::imgClearButton},
        {"bl.gatherButton", &Globals::imgGatherButton},
        {"bl.gatherButton.top", &Globals::imgGatherButtonTop},
        {"bl.constructButton", &Globals::imgConstructButton},
        {"flagPole", &Globals::imgFlagPole},
        {"bl.tinyDuzo", &Globals::imgTinyDuzo},
        {"bl.tinyDuzoO", &Globals::imgTinyDuzoO},
        {"bl.ProgressBar", &Globals::imgProgressBar},
        {"bigProgress_top", &Globals::imgBigProgressTop},
        {"bigProgress_bottom", &Globals::imgBigProgressBottom},
        {"bl.blackScreen", &Globals::imgBlackScreen},
        {"bl.showCircle", &Globals::imgShowCircle},
        {"glowDot", &Globals::imgGlowDot},
        {"particle.building", &Globals::imgParticleBuilding},
        {"bl.steamPartical", &Globals::imgSteamParticle},
        {"particle.glowdot", &Globals::imgParticleGlowDot},
    };
    for (const auto& shared : kShared) g.*shared.image = tImages::getImage(shared.key);
}
