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
#include "support/hazard_shelter.h"
#include "support/machine_players.h"

namespace testsupport {
namespace {

// Lower ranks are served first: a house once the crew is short (more hands speed up all the rest), what
// a goal counts and the ways to it, then what feeds them.
constexpr int kRankCrew = 0;
constexpr int kRankGoal = 1;
constexpr int kRankFeed = 2;

constexpr int kIrisFramesAtMost = 600;
// The opening scene: a click every few frames in the middle of the screen, for at most a minute.
constexpr int kConversationFramesAtMost = 3750;
constexpr int kFramesPerLine = 10;
constexpr int kSceneClickX = 512;
constexpr int kSceneClickY = 300;
constexpr int kMinimumBudgetSeconds = 300;

bool yieldsKind(const PlayerAction& action, int kind) {
    for (const StockAmount& entry : action.yields)
        if (entry.kind == kind && entry.amount > 0) return true;
    return false;
}

std::string goalName(int type) {
    for (const tTargetKind& kind : targetKinds())
        if (kind.id == type) return kind.scriptKey;
    return "goal " + std::to_string(type);
}

}  // namespace

std::string AutoplayResult::summary() const {
    std::ostringstream out;
    out << (won ? "won" : "not won") << ": " << clicks.size() << " clicks";
    if (!missedClicks.empty())
        out << " (" << missedClicks.size() << " missed, the first at " << missedClicks[0] << ")";
    out << ", " << int(gameSeconds + 0.5f) << " s of game time, score " << score() << " (buildings "
        << buildingScore << ", resources " << resourceScore << ", time " << timeScore << ")";
    return out.str();
}

Autoplayer::Autoplayer(GameHarness& game, AutoplayOptions options)
    : game_(game), options_(options), sources_(makeActionSources()) {}

Autoplayer::~Autoplayer() {
    platform::testing::DrawFrames(true);
}

tLevel* Autoplayer::level() const {
    // A campaign level, or the level kind of the state the game is in (a bonus level).
    if (tLevelRef campaign = levelScreen::current()) return campaign.get();
    return liveScreen<tLevel>(g.gameState).get();
}

bool Autoplayer::openTutorial() {
    g.gameState = STATE_TUTORIAL_INIT;
    platform::testing::DrawFrames(options_.drawFrames);
    game_.runFrames(2);
    for (int i = 0; i < kIrisFramesAtMost && g.circleTransition && g.circleTransition->active; ++i)
        game_.runFrames(1);
    return g.gameState == STATE_TUTORIAL_RUN && level() && !(g.circleTransition && g.circleTransition->active);
}

TutorialResult Autoplayer::followTutorial(int idleFrames) {
    TutorialResult result;
    tLevel* lv = level();
    if (!lv || !lv->Conversation || !lv->tutorialArrow) {
        result.failure = "no tutorial is open";
        return result;
    }
    platform::testing::DrawFrames(true);  // the arrow only counts as shown once it is drawn
    const tAction* running = nullptr;
    int frameInStep = 0;
    float aimX = 0, aimY = 0;
    for (int frame = 0; frame < kConversationFramesAtMost * 4; ++frame) {
        if (g.gameState != STATE_TUTORIAL_RUN) break;
        const tAction* step = lv->Conversation->currentStep();
        if (!step) {
            result.failure = "the dialogue ran out before its last step";
            break;
        }
        if (step != running) {
            running = step;
            frameInStep = 0;
            const tConversationStep* kind = conversationStep(step->actionType);
            TutorialStepRecord record;
            record.actionType = step->actionType;
            record.waited = kind && kind->waits;
            result.steps.push_back(record);
        }
        TutorialStepRecord& record = result.steps.back();
        const bool ready = lv->Conversation->pausetime <= 0 && !(g.circleTransition && g.circleTransition->active);
        if (ready && !record.waited && frameInStep % kFramesPerLine == kFramesPerLine - 1) {
            platform::testing::ClickMouse(kSceneClickX, kSceneClickY);
        } else if (ready && record.waited && frameInStep >= idleFrames &&
                   frameInStep % options_.framesPerDecision == 0) {
            // The thing nearest the arrow's point that would take a click now.
            const std::vector<PlayerAction> actions = offered();
            const PlayerAction* nearest = nullptr;
            float best = 0;
            for (const PlayerAction& action : actions) {
                if (!action.clickable) continue;
                const float d = (action.x - aimX) * (action.x - aimX) + (action.y - aimY) * (action.y - aimY);
                if (!nearest || d < best) nearest = &action, best = d;
            }
            if (nearest) {
                platform::testing::ClickMouse(int(nearest->x), int(nearest->y));
                if (record.clicked.empty()) record.clicked = nearest->label;
            }
        }
        game_.runFrames(1);
        ++frameInStep;
        ++result.framesPlayed;
        // The frame that leaves the tutorial lets the level go.
        if (g.gameState != STATE_TUTORIAL_RUN) break;
        // A frame of every step for a person to look at.
        if (const char* folder = std::getenv("GAME_TEST_FRAMES"); folder && frameInStep == kFramesPerLine - 2)
            platform::SavePixmapPNG(platform::GrabPixmap(0, 0, g.virtualWidth, g.virtualHeight),
                                    std::string(folder) + "/tutorial_step_" + std::to_string(result.steps.size()) +
                                        "_kind_" + std::to_string(step->actionType) + ".png");
        // A pointing step sets the arrow's point in its first frame; a waiting step leaves it where it was.
        const tArrow& arrow = *lv->tutorialArrow;
        if (arrow.targetx != aimX || arrow.targety != aimY) {
            record.arrowShown = true;
            record.arrowX = aimX = arrow.targetx;
            record.arrowY = aimY = arrow.targety;
        }
        if (record.waited && lv->Conversation->currentStep() != step && frameInStep <= idleFrames)
            record.endedUnasked = true;
    }
    result.finished = g.gameState == STATE_MAIN_MENU_INIT || g.gameState == STATE_MAIN_MENU_RUN;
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
    if (!kind) return false;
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

bool Autoplayer::waitForLevel(int runState) {
    platform::testing::DrawFrames(options_.drawFrames);
    game_.runFrames(2);
    for (int i = 0; i < kIrisFramesAtMost && g.circleTransition && g.circleTransition->active; ++i)
        game_.runFrames(1);
    const tLevel* lv = level();
    return g.gameState == runState && lv && lv->scriptLoaded == 1 &&
           !(g.circleTransition && g.circleTransition->active);
}

std::vector<PlayerAction> Autoplayer::offered() const {
    std::vector<PlayerAction> actions;
    if (const tLevel* lv = level())
        for (const auto& source : sources_) source->collect(*lv, actions);
    return actions;
}

AutoplayPlan Autoplayer::plan(const std::vector<PlayerAction>& actions) const {
    AutoplayPlan out;
    const tLevel* lv = level();
    if (!lv || !lv->targets || !lv->workers) return out;

    std::vector<int> rank(actions.size(), -1);
    // Ruined producers wanted because nothing else yields what they make: their costs are kept in stock
    // until they are paid, or the last wood could go on a house and nothing would ever make more.
    std::vector<bool> enabler(actions.size(), false);
    // What the wanted actions and the goals need in stock, and what is already on its way home.
    std::map<int, int> needed, coming;
    for (const auto& worker : lv->workers->workers)
        if (worker->jobToDo == WORKERSTATE_HOME && worker->resourceCarried)
            coming[worker->resourceCarried->resourceType] += worker->resourceCarried->amount;
    for (const PlayerAction& action : actions)
        if (action.yieldsEach)
            for (const StockAmount& entry : action.yields) coming[entry.kind] += entry.amount * action.assigned;

    auto want = [&](size_t i, int r) {
        if (rank[i] >= 0) {
            rank[i] = std::min(rank[i], r);
            return false;
        }
        rank[i] = r;
        for (const StockAmount& entry : actions[i].pays) needed[entry.kind] += entry.amount;
        return true;
    };
    auto wanted = [&](auto&& test) {
        for (size_t i = 0; i < actions.size(); ++i)
            if (rank[i] >= 0 && test(actions[i])) return true;
        return false;
    };

    // What the goals count: stock to hold, and so many more buildings or cleared obstacles, preferring
    // those already under way and those in reach.
    for (const tTargetRef& target : lv->targets->targets) {
        if (target->targetAchieved) continue;
        const tTargetKind* kind = findTargetKind(target->targetType);
        if (!kind) continue;
        if (kind->id >= kFirstResourceGoal && kind->id <= kLastResourceGoal) {
            needed[kind->counted] += target->targetValue;
            continue;
        }
        std::vector<size_t> candidates;
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].goal == kind->id) candidates.push_back(i);
        std::stable_sort(candidates.begin(), candidates.end(), [&](size_t a, size_t b) {
            return std::make_tuple(actions[a].assigned == 0, actions[a].unreachable, !actions[a].clickable) <
                   std::make_tuple(actions[b].assigned == 0, actions[b].unreachable, !actions[b].clickable);
        });
        const int missing = std::max(target->targetValue - target->targetAchievement, 0);
        for (size_t n = 0; n < candidates.size() && int(n) < missing; ++n) want(candidates[n], kRankGoal);
    }

