// The tune level's machine and its two building kinds, played on a script of their own: the rounds the
// machine plays back and what the rung notes do (a table of steps), a tune's dish rising, the bell's swing,
// the win, and bad scripts that give too few or too many bells and dishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bonus/bonusKinds.h"
#include "bonus/tunes/tLevelSignaller.h"
#include "bonus/tunes/tMelodizer.h"
#include "level/buildings/tBuildingAntennae.h"
#include "level/buildings/tBuildingMeloBot.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/scenery/tEndingFireworks.h"
#include "level/scenery/tScenery.h"
#include "platform/audio.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/soundLib.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

// One bell per note, two of G, and the three dishes; no opening scene.
const std::vector<std::string> kFullDeck = {
    "melobot_c(3,14)",      "melobot_d(5,14)",       "melobot_e(7,14)",      "melobot_f(9,14)",
    "melobot_g(15,14)",     "melobot_A(17,14)",      "melobot_b(19,14)",     "melobot_g(21,14)",
    "satelitedish_1(4,10)", "satelitedish_2(12,10)", "satelitedish_3(20,10)"};

// The floor on row 15 runs under the hut and the bells, which stand on row 14. The hut's line
// comes before the deck's lines, and the door test counts on the hut being the level's first
// building.
void writeTuneScript(const testsupport::TempDir& data, const std::vector<std::string>& lines) {
    std::string text = "LevelStyle(5)\nStartingPeople(3)\nLevelTime(600)\nGoodTime(300)\n";
    for (int x = 2; x <= 23; ++x) text += "create_platform(" + std::to_string(x) + ",15)\n";
    text += "building_chiefhut(12,14)\ntarget_signaller()\n";
    for (const std::string& line : lines) text += line + "\n";
    const std::string path = data.file("levels/level2000.txt");
    // The old entry goes first so that the write makes a new file. If the entry is a link, writing
    // through it would change the file it points to.
    std::remove(path.c_str());
    testsupport::writeFile(path, text);
}

// The level made as its create state makes it; the machine is driven by hand in steps of 125 ms.
struct TuneRun {
    // An eighth of a second is exact in binary, so ticks add up without rounding: 24 of them are
    // exactly 3 s, and the tests can name the very tick on which something happens.
    static constexpr float kTick = 0.125f;
    // Declared first and so destroyed last: the level and then the game go before the folder they
    // were loaded from.
    testsupport::TempDir data;
    std::unique_ptr<testsupport::GameHarness> game;
    std::shared_ptr<tLevelSignaller> level;

    // The script has to be in the folder before the harness takes it as its base directory, and
    // the level is made only once the harness stands. No frame of the level has run when a test
    // starts, so its ticks count from zero.
    explicit TuneRun(const std::vector<std::string>& lines = kFullDeck) {
        testsupport::linkBuiltData(data);
        writeTuneScript(data, lines);
        game = std::make_unique<testsupport::GameHarness>(testsupport::HarnessOptions{.baseDir = data.path()});
        g.currentLevelNumber = 30;
        level = std::make_shared<tLevelSignaller>();
        level->init(BONUS_SIGNALLER);
        screens.install(STATE_SIGNALLER_RUN, level);
        g.gameState = STATE_SIGNALLER_RUN;
    }

    tMelodizer& machine() { return *level->melodizer; }

    // The buildings of one kind in the order of the level's list. The pointers are borrowed and
    // hold only while the level keeps those buildings.
    template <class K>
    std::vector<K*> all() {
        std::vector<K*> out;
        for (const auto& b : level->buildings->buildings)
            if (auto* k = dynamic_cast<K*>(b.get())) out.push_back(k);
        return out;
    }

