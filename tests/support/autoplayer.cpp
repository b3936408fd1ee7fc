/*
 * Plays the game through its harness by clicking the mouse and running frames, and reports how it
 * went. The open functions set the game state and run frames until the iris is done; play() then
 * passes the opening scene and loops: the sources list what is on offer, the planner picks an
 * index into that list, a machine player may replace the pick, and the click goes out before the
 * next frame. ClickWatch holds back further decisions until a click shows or counts as missed. A
 * frame can let the level go, so play() compares level() with its own pointer before using it
 * again. The tutorial has its own loop, led by the arrow.
 */
#include "support/autoplayer.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>

#include "bonus/bonusKinds.h"
#include "level/buildings/tBuildings.h"
#include "level/conversation/conversationSteps.h"
#include "level/conversation/tConversation.h"
#include "level/levelScreen.h"
#include "level/levelStates.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/tLevel.h"
#include "level/tutorial/tArrow.h"
#include "level/workers/tWorkers.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "shell/tCircleOut.h"
#include "support/machine_players.h"

namespace testsupport {
namespace {

// A bound on waiting, not a fixed wait: the loops stop as soon as the iris is done, and one still
// active after this many frames makes the opening report failure.
constexpr int kIrisFramesAtMost = 600;
// The opening scene: a click every few frames in the middle of the screen, for at most a minute.
constexpr int kConversationFramesAtMost = 3750;
// The beat of unhurried clicking. A scene played without a person's pace gets its clicks at frames
// 0, 10, 20; a tutorial line gets them at frames 9, 19, 29 of its own step.
constexpr int kFramesPerLine = 10;
constexpr int kSceneClickX = 512;
constexpr int kSceneClickY = 300;
// The least game time a level gets when no frame budget is set, which also covers levels without a
// clock.
constexpr int kMinimumBudgetSeconds = 300;

// A type missing from the table still gets a readable name: 42 becomes "goal 42".
std::string goalName(int type) {
    for (const tTargetKind& kind : targetKinds())
        if (kind.id == type) return kind.scriptKey;
    return "goal " + std::to_string(type);
}

}  // namespace

std::string AutoplayResult::summary() const {
    std::ostringstream out;
    out << (won ? "won" : "not won") << ": " << clicks.size() << " clicks, " << decisions << " decisions";
    if (!missedClicks.empty())
        out << " (" << missedClicks.size() << " missed, the first at " << missedClicks[0] << ")";
    // Adding a half before the cut rounds to the nearest second, so 61.6 s reads as 62.
    out << ", " << int(gameSeconds + 0.5f) << " s of game time, score " << score() << " (buildings "
        << buildingScore << ", resources " << resourceScore << ", time " << timeScore << ")";
    return out.str();
}

std::string AutoplayResult::clickLog() const {
    std::ostringstream out;
    // Times are cut, not rounded, to tenths: 12.37 s becomes 123 and then 12.3.
    for (const AutoplayClick& click : clicks)
        out << "  " << int(click.gameSeconds * 10) / 10.0f << " s: " << click.label << "\n";
    return out.str();
}

// The drawing switch belongs to the platform and outlives this object, so its setting is kept here
// for the destructor to put back.
Autoplayer::Autoplayer(GameHarness& game, AutoplayOptions options)
    : game_(game), drewFrames_(platform::testing::FramesDrawn()), options_(options), sources_(makeActionSources()) {}

Autoplayer::~Autoplayer() {
    platform::testing::DrawFrames(drewFrames_);
}

// Gives a plain pointer that takes no ownership, or null when no level is open. Callers that run
// frames have to ask again, as a frame may end or replace the level.
tLevel* Autoplayer::level() const {
    // A campaign level, or the level kind of the state the game is in (a bonus level).
    if (tLevelRef campaign = levelScreen::current()) return campaign.get();
    return liveScreen<tLevel>(g.gameState).get();
}

// Succeeds only when the game has moved on by itself from the init state to the run state, a level
// exists and the iris is done. A missing transition counts as done.
bool Autoplayer::openTutorial() {
    g.gameState = STATE_TUTORIAL_INIT;
    platform::testing::DrawFrames(options_.drawFrames);
    game_.runFrames(2);
    for (int i = 0; i < kIrisFramesAtMost && g.circleTransition && g.circleTransition->active; ++i)
        game_.runFrames(1);
    return g.gameState == STATE_TUTORIAL_RUN && level() && !(g.circleTransition && g.circleTransition->active);
}

// Plays the dialogue step by step. Steps that need no answer are clicked on in the middle of the
// scene; steps that wait are first left alone for idleFrames, to see whether they end by
// themselves, and then answered at the arrow.
TutorialResult Autoplayer::followTutorial(int idleFrames) {
    TutorialResult result;
    tLevel* lv = level();
    if (!lv || !lv->Conversation || !lv->tutorialArrow) {
        result.failure = "no tutorial is open";
        return result;
    }
    // Frames are drawn only to be kept (GAME_TEST_FRAMES); the arrow's point is read from the arrow itself.
    const char* keptFrames = std::getenv("GAME_TEST_FRAMES");
    platform::testing::DrawFrames(options_.drawFrames || keptFrames);
    const tAction* running = nullptr;
    int frameInStep = 0;
    // The arrow's last known point, kept from step to step, because a waiting step is usually
    // answered where an earlier step pointed.
    float aimX = 0, aimY = 0;
    // Four times the bound of an ordinary scene, 15000 frames; a tutorial still open after that is
    // reported as stuck, with the kind of its current step.
    for (int frame = 0; frame < kConversationFramesAtMost * 4; ++frame) {
        if (g.gameState != STATE_TUTORIAL_RUN) break;
        const tAction* step = lv->Conversation->currentStep();
        if (!step) {
            result.failure = "the dialogue ran out before its last step";
            break;
        }
        // Steps are told apart by address, so each change of step starts a new record and restarts
        // the frame count.
        if (step != running) {
            running = step;
            frameInStep = 0;
            const tConversationStep* kind = conversationStep(step->actionType);
            TutorialStepRecord record;
            record.actionType = step->actionType;
            // A kind missing from the step table counts as not waiting, and so gets the plain
            // scene click.
            record.waited = kind && kind->waits;
            result.steps.push_back(record);
        }
        TutorialStepRecord& record = result.steps.back();
        const bool ready = lv->Conversation->pausetime <= 0 && !(g.circleTransition && g.circleTransition->active);
        // Testing for the last frame of each beat puts the first click at frame 9 of a step, after
        // the kept picture, which is taken once eight frames have run.
        if (ready && !record.waited && frameInStep % kFramesPerLine == kFramesPerLine - 1) {
            platform::testing::ClickMouse(kSceneClickX, kSceneClickY);
        } else if (ready && record.waited && frameInStep >= idleFrames &&
                   frameInStep % options_.framesPerDecision == 0) {
            // The thing nearest the arrow's point that would take a click now.
            const std::vector<PlayerAction> actions = offered();
            const PlayerAction* nearest = nullptr;
            // Squared distances are enough for finding the nearest. On a tie the earlier action
            // stays.
            float best = 0;
            for (const PlayerAction& action : actions) {
                if (!action.clickable) continue;
                const float d = (action.x - aimX) * (action.x - aimX) + (action.y - aimY) * (action.y - aimY);
                if (!nearest || d < best) nearest = &action, best = d;
            }
            if (nearest) {
                platform::testing::ClickMouse(int(nearest->x), int(nearest->y));
                // The click is repeated at later decisions while the step lasts, but the record
                // keeps what was clicked first.
                if (record.clicked.empty()) record.clicked = nearest->label;
            }
        }
        game_.runFrames(1);
        ++frameInStep;
        ++result.framesPlayed;
        // The frame that leaves the tutorial lets the level go.
        if (g.gameState != STATE_TUTORIAL_RUN) break;
        // A frame of every step for a person to look at.
        if (keptFrames && frameInStep == kFramesPerLine - 2)
            platform::SavePixmapPNG(platform::GrabPixmap(0, 0, g.virtualWidth, g.virtualHeight),
                                    std::string(keptFrames) + "/tutorial_step_" + std::to_string(result.steps.size()) +
                                        "_kind_" + std::to_string(step->actionType) + ".png");
        // A pointing step sets the arrow's point in its first frame; a waiting step leaves it where it was.
        const tArrow& arrow = *lv->tutorialArrow;
        // A step counts as showing the arrow when the point differs from the last one known, so
        // pointing at the same spot again leaves arrowShown as it was.
        if (arrow.targetx != aimX || arrow.targety != aimY) {
            record.arrowShown = true;
            record.arrowX = aimX = arrow.targetx;
            record.arrowY = aimY = arrow.targety;
        }
        // The count has already gone up for this frame. With idleFrames at 50 the earliest click
        // goes out at count 50 and is seen here at 51, so a step over by 50 ended without any
        // click on the arrow's target.
        if (record.waited && lv->Conversation->currentStep() != step && frameInStep <= idleFrames)
            record.endedUnasked = true;
    }
    result.finished = g.gameState == STATE_MAIN_MENU_INIT || g.gameState == STATE_MAIN_MENU_RUN;
    // The comparison with level() comes before the conversation is read, because lv may no longer
    // exist once the loop has ended.
    if (!result.finished && result.failure.empty() && level() == lv) {
        const tAction* step = lv->Conversation ? lv->Conversation->currentStep() : nullptr;
        result.failure = "stuck at a step of kind " + std::to_string(step ? step->actionType : -1);
    }
    return result;
}

bool Autoplayer::openLevel(int number) {
    g.currentLevelNumber = number;
    g.gameState = STATE_LEVEL_INIT;
    return waitForLevel(STATE_LEVEL_RUN);
}

bool Autoplayer::openBonusLevel(int bonus, int fromLevel) {
    const tBonusKind* kind = findBonusKind(bonus);
    // An unknown bonus is turned down before any global is changed.
    if (!kind) return false;
    // Zero for fromLevel means no campaign level was named, and the bonus number then serves as
    // the level number.
    g.currentLevelNumber = fromLevel != 0 ? fromLevel : bonus;
    g.gameState = kind->initState;
    return waitForLevel(kind->runState);
}

bool Autoplayer::openChallenge(int number) {
    g.currentLevelNumber = number;
    g.currentChallengeNumber = number;
    g.gameState = STATE_CHALLENGE_INIT;
    return waitForLevel(STATE_CHALLENGE_RUN);
}

// The caller must have set the init state already. Reaching runState is not enough: the level's
// script must have loaded and the iris be done, since play() starts clicking right away.
bool Autoplayer::waitForLevel(int runState) {
    platform::testing::DrawFrames(options_.drawFrames);
    game_.runFrames(2);
    for (int i = 0; i < kIrisFramesAtMost && g.circleTransition && g.circleTransition->active; ++i)
        game_.runFrames(1);
    const tLevel* lv = level();
    return g.gameState == runState && lv && lv->scriptLoaded == 1 &&
           !(g.circleTransition && g.circleTransition->active);
}

// Every source appends to one list, so an action's index depends on them all. Indexes in a plan
// hold only for the list that plan was made from.
std::vector<PlayerAction> Autoplayer::offered() const {
    std::vector<PlayerAction> actions;
    if (const tLevel* lv = level())
        for (const auto& source : sources_) source->collect(*lv, actions);
    return actions;
}

AutoplayPlan Autoplayer::plan(const std::vector<PlayerAction>& actions) const {
    const tLevel* lv = level();
    return lv ? planner_.plan(*lv, actions) : AutoplayPlan{};
}

// The plan must have been made from these same actions, as its wants are indexes into them. A want
// reads like "[label: clickable, 1/2 workers]", or gives what it waits for in place of
// "clickable".
std::string Autoplayer::describeFailure(const std::vector<PlayerAction>& actions, const AutoplayPlan& plan) const {
    std::ostringstream out;
    const tLevel* lv = level();
    out << "unmet goals:";
    if (lv && lv->targets)
        for (const tTargetRef& target : lv->targets->targets)
            if (!target->targetAchieved)
                out << " " << goalName(target->targetType) << " " << target->targetAchievement << "/"
                    << target->targetValue;
    out << "; waiting for:";
    if (plan.wants.empty()) out << " nothing on screen advances them";
    for (const AutoplayPlan::Want& w : plan.wants) {
        const PlayerAction& a = actions[size_t(w.action)];
        out << " [" << a.label << ": " << (a.clickable ? "clickable" : a.waitingFor) << ", " << a.assigned << "/"
            << a.capacity << " workers]";
    }
    if (!plan.blocked.empty()) {
        out << "; blocked:";
        for (const std::string& why : plan.blocked) out << " [" << why << "]";
    }
    return out.str();
}

// A panel the level lacks leaves its fields untouched, and with no level open nothing is filled
// in. The clock counts milliseconds: 93500 becomes 93.5 s.
void Autoplayer::fillScores(AutoplayResult& result) const {
    const tLevel* lv = level();
    if (!lv) return;
    if (lv->levelTime) {
        result.gameSeconds = lv->levelTime->levelTime / 1000.0f;
        result.timeScore = lv->levelTime->getTimerScore();
    }
    if (lv->buildings) result.buildingScore = lv->buildings->getBuildingsScore();
    if (lv->resources) result.resourceScore = lv->resources->getResourceScore();
}

// Clicks through the opening scene until the level reports it over or the frame bound is reached.
// The result says which; the count of clicks is handed over in both cases.
bool Autoplayer::passConversation(int* clicks) {
    const tLevel* lv = level();
    if (!lv) return false;
    int taken = 0;
    // At a person's pace each step is read before the click that ends it (a move in or out ends by itself
    // sooner); else a click goes every few frames.
    const bool paced = options_.playerPace;
    // The floor of one frame matters because this number becomes a divisor below: a pace of zero
    // seconds would otherwise mean a remainder by zero.
    const int readFrames =
        std::max(int(options_.pace.readingSecondsPerLine * 1000 / GameHarness::kFrameMillis), 1);
    const int reactFrames = std::max(int(options_.pace.reactionSeconds * 1000 / GameHarness::kFrameMillis), 1);
    const tAction* step = nullptr;
    int stepFrames = 0;
    int frame = 0;
    for (; frame < kConversationFramesAtMost && lv->conversationState() != CONVERSATION_OVER; ++frame) {
        const tConversation* scene = lv->Conversation.get();
        const tAction* now = scene ? scene->currentStep() : nullptr;
        if (now != step) {
            step = now;
            stepFrames = 0;
        }
        const tButton* onlyWay = scene ? scene->onlyWayOn() : nullptr;
        const tButton* skip = options_.skipConversations && scene ? scene->skipButton.get() : nullptr;
        // A scene about to be skipped needs no reading, so at a person's pace the short reaction
        // time is enough for the skip button.
        const int wait = !paced ? kFramesPerLine : skip ? reactFrames : readFrames;
        // At a person's pace the count is per step and never due in its first frame: a wait of 30
        // gives clicks at 30, 60 and so on. Otherwise it runs through the whole scene from frame
        // 0.
        const bool due = paced ? stepFrames > 0 && stepFrames % wait == 0 : frame % kFramesPerLine == 0;
        if (onlyWay) {
            // A card is passed by its own button alone; a pressed button reports its click by itself.
            if (onlyWay->state == BUTTON_NORMAL && due) {
                platform::testing::ClickMouse(int(onlyWay->dx), int(onlyWay->dy));
                ++taken;
            }
        } else if (scene && scene->pausetime <= 0 && due) {
            // Clicks in the pause before the first line would go to the level behind the scene.
            if (!skip) {
                platform::testing::ClickMouse(kSceneClickX, kSceneClickY);
                ++taken;
            } else if (skip->state == BUTTON_NORMAL) {  // a pressed button reports its click by itself
                platform::testing::ClickMouse(int(skip->dx), int(skip->dy));
                ++taken;
            }
        }
        game_.runFrames(1);
        ++stepFrames;
    }
    if (clicks) *clicks = taken;
    // play() turns this into the scene's length in seconds, so it is set even when the scene did
    // not end.
    lastConversationFrames_ = frame;
    return lv->conversationState() == CONVERSATION_OVER;
}

namespace {

// Frames a click has to show in: a worker button answers in the frame it takes the click, a machine's
// button once it has been held down.
constexpr int kClickShowsWithinFrames = 12;
// A level where nobody is out and nothing wanted can be clicked for this long will not go on.
constexpr float kStuckSeconds = 10;

}  // namespace

// A copy of what the worker is about. Two copies compare equal only while the job and all its
// targets stay the same.
ClickWatch::Errand ClickWatch::errandOf(const tWorker& worker) {
    return {worker.jobToDo, worker.target_building, worker.target_obstacle, worker.target_collectable};
}

// Takes the state before the click works, so it must be called before the next frame runs;
// afterwards the change would already be part of the snapshot.
void ClickWatch::start(const tLevel& level, const PlayerAction& clicked, int frames) {
    label_ = clicked.label;
    assigned_ = clicked.assigned;
    pays_ = clicked.pays;
    framesLeft_ = frames;
    crew_.clear();
    if (level.workers)
        for (const auto& worker : level.workers->workers) crew_[worker.get()] = errandOf(*worker);
}

// Looks for any trace of the click: a new worker, a worker on another errand, or a change in the
// clicked offer itself.
bool ClickWatch::shown(const tLevel& level, const std::vector<PlayerAction>& now) const {
    if (level.workers)
        for (const auto& worker : level.workers->workers) {
            const auto before = crew_.find(worker.get());
            if (before == crew_.end()) return true;
            // Turning for home is what a worker does at the end of a job, so it proves nothing
            // about the click.
            if (!(before->second == errandOf(*worker)) && worker->jobToDo != WORKERSTATE_HOME) return true;
        }
    const auto same =
        std::find_if(now.begin(), now.end(), [&](const PlayerAction& a) { return a.label == label_; });
    // An offer that has gone counts as taken, as does one with more workers assigned than at the
    // click.
    if (same == now.end() || same->assigned > assigned_) return true;
    // A changed price is the last sign. Comparing with both ends given also catches lists of
    // different lengths.
    return !std::equal(
        same->pays.begin(), same->pays.end(), pays_.begin(), pays_.end(),
        [](const StockAmount& a, const StockAmount& b) { return a.kind == b.kind && a.amount == b.amount; });
}

// The signs are checked before the countdown, so a click that shows in its very last frame still
// counts. Started with 12, the watch gives none for eleven frames without a sign and missed on the
// twelfth.
ClickWatch::Outcome ClickWatch::afterFrame(const tLevel& level, const std::vector<PlayerAction>& now) {
    if (!pending()) return Outcome::none;
    if (shown(level, now)) {
        label_.clear();
        return Outcome::taken;
    }
    if (--framesLeft_ > 0) return Outcome::none;
    missed_ = label_;
    label_.clear();
    return Outcome::missed;
}

// Plays the open level from its opening scene to the end, a standstill or the end of the budget. A
// failure is described in words in the result.
AutoplayResult Autoplayer::play() {
    AutoplayResult result;
    tLevel* lv = level();
    if (!lv) {
        result.failure = "no level is open";
        return result;
    }
    const bool passed = passConversation(&result.conversationClicks);
    result.conversationSeconds = float(lastConversationFrames_) * GameHarness::kFrameMillis / 1000.0f;
    if (!passed) {
        result.failure = "the opening scene did not end";
        return result;
    }
    const std::unique_ptr<MachinePlayer> machine = machinePlayerFor(*lv);
    platform::testing::DrawFrames(options_.drawFrames);
    int budget = options_.frameBudget;
    if (budget <= 0) {
        // Twice the level's own time, but never under the minimum: a level of 200 s gets 400, one
        // of 100 s gets 300.
        const float seconds = std::max(2 * (lv->levelTime ? lv->levelTime->levelEndTime / 1000 : 0.0f),
                                       float(kMinimumBudgetSeconds));
        budget = int(seconds * 1000 / GameHarness::kFrameMillis);
    }
    const int every = std::max(options_.framesPerDecision, 1);
    const bool paced = options_.playerPace;
    const float reactMs = options_.pace.reactionSeconds * 1000;
    const float intervalMs = options_.pace.clickIntervalSeconds * 1000;
    std::vector<PlayerAction> actions;
    AutoplayPlan current;
    ClickWatch watch;
    std::string lastClicked;
    // At a person's pace: since when each thing has taken clicks, and since when it has been wanted.
    std::map<std::string, float> clickableSince, wantedSince;
    // Far enough in the past that the interval between clicks cannot hold back the first one.
    float lastClickMs = -1e9f;
    float idleMs = 0;
    // level() is compared first, so lv is not touched again once a frame has let the level go.
    for (int frame = 0; frame < budget && level() == lv; ++frame) {
        if (lv->levelState != LEVELSTATE_PLAYING) break;
        const float nowMs = float(frame) * GameHarness::kFrameMillis;
        // While a click is still being watched its button may look unchanged, and deciding again
        // would click it twice.
        if (frame % every == 0 && !watch.pending()) {
            actions = offered();
            current = plan(actions);
            // A bonus level's machine is played by its own player.
            if (machine) current.choice = machine->choice(*lv, actions, current.choice);
            // Noted before pacing can cancel the choice. A player who is merely waiting to react
            // would otherwise look idle and the level stuck.
            bool wouldClick = current.choice >= 0;
            if (paced) {
                // The maps are built anew from what is on offer now. A label still there keeps its
                // time; one that has dropped out loses it and starts from zero when it returns.
                std::map<std::string, float> clickable, wanted;
                for (const PlayerAction& a : actions)
                    if (a.clickable)
                        clickable[a.label] = clickableSince.count(a.label) ? clickableSince[a.label] : nowMs;
                for (const AutoplayPlan::Want& w : current.wants) {
                    const std::string& label = actions[size_t(w.action)].label;
                    wanted[label] = wantedSince.count(label) ? wantedSince[label] : nowMs;
                }
                clickableSince.swap(clickable);
                wantedSince.swap(wanted);
                if (current.choice >= 0) {
                    const std::string& label = actions[size_t(current.choice)].label;
                    // The reaction runs from the latest of three moments. With the last click at
                    // 900 ms, the button clickable since 1000, wanted since 1200 and a reaction of
                    // 500, the click waits for the first decision at 1700 or later, if the click
                    // interval has passed too.
                    float since =
                        std::max(lastClickMs, clickableSince.count(label) ? clickableSince[label] : nowMs);
                    if (wantedSince.count(label)) since = std::max(since, wantedSince[label]);
                    if (nowMs - since < reactMs || nowMs - lastClickMs < intervalMs) current.choice = -1;
                }
            }
            if (current.choice >= 0) {
                const PlayerAction& chosen = actions[size_t(current.choice)];
                platform::testing::ClickMouse(int(chosen.x), int(chosen.y));
                result.clicks.push_back({lv->levelTime ? lv->levelTime->levelTime / 1000.0f : 0, chosen.label});
                // A click counts as a decision only if something else could have been clicked and
                // it differs from the click before, so repeated clicks on one thing count once.
                int alternatives = 0;
                for (const PlayerAction& a : actions) alternatives += a.clickable ? 1 : 0;
                if (alternatives >= 2 && chosen.label != lastClicked) ++result.decisions;
                lastClicked = chosen.label;
                lastClickMs = nowMs;
                watch.start(*lv, chosen, kClickShowsWithinFrames);
            }
            // Nobody out and nothing wanted to click: the level stands still.
            const bool nobodyOut = !lv->workers || lv->workers->workers.empty();
            // This runs once per decision, so it adds all the frames between two of them. Anyone
            // out or any wanted click sets it back to zero, and a level with a machine never
            // gathers idle time.
            idleMs = !machine && nobodyOut && !wouldClick ? idleMs + float(every) * GameHarness::kFrameMillis : 0;
            if (idleMs > kStuckSeconds * 1000) break;
        }
        game_.runFrames(1);
        ++result.framesPlayed;
        // The offers are collected again only while a click is being watched, and only if the
        // frame has left the level in place.
        if (watch.pending() && level() == lv && watch.afterFrame(*lv, offered()) == ClickWatch::Outcome::missed)
            result.missedClicks.push_back(watch.missedLabel());
    }
    // Completion alone does not make a win: the machine must also say it is beaten or, without
    // one, all targets must be met.
    result.won = level() == lv && lv->levelState == LEVELSTATE_COMPLETE;
    if (machine)
        result.won = result.won && machine->beaten(*lv);
    else
        result.won = result.won && lv->targets && lv->targets->allTargetsMet();
    fillScores(result);
    if (!result.won) {
        // The loop's last list may be several frames old or empty, so the offers are collected
        // once more and the plan is made from that same list.
        actions = offered();
        result.failure = describeFailure(actions, plan(actions));
        if (idleMs > kStuckSeconds * 1000) result.failure = "stuck: " + result.failure;
    }
    return result;
}

}  // namespace testsupport