    // Shelter from what the level throws down: a hat for every head under falling rocks (worn ones come
    // back), the shields before an asteroid shower comes.
    const ShelterNeeds shelter = shelterNeeds(*lv);
    if (shelter.hardHats > 0) {
        needed[RESOURCE_HARDHATS] += shelter.hardHats;
        coming[RESOURCE_HARDHATS] += shelter.hardHatsWorn;
        // Bare heads come first: whatever makes hats, or the ruin that would, before the goals.
        if (stockAmount(*lv, RESOURCE_HARDHATS) + shelter.hardHatsWorn < shelter.hardHats)
            for (size_t i = 0; i < actions.size(); ++i)
                if (!actions[i].unreachable && (yieldsKind(actions[i], RESOURCE_HARDHATS) ||
                                                actions[i].producesOnceDone == RESOURCE_HARDHATS)) {
                    want(i, kRankCrew);
                    enabler[i] = enabler[i] || actions[i].producesOnceDone == RESOURCE_HARDHATS;
                }
    }
    if (shelter.shields)
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].shelters && !actions[i].unreachable) want(i, kRankGoal);

    // Something wanted lies out of reach: clear what could open the way.
    if (wanted([](const PlayerAction& a) { return a.unreachable; }))
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].opensWay && !actions[i].unreachable) want(i, kRankGoal);

    // Resources short of what is needed: gather from producers of them, or rebuild a producer first. Each
    // round can add inputs and costs, so it runs until nothing new is wanted.
    auto feed = [&] {
        for (int round = 0; round < 8; ++round) {
            bool changed = false;
            const std::map<int, int> snapshot = needed;
            for (const auto& [kind, amount] : snapshot) {
                if (stockAmount(*lv, kind) + coming[kind] >= amount) continue;
                bool gatherable = false;
                for (size_t i = 0; i < actions.size(); ++i) {
                    if (!yieldsKind(actions[i], kind) || actions[i].unreachable) continue;
                    gatherable = true;
                    changed |= want(i, kRankFeed);
                }
                if (gatherable) continue;
                for (size_t i = 0; i < actions.size(); ++i) {
                    if (actions[i].producesOnceDone != kind || actions[i].unreachable) continue;
                    changed |= want(i, kRankGoal);
                    enabler[i] = true;
                    break;
                }
            }
            if (!changed) return;
        }
    };
    feed();

    // The crew is the bottleneck when something wanted has nobody on it and nobody is free; then a house
    // goes up, as long as its cost can be met without starving the goals.
    const bool workerFree = lv->workers->isWorkerAvailable() != 0;
    if (!workerFree && wanted([](const PlayerAction& a) { return a.assigned == 0 && !a.unreachable; }))
        crewWasShort_ = true;
    bool houseUnderWay = false;
    for (size_t i = 0; i < actions.size(); ++i) {
        const PlayerAction& a = actions[i];
        if (a.crewOnceDone <= 0 || a.unreachable) continue;
        // Paid for or worked on: it is finished whatever else happens.
        if (a.assigned > 0 || a.pays.empty()) {
            want(i, kRankCrew);
            houseUnderWay = true;
        }
    }
    if (houseUnderWay) crewWasShort_ = false;
    if (crewWasShort_ && !houseUnderWay) {
        for (size_t i = 0; i < actions.size(); ++i) {
            const PlayerAction& a = actions[i];
            if (a.crewOnceDone <= 0 || a.unreachable) continue;
            bool affordable = true;
            for (const StockAmount& entry : a.pays) {
                const int spare = stockAmount(*lv, entry.kind) - needed[entry.kind];
                const bool produced = std::any_of(actions.begin(), actions.end(), [&](const PlayerAction& p) {
                    return yieldsKind(p, entry.kind) && !p.unreachable;
                });
                if (spare < entry.amount && !produced) affordable = false;
            }
            if (affordable) {
                want(i, kRankCrew);
                break;
            }
        }
    }
    feed();

    for (size_t i = 0; i < actions.size(); ++i)
        if (rank[i] >= 0) out.wants.push_back({int(i), rank[i]});
    // Enablers whose product pays for something wanted come first (wood for a sawmill), then the rest, as far
    // as the stock covers them.
    std::vector<bool> reserving(actions.size(), false);
    std::map<int, int> reserved;
    auto paidWithKind = [&](int kind) {
        return wanted([&](const PlayerAction& a) {
            return std::any_of(a.pays.begin(), a.pays.end(), [&](const StockAmount& p) { return p.kind == kind; });
        });
    };
    for (const bool replenishing : {true, false}) {
        for (size_t i = 0; i < actions.size(); ++i) {
            if (!enabler[i] || reserving[i] || paidWithKind(actions[i].producesOnceDone) != replenishing) continue;
            bool fits = true;
            for (const StockAmount& entry : actions[i].pays)
                fits &= reserved[entry.kind] + entry.amount <= stockAmount(*lv, entry.kind);
            if (!fits) continue;
            reserving[i] = true;
            for (const StockAmount& entry : actions[i].pays) reserved[entry.kind] += entry.amount;
        }
    }
    auto keepsReserve = [&](size_t i) {
        for (const StockAmount& entry : actions[i].pays) {
            const int own = reserving[i] ? entry.amount : 0;
            if (stockAmount(*lv, entry.kind) - entry.amount < reserved[entry.kind] - own) return false;
        }
        return true;
    };
    // Every wanted thing gets a first worker before any gets a second; then the lowest rank, then the
    // one with the smallest share of its places filled.
    auto key = [&](const AutoplayPlan::Want& w) {
        const PlayerAction& a = actions[size_t(w.action)];
        return std::make_tuple(a.assigned > 0, w.rank, float(a.assigned) / float(std::max(a.capacity, 1)),
                               w.action);
    };
    for (const AutoplayPlan::Want& w : out.wants) {
        if (!actions[size_t(w.action)].clickable || !keepsReserve(size_t(w.action))) continue;
        if (out.choice < 0 || key(w) < key(AutoplayPlan::Want{out.choice, rank[size_t(out.choice)]}))
            out.choice = w.action;
    }
    // Nothing wanted waits for its first worker: a spare one pulls a lever nobody has pulled yet, a short
    // walk, before it joins others at work.
    if (out.choice < 0 || actions[size_t(out.choice)].assigned > 0)
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].chore && actions[i].clickable) {
                out.choice = int(i);
                break;
            }
    return out;
}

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
    return out.str();
}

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

