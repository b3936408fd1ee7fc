// A level of the deep areas opened in the headless game from a scratch copy of the data set: a walkway
// along row 11 with the chief hut at (4, 11), in the scenery style and under the level number a test
// asks for, kept in play by a goal that is never met. The whole game runs, so sounds are heard on the
// effect channels.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/levelScreen.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "shell/soundLib.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace testsupport {

class HazardLevel : public ::testing::Test {
protected:
    // Opens campaign level `number` in `style` with the walkway, the hut and `extra` lines.
    tLevel& open(int number, int style, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> lines = {"LevelStyle(" + std::to_string(style) + ")", "StartingPeople(3)",
                                          "LevelTime(600)", "target_signaller()", "building_chiefhut(4,11)"};
        for (int x = 2; x <= 23; ++x) lines.push_back("create_platform(" + std::to_string(x) + ",12)");
        lines.insert(lines.end(), extra.begin(), extra.end());
        writeLevelScript(dataCopy_, number, lines);
        EXPECT_TRUE(player_.openLevel(number));
        return *levelScreen::current();
    }
    tLevel& level() { return *levelScreen::current(); }
    tParticles& foreground() { return *level().scenery->foregroundParticles; }

    // Effects heard now; a test compares the count before and after what it does.
    static int effectsPlaying() {
        int n = 0;
        for (const auto& channel : soundLib::effectChannels) n += platform::ChannelPlaying(channel) ? 1 : 0;
        return n;
    }

    TempDir dataCopy_;
    bool copied_ = (linkBuiltData(dataCopy_), true);
    GameHarness game_{HarnessOptions{dataCopy_.path()}};
    Autoplayer player_{game_};
};

// The objects of kind `Kind` in a scenery list.
template <class Kind, class List>
std::vector<Kind*> objectsOf(const List& list) {
    std::vector<Kind*> found;
    for (const auto& item : list)
        if (auto* object = dynamic_cast<Kind*>(item.get())) found.push_back(object);
    return found;
}

}  // namespace testsupport
