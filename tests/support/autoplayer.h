// A player for tests: it opens a campaign level in the headless game and tries to win it by clicks alone,
// with no script for the level. Every few frames it reads what the screen offers (the action sources),
// works out what the unmet goals need (the planner: buildings to finish, resources to gather, producers
// to rebuild first, houses when the crew is short, ways to clear, shelter from the hazards it sees) and
// clicks one offered button through the real event queue, never one the stock cannot pay. It can play at
// the pace of a person with a mouse.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/autoplayer_actions.h"
#include "support/autoplayer_planner.h"
#include "support/game_harness.h"

class tLevel;
class tWorker;

namespace testsupport {

// How quickly a person with a mouse plays, in game time.
struct PlayerPace {
    // From what a click answers showing on the screen (a button taking clicks, a new need) to the click.
    float reactionSeconds = 0.6f;
    // Between two clicks, at least.
    float clickIntervalSeconds = 1.2f;
    // Each line of the opening scene is read this long before the click that goes on.
    float readingSecondsPerLine = 2.5f;
};

struct AutoplayOptions {
    // Frames it may play before it gives up; 0: twice the level's LevelTime, at least five minutes.
    int frameBudget = 0;
    // Frames between two decisions (a click at most per decision).
    int framesPerDecision = 3;
    // false plays without drawing, which is far faster; a frame grab needs drawing on.
    bool drawFrames = false;
    // How it gets past a level's opening scene: a click for every line, or the skip button.
    bool skipConversations = false;
    // true plays at `pace`; false clicks as soon as a wanted button takes a click.
    bool playerPace = false;
    PlayerPace pace{};
};

struct AutoplayClick {
    float gameSeconds = 0;  // the level clock at the click
    std::string label;
};

struct AutoplayResult {
    bool won = false;
    std::vector<AutoplayClick> clicks;
    // Clicks the game did not show as taken within a few frames (no worker set off or was turned round,
    // the button's thing kept its workers and its cost): another widget took them, or nothing did.
    std::vector<std::string> missedClicks;
    // Decisions: the clicks that chose among alternatives. A click is one when the screen offered at least
    // two different things that would take a click at that moment and it went to another thing than the
    // click before it; sending one more worker to the same thing carries on an earlier decision.
    int decisions = 0;
    // The level clock: from the first worker leaving home to the win (or to giving up).
    float gameSeconds = 0;
    int framesPlayed = 0;
    int conversationClicks = 0;     // clicks it took to get past the opening scene
    float conversationSeconds = 0;  // game time the opening scene took
    int buildingScore = 0;
    int resourceScore = 0;
    int timeScore = 0;
    // Without a win: the unmet goals and what the wanted buttons were waiting for.
    std::string failure;

    int score() const { return buildingScore + resourceScore + timeScore; }
    // One line: clicks, game time and scores.
    std::string summary() const;
    // Every click with its time on the level clock, one a line.
    std::string clickLog() const;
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

// Whether the game showed a click as taken within a few frames: a worker set off or was turned round for
// a job, or the thing clicked has more workers, another cost or is no longer offered as it was (built,
// cleared, collected). A gatherer who leaves in the frame that a new one sets off leaves the count as it
// was, so the count alone does not tell.
class ClickWatch {
public:
    enum class Outcome { none, taken, missed };
    // The click on `clicked` has just been given; it has `frames` frames to show.
    void start(const tLevel& level, const PlayerAction& clicked, int frames);
    bool pending() const { return !label_.empty(); }
    // Whether what the screen offers now, and the crew, show the click.
    bool shown(const tLevel& level, const std::vector<PlayerAction>& now) const;
    // After each frame: taken once shown, missed when its frames are up without.
    Outcome afterFrame(const tLevel& level, const std::vector<PlayerAction>& now);
    const std::string& missedLabel() const { return missed_; }

private:
    struct Errand {
        int job = 0;
        const void* building = nullptr;
        const void* obstacle = nullptr;
        const void* collectable = nullptr;
        bool operator==(const Errand&) const = default;
    };
    static Errand errandOf(const tWorker& worker);

    std::string label_, missed_;
    int assigned_ = 0;
    std::vector<StockAmount> pays_;
    std::map<const tWorker*, Errand> crew_;
    int framesLeft_ = 0;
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
    bool drewFrames_;  // whether frames were drawn before this player took over, put back when it goes
    AutoplayOptions options_;
    std::vector<std::unique_ptr<ActionSource>> sources_;
    // It remembers a little between decisions.
    mutable AutoplayPlanner planner_;
    int lastConversationFrames_ = 0;
};


}  // namespace testsupport