    // The machine's ticks for `ms`; the letters of the bells it rang, each ring put back to rest at once.
    std::string advance(int ms) {
        std::string rung;
        // Whole ticks only: 2875 ms gives 23, a remainder under 125 ms is dropped, and 0 ms runs
        // nothing. Only the machine's doEvents runs here, so a dish stays in the state the machine
        // gave it.
        for (int t = 0; t < ms / 125; ++t) {
            g.gameDelta = kTick;
            machine().doEvents();
            for (tBuildingMeloBot* bell : all<tBuildingMeloBot>()) {
                // BUILT marks a bell that was just rung. Without the reset below, the same ring
                // would be counted again on the next tick. With two G bells, one G of the tune
                // adds "GG".
                if (bell->state != BUILDINGSTATE_BUILT) continue;
                rung += bell->note;
                bell->state = BUILDINGSTATE_PRODUCING;
            }
        }
        return rung;
    }

    // Rings back every round the machine plays until it is finished; the rounds played.
    int playThrough(int maxTicks = 40000) {
        int rounds = 0;
        // The limit ends the loop if the machine never finishes: 40000 ticks are 5000 s of machine
        // time. Callers therefore check the state themselves.
        for (int t = 0; t < maxTicks && machine().state != MELODIZER_FINISHED; ++t) {
            advance(125);
            if (machine().state != MELODIZER_WAITING) continue;
            ++rounds;
            // While the machine waits, currentNote is the length of the round: 3 in GCFEDBG gives
            // "GCF". The copy keeps the loop independent of what updateNote changes in the
            // machine.
            const std::string notes = machine().tune().substr(0, size_t(machine().currentNote));
            for (char note : notes) machine().updateNote(note);
        }
        advance(125);
        return rounds;
    }
};

// Time runs first, then the note is rung, and state, currentNote and melody are compared after
// both.
struct Step {
    int ms;            // machine time first
    char ring;         // then a note rung by a worker (0: none)
    std::string rung;  // the bells the machine rang in that time
    int state;
    int currentNote;
    std::string melody;
};

// The steps of a case share one machine, so each begins where the one before it ended.
struct RuleCase {
    const char* name;
    std::vector<Step> steps;
};

