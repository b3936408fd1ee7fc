// A player for tests: it opens a campaign level in the headless game and tries to win it by clicks alone,
// with no script for the level. Every few frames it reads what the screen offers (the action sources),
// works out what the unmet goals need (buildings to finish, resources to gather, producers to rebuild
// first, houses when the crew is short, ways to clear, shelter from the hazards it sees) and clicks one
// offered button through the real event queue, never one the stock cannot pay.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/autoplayer_actions.h"
#include "support/game_harness.h"

class tLevel;

namespace testsupport {

struct AutoplayOptions {
    // Frames it may play before it gives up; 0: twice the level's LevelTime, at least five minutes.
    int frameBudget = 0;
    // Frames between two decisions (a click at most per decision).
    int framesPerDecision = 3;
    // false plays without drawing, which is far faster; a frame grab needs drawing on.
    bool drawFrames = false;
    // How it gets past a level's opening scene: a click for every line, or the skip button.
    bool skipConversations = false;
};

struct AutoplayClick {
    float gameSeconds = 0;  // the level clock at the click
    std::string label;
};

struct AutoplayResult {
    bool won = false;
    std::vector<AutoplayClick> clicks;
    // Clicks after which the button's thing had no more workers than before (another widget took it).
    std::vector<std::string> missedClicks;
    // The level clock: from the first worker leaving home to the win (or to giving up).
    float gameSeconds = 0;
    int framesPlayed = 0;
    int conversationClicks = 0;  // clicks it took to get past the opening scene
    int buildingScore = 0;
    int resourceScore = 0;
    int timeScore = 0;
    // Without a win: the unmet goals and what the wanted buttons were waiting for.
    std::string failure;

    int score() const { return buildingScore + resourceScore + timeScore; }
    // One line: clicks, game time and scores.
    std::string summary() const;
};

// What the autoplayer wants done in one decision: the wanted actions (indices into the offered list)
// by rank, where a lower rank comes first.
struct AutoplayPlan {
    struct Want {
        int action = 0;
        int rank = 0;
    };
    std::vector<Want> wants;
    // The wanted action to click now; -1 when none of them is clickable.
    int choice = -1;
};

// How the tutorial went when played by its arrow: one entry per step of its dialogue that ran.
struct TutorialStepRecord {
    int actionType = 0;
    bool waited = false;           // a step that waits for the player
    bool endedUnasked = false;     // it ended in the idle frames before anything was done for it
    bool arrowShown = false;       // it set the arrow to a point of its own
    float arrowX = 0, arrowY = 0;  // the point it showed
    std::string clicked;           // what was clicked for it (a waiting step)
};

struct TutorialResult {
    bool finished = false;  // the last step was clicked and the game went on to the main menu
    std::vector<TutorialStepRecord> steps;
    int framesPlayed = 0;
    std::string failure;
};

class Autoplayer {
public:
    explicit Autoplayer(GameHarness& game, AutoplayOptions options = {});
    ~Autoplayer();

    // Starts campaign level `number` through the main loop and waits for the iris opening on the chief hut
    // (which would take the first click for itself). False when the level did not open.
    bool openLevel(int number);
    // Starts bonus level `bonus` as the campaign would after level `fromLevel` (0: from its board, where the
    // game knows only the bonus number) and waits as openLevel does.
    bool openBonusLevel(int bonus, int fromLevel = 0);
    // Starts challenge `number` as its board's button does and waits as openLevel does.
    bool openChallenge(int number);
    // Plays the open level until it is won or the frame budget is spent, past its opening scene first.
    AutoplayResult play();
    // Clicks through the open level's opening scene (or skips it); false when it did not end. The clicks
    // it took are counted in `clicks`.
    bool passConversation(int* clicks = nullptr);

    // Starts the tutorial through the main loop, as its button on the map does. False when it did not open.
    bool openTutorial();
    // Plays the open tutorial the way its dialogue asks: a click for every line, and at a step that waits
    // for the player, after `idleFrames` frames of doing nothing, a click on the offered thing nearest the
    // point the arrow last showed (again whenever one is clickable) until the step is done.
    TutorialResult followTutorial(int idleFrames = 0);

    // What the screen offers now, and the plan for it (also for tests of the strategy itself).
    std::vector<PlayerAction> offered() const;
    AutoplayPlan plan(const std::vector<PlayerAction>& actions) const;

    // The level being played: a campaign level or a bonus level; null when none is.
    tLevel* level() const;

private:
    bool waitForLevel(int runState);
    std::string describeFailure(const std::vector<PlayerAction>& actions, const AutoplayPlan& plan) const;
    void fillScores(AutoplayResult& result) const;

    GameHarness& game_;
    AutoplayOptions options_;
    std::vector<std::unique_ptr<ActionSource>> sources_;
    // Set when the crew was seen short, until a house is under way: a house needs a free worker to be
    // started, so the wish has to outlast the moment it arose in.
    mutable bool crewWasShort_ = false;
};

// Wins the open level 1 as a player does: two clicks on its house, then frames until the level is complete.
// False when it has no house or was not won in an hour of game time.
bool winLevel1ByItsHouse(GameHarness& game);

}  // namespace testsupport