bool Autoplayer::passConversation(int* clicks) {
    const tLevel* lv = level();
    if (!lv) return false;
    int taken = 0;
    for (int frame = 0; frame < kConversationFramesAtMost && lv->conversationState() != CONVERSATION_OVER;
         ++frame) {
        const tConversation* scene = lv->Conversation.get();
        const tButton* onlyWay = scene ? scene->onlyWayOn() : nullptr;
        if (onlyWay) {
            // A card is passed by its own button alone; a pressed button reports its click by itself.
            if (onlyWay->state == BUTTON_NORMAL && frame % kFramesPerLine == 0) {
                platform::testing::ClickMouse(int(onlyWay->dx), int(onlyWay->dy));
                ++taken;
            }
        } else if (scene && scene->pausetime <= 0 && frame % kFramesPerLine == 0) {
            // Clicks in the pause before the first line would go to the level behind the scene.
            const tButton* skip = options_.skipConversations ? scene->skipButton.get() : nullptr;
            if (!skip) {
                platform::testing::ClickMouse(kSceneClickX, kSceneClickY);
                ++taken;
            } else if (skip->state == BUTTON_NORMAL) {  // a pressed button reports its click by itself
                platform::testing::ClickMouse(int(skip->dx), int(skip->dy));
                ++taken;
            }
        }
        game_.runFrames(1);
    }
    if (clicks) *clicks = taken;
    return lv->conversationState() == CONVERSATION_OVER;
}