TEST(TuneMachine, RoundsAndNotesFollowTheirRules) {
    // The lead-in is 24 ticks: after 2875 ms (23 ticks) nothing has rung, and the next tick rings
    // the first note.
    constexpr int W = MELODIZER_WAITING, P = MELODIZER_PLAYING, X = MELODIZER_WRONG;
    // Tune 1 is GCFEDBG.
    const std::vector<Step> round1 = {{2875, 0, "", P, 0, ""}, {125, 0, "GG", W, 1, ""}};
    // The right G sets the machine playing at once, but currentNote stays 1 and the melody stays
    // "G" until the playback is over. G sounds on the 24th tick, C within the next 500 ms, and
    // only then does the machine wait for two notes.
    const std::vector<Step> round2 = {
        {0, 'G', "", P, 1, "G"}, {2875, 0, "", P, 1, "G"}, {125, 0, "GG", P, 1, "G"}, {500, 0, "C", W, 2, ""}};
    // The first list is taken by value because it grows; round1 and round2 stay whole for the
    // other cases.
    auto join = [](std::vector<Step> a, const std::vector<Step>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A wrong note costs one tick more than a right one: the first tick takes the machine from
    // WRONG to PLAYING and currentNote back by one, and the 24 ticks of lead-in follow. The replay
    // so begins 3.125 s after the mistake.
    const std::vector<RuleCase> cases = {
        {"the first round plays one note 3 s after the start, on every bell of it", round1},
        {"a right round's last note plays the next, one note longer, after 3 s", join(round1, round2)},
        {"a wrong note replays the same round after 3 s and clears the notes then",
         join(round1, {{0, 'C', "", X, 1, "C"},
                       {125, 0, "", P, 0, "C"},
                       {2875, 0, "", P, 0, "C"},
                       {125, 0, "GG", W, 1, ""}})},
        {"a wrong second note replays both notes from the first",
         join(join(round1, round2), {{0, 'G', "", W, 2, "G"},
                                     {0, 'A', "", X, 2, "GA"},
                                     {125, 0, "", P, 1, "GA"},
                                     {3000, 0, "GG", P, 1, "GA"},
                                     {500, 0, "C", W, 2, ""}})},
        {"a note rung while the machine plays back is not counted",
         {{1000, 'G', "", P, 0, ""},
          {2000, 0, "GG", W, 1, ""},
          {0, 'G', "", P, 1, "G"},
          {500, 'C', "", P, 1, "G"}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        TuneRun run;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& s = c.steps[i];
            EXPECT_EQ(run.advance(s.ms), s.rung);
            if (s.ring) run.machine().updateNote(s.ring);
            EXPECT_EQ(run.machine().state, s.state);
            EXPECT_EQ(run.machine().currentNote, s.currentNote);
            EXPECT_EQ(run.machine().melody, s.melody);
        }
    }
}

TEST(TuneMachine, AWholeTuneRaisesItsDishAndTheNextStartsEightSecondsLater) {
    TuneRun run;
    EXPECT_EQ(run.machine().tunes[1], "GCFEDBG");
    EXPECT_EQ(run.machine().tunes[2], "ECFDGAF");
    EXPECT_EQ(run.machine().tunes[3], "BAFDGFEC");
    int rounds = 0;
    // The last right note completes the tune inside updateNote, without a tick, so the loop ends
    // with none of the eight seconds used.
    while (run.machine().currentTune == 1 && run.machine().state != MELODIZER_TUNE_COMPLETE) {
        run.advance(125);
        if (run.machine().state != MELODIZER_WAITING) continue;
        ++rounds;
        for (char note : run.machine().tune().substr(0, size_t(run.machine().currentNote)))
            run.machine().updateNote(note);
    }
    // Each round is one note longer than the last, from 1 to the 7 letters of GCFEDBG.
    EXPECT_EQ(rounds, 7);
    ASSERT_EQ(run.machine().state, MELODIZER_TUNE_COMPLETE);
    // The dish is raised on the tick after the last note, not by the note itself. This tick is
    // also the first of the wait.
    run.advance(125);
    for (tBuildingAntennae* dish : run.all<tBuildingAntennae>())
        EXPECT_EQ(dish->state, dish->id == 1 ? BUILDINGSTATE_BUILT : BUILDINGSTATE_REBUILDING) << dish->id;
    // No note counts during the wait.
    run.machine().updateNote('E');
    EXPECT_EQ(run.machine().melody, "GCFEDBG");
    // 63 ticks, with the one above, make 64, exactly 8 s, and the machine still waits. The 65th
    // tick starts tune 2 and clears the melody.
    EXPECT_EQ(run.advance(7875), "");
    EXPECT_EQ(run.machine().state, MELODIZER_TUNE_COMPLETE);
    run.advance(125);
    EXPECT_EQ(run.machine().state, MELODIZER_PLAYING);
    EXPECT_EQ(run.machine().currentTune, 2);
    EXPECT_EQ(run.machine().melody, "");
    // The wait's time carries over: the first tick comes at once, the lead-in is 2.5 s after it.
    EXPECT_EQ(run.advance(125 + 2375), "");
    EXPECT_EQ(run.advance(125), "E");
    EXPECT_EQ(run.machine().state, MELODIZER_WAITING);
}

TEST(TuneMachine, TheThirdTuneWinsEightSecondsLaterWithOneFireworks) {
    TuneRun run;
    // A tune takes as many rounds as it has letters: 7 for each of the first two and 8 for
    // BAFDGFEC.
    EXPECT_EQ(run.playThrough(), 7 + 7 + 8);
    EXPECT_EQ(run.machine().state, MELODIZER_FINISHED);
    EXPECT_EQ(run.level->levelState, LEVELSTATE_COMPLETE);
    EXPECT_NE(run.level->endLevelPanel->state, PANEL_IDLE);
    // Eight more ticks in the finished state must not add a second fireworks to the scenery.
    run.advance(1000);
    const auto& front = run.level->scenery->foreground;
    EXPECT_EQ(std::count_if(front.begin(), front.end(),
                            [](const auto& o) { return dynamic_cast<tEndingFireworks*>(o.get()) != nullptr; }),
              1);
    for (tBuildingAntennae* dish : run.all<tBuildingAntennae>()) EXPECT_NE(dish->state, BUILDINGSTATE_REBUILDING);
}

TEST(TuneBuildings, ABellSwingsOnceASecondAndADishRisesByItsHeight) {
    TuneRun run;
    tBuildingMeloBot& bell = *run.all<tBuildingMeloBot>().front();
    EXPECT_EQ(bell.state, BUILDINGSTATE_PRODUCING);
    EXPECT_EQ(bell.note, 'C');
    // The three steps below stop at a quarter, three quarters and the end of the one-second swing:
    // out to one side, out to the other, and back at rest.
    bell.activate();
    g.gameDelta = 0.25f;
    bell.doEvents();
    EXPECT_NEAR(bell.swingAngle, 60, 0.01);
    g.gameDelta = 0.5f;
    bell.doEvents();
    EXPECT_NEAR(bell.swingAngle, -60, 0.01);
    g.gameDelta = 0.25f;
    bell.doEvents();
    EXPECT_EQ(bell.state, BUILDINGSTATE_PRODUCING);
    EXPECT_EQ(bell.swingAngle, 0);

    tBuildingAntennae& dish = *run.all<tBuildingAntennae>().front();
    // Before it rises, a dish is offset by its whole height, so the first reading of yOffset
    // serves as the height.
    const float height = dish.yOffset;
    ASSERT_GT(height, 0);
    EXPECT_EQ(dish.bottomLine, dish.dy + height / 2);
    dish.state = BUILDINGSTATE_BUILT;
    g.gameDelta = 1;
    dish.doEvents();
    EXPECT_NEAR(dish.yOffset, height - 50, 0.01);
    // This step is longer than the rise still left, so the offset has to stop at 0. With a height
    // of 200, the first second leaves 150, and 4 s more at 50 a second would otherwise end at -50.
    g.gameDelta = height / 50;
    dish.doEvents();
    EXPECT_EQ(dish.yOffset, 0);
    EXPECT_EQ(dish.state, BUILDINGSTATE_PRODUCING);
}

TEST(TuneBuildings, TheBellsButtonsShowOnlyWhileTheMachineWaitsForNotes) {
    TuneRun run;
    run.game->runFrames(2);
    tBuildingMeloBot& bell = *run.all<tBuildingMeloBot>().front();
    ASSERT_EQ(bell.melodizer(), run.level->melodizer.get());
    EXPECT_FALSE(bell.melodizer()->waitingForNotes());
    // The 100 ms beyond the 3 s lead-in leave room for the division, which rounds the number of
    // frames down.
    run.game->runFrames(3100 / testsupport::GameHarness::kFrameMillis);
    EXPECT_EQ(run.machine().state, MELODIZER_WAITING);
    EXPECT_TRUE(bell.melodizer()->waitingForNotes());
}

// Looks at the effect channels alone, and passes over empty ones before asking the platform about
// them.
bool anEffectPlays() {
    for (const auto& channel : soundLib::effectChannels)
        if (channel && platform::ChannelPlaying(channel)) return true;
    return false;
}

TEST(TuneBuildings, DoorsOpenAndShutWithoutASoundWhileABellSounds) {
    TuneRun run;
    ASSERT_TRUE(run.level->doorsAreQuiet());
    tBuilding& hut = *run.level->buildings->buildings.front();
    ASSERT_EQ(hut.buildingType, BUILDING_CHIEFHUT);
    // Sounds left over from setting up the level would otherwise be taken for the door's.
    soundLib::stopAllSounds();
    hut.openDoor();
    EXPECT_FALSE(anEffectPlays());
    // Two seconds in one step are enough to shut the door again, so the silence below covers the
    // shutting as well.
    g.gameDelta = 2;
    hut.doEvents_door();
    EXPECT_EQ(hut.doorOpen, 0);
    EXPECT_FALSE(anEffectPlays());
    // The counter-check: a bell is heard by the same test, so the silence before it came from the
    // doors and not from sound being off.
    run.all<tBuildingMeloBot>().front()->activate();
    EXPECT_TRUE(anEffectPlays());
}

// Scripts with too few or too many bells and dishes: each loads, says what is missing, and can be won.
TEST(TuneScripts, BadDecksLoadAndCanStillBeWon) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> tunes;  // what is left to ring of tunes 1 to 3
        const char* logged;              // a log line that must be there; empty for none
    };
    // A note without a bell drops out of each tune: without F, ECFDGAF becomes ECDGA. In the deck
    // of odd names only melobot_gg counts, as a bell of G, which leaves tune 1 its two Gs and the
    // others one each.
    const std::vector<Case> cases = {
        {"no bell at all", {}, {"", "", ""}, "Tune 2 of the tune level has no bell to ring; it is passed over."},
        {"no F bell",
         {"melobot_c(3,14)", "melobot_d(5,14)", "melobot_e(7,14)", "melobot_g(15,14)", "melobot_a(17,14)",
          "melobot_b(19,14)"},
         {"GCEDBG", "ECDGA", "BADGEC"},
         "The tune level has no bell for the note F; its tunes are played without it."},
        {"only the bells of tune 1's notes but A",
         {"melobot_g(3,14)", "melobot_c(5,14)", "melobot_f(7,14)", "melobot_e(9,14)", "melobot_d(15,14)",
          "melobot_b(17,14)"},
         {"GCFEDBG", "ECFDGF", "BFDGFEC"},
         "The tune level has no bell for the note A; its tunes are played without it."},
        {"bells of no note, of a digit and of two letters",
         {"melobot_(3,14)", "melobot_7(5,14)", "melobot_gg(7,14)"},
         {"GG", "G", "G"},
         "The tune level has no bell for the note C; its tunes are played without it."},
        {"no dish", {kFullDeck.begin(), kFullDeck.begin() + 8}, {"GCFEDBG", "ECFDGAF", "BAFDGFEC"}, ""},
        {"dishes of tunes that do not exist and a fourth and fifth bell of G",
         [] {
             // The full deck stays in place, so the tunes must come out unchanged despite the
             // extra lines.
             std::vector<std::string> l = kFullDeck;
             for (const char* extra : {"satelitedish_0(6,10)", "satelitedish_4(8,10)", "satelitedish_(10,10)",
                                       "melobot_g(22,14)", "melobot_G(23,14)"})
                 l.push_back(extra);
             return l;
         }(),
         {"GCFEDBG", "ECFDGAF", "BAFDGFEC"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TuneRun run(c.lines);
        ASSERT_EQ(run.level->scriptLoaded, 1);
        for (int t = 1; t <= 3; ++t) EXPECT_EQ(run.machine().tunes[t], c.tunes[size_t(t - 1)]) << t;
        if (*c.logged) {
            const auto lines = run.game->logLines();
            // Whole lines are compared, so a changed wording of the message fails here too.
            EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(c.logged)), lines.end()) << c.logged;
        }
        // The number of rounds is not checked, as it depends on how many notes each deck leaves.
        run.playThrough(20000);
        EXPECT_EQ(run.machine().state, MELODIZER_FINISHED);
        EXPECT_EQ(run.level->levelState, LEVELSTATE_COMPLETE);
        // A dish whose number belongs to no tune must still be down after the win.
        for (tBuildingAntennae* dish : run.all<tBuildingAntennae>())
            if (dish->id < 1 || dish->id > 3) {
                EXPECT_EQ(dish->state, BUILDINGSTATE_REBUILDING) << dish->id;
            }
    }
}

}  // namespace