AutoplayResult Autoplayer::play() {
    AutoplayResult result;
    tLevel* lv = level();
    if (!lv) {
        result.failure = "no level is open";
        return result;
    }
    if (!passConversation(&result.conversationClicks)) {
        result.failure = "the opening scene did not end";
        return result;
    }
    const std::unique_ptr<MachinePlayer> machine = machinePlayerFor(*lv);
    platform::testing::DrawFrames(options_.drawFrames);
    int budget = options_.frameBudget;
    if (budget <= 0) {
        const float seconds = std::max(2 * (lv->levelTime ? lv->levelTime->levelEndTime / 1000 : 0.0f),
                                       float(kMinimumBudgetSeconds));
        budget = int(seconds * 1000 / GameHarness::kFrameMillis);
    }
    const int every = std::max(options_.framesPerDecision, 1);
    std::vector<PlayerAction> actions;
    AutoplayPlan current;
    std::string lastLabel;
    int lastAssigned = 0;
    for (int frame = 0; frame < budget && level() == lv; ++frame) {
        if (lv->levelState != LEVELSTATE_PLAYING) break;
        if (frame % every == 0) {
            actions = offered();
            current = plan(actions);
            // A bonus level's machine is played by its own player.
            if (machine) current.choice = machine->choice(*lv, actions, current.choice);
            if (current.choice >= 0) {
                const PlayerAction& chosen = actions[size_t(current.choice)];
                platform::testing::ClickMouse(int(chosen.x), int(chosen.y));
                result.clicks.push_back({lv->levelTime ? lv->levelTime->levelTime / 1000.0f : 0, chosen.label});
                lastLabel = chosen.label;
                lastAssigned = chosen.assigned;
            }
        }
        game_.runFrames(1);
        // The frame that took the click must have sent somebody more to the thing clicked.
        if (!lastLabel.empty()) {
            const std::vector<PlayerAction> after = offered();
            auto same = std::find_if(after.begin(), after.end(),
                                     [&](const PlayerAction& a) { return a.label == lastLabel; });
            if (same != after.end() && same->assigned <= lastAssigned) result.missedClicks.push_back(lastLabel);
            lastLabel.clear();
        }
        ++result.framesPlayed;
    }
    result.won = level() == lv && lv->levelState == LEVELSTATE_COMPLETE;
    if (machine)
        result.won = result.won && machine->beaten(*lv);
    else
        result.won = result.won && lv->targets && lv->targets->allTargetsMet();
    fillScores(result);
    if (!result.won) {
        actions = offered();
        result.failure = describeFailure(actions, plan(actions));
    }
    return result;
}

bool winLevel1ByItsHouse(GameHarness& game) {
    tLevel* lv = levelScreen::current().get();
    if (!lv || !lv->buildings) return false;
    tBuilding* house = nullptr;
    for (const auto& building : lv->buildings->buildings)
        if (building->buildingType == BUILDING_HOUSE) house = building.get();
    if (!house || !house->buttons) return false;
    for (int press = 0; press < 2; ++press) {
        platform::testing::ClickMouse(int(house->buttons->dx), int(house->buttons->dy));
        game.runFrames(press == 0 ? 6 : 1);
    }
    for (int i = 0; i < 60 * 60 && lv->levelState == LEVELSTATE_PLAYING; ++i) game.runFrames(1);
    return lv->levelState == LEVELSTATE_COMPLETE;
}

}  // namespace testsupport
