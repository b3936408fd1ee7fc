// The campaign flow: what follows a finished level, the restart of a level kind, the best results kept in
// the current profile, and the way on from a screen the game does not have yet.
#include <algorithm>
#include <string>

#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tUsers.h"

namespace {

constexpr int ANY = -1;

// One row of what comes next; the first row that matches wins.
struct FlowRule {
    int levelNumber;  // ANY, or the finished level's number
    int gameState;    // ANY, or the run state the level was played in
    int unlessState;  // ANY, or a run state in which the row does not apply
    int nextState;
    int story;  // 0: the story values stay
    bool checkAchievements;
};

const FlowRule kFlow[] = {
    {15, ANY, STATE_CHALLENGE_RUN, STATE_AIRSHIP_INIT, 0, false},
    {30, ANY, ANY, STATE_SIGNALLER_INIT, 0, false},
    {45, ANY, ANY, STATE_FISH_INIT, 0, false},
    {60, ANY, ANY, STATE_BINARY_CALCULATOR_INIT, 0, false},
    {75, ANY, ANY, STATE_FINAL_BONUS_INIT, 0, false},
    {ANY, STATE_AIRSHIP_RUN, ANY, STATE_STORYBOARD_INIT, 2, true},
    {ANY, STATE_SIGNALLER_RUN, ANY, STATE_STORYBOARD_INIT, 3, true},
    {ANY, STATE_FISH_RUN, ANY, STATE_STORYBOARD_INIT, 4, true},
    {ANY, STATE_BINARY_CALCULATOR_RUN, ANY, STATE_STORYBOARD_INIT, 5, true},
    {ANY, STATE_FINAL_BONUS_RUN, ANY, STATE_STORYBOARD_INIT, 6, false},
    {ANY, STATE_CHALLENGE_RUN, ANY, STATE_AREA_SELECT_INIT, 0, true},
    {ANY, ANY, ANY, STATE_LEVEL_INIT, 0, true},
};

struct LevelKind {
    int initState;
    int runState;
    // A restart plays the level's own number. A bonus level keeps the number it was opened with: the
    // campaign level it follows, which its skip button goes on from.
    bool restartTakesItsNumber;
};
const LevelKind kLevelKinds[] = {
    {STATE_LEVEL_INIT, STATE_LEVEL_RUN, true},
    {STATE_TUTORIAL_INIT, STATE_TUTORIAL_RUN, true},
    {STATE_AIRSHIP_INIT, STATE_AIRSHIP_RUN, false},
    {STATE_SIGNALLER_INIT, STATE_SIGNALLER_RUN, false},
    {STATE_FISH_INIT, STATE_FISH_RUN, false},
    {STATE_BINARY_CALCULATOR_INIT, STATE_BINARY_CALCULATOR_RUN, false},
    {STATE_FINAL_BONUS_INIT, STATE_FINAL_BONUS_RUN, false},
    {STATE_CHALLENGE_INIT, STATE_CHALLENGE_RUN, true},
};

// The bonus levels in order, each with the campaign level it follows.
const int kBonusInitStates[] = {STATE_AIRSHIP_INIT, STATE_SIGNALLER_INIT, STATE_FISH_INIT,
                                STATE_BINARY_CALCULATOR_INIT, STATE_FINAL_BONUS_INIT};
constexpr int kLevelsPerArea = 15;
// The first level of the area each of story screens 1 to 5 opens.
const int kStoryFirstLevel[] = {1, 16, 31, 46, 61};

std::function<int()>& achievementCheck() {
    static std::function<int()> check;
    return check;
}

bool matches(const FlowRule& rule, int levelNumber) {
    if (rule.levelNumber != ANY && rule.levelNumber != levelNumber) return false;
    if (rule.gameState != ANY && rule.gameState != g.gameState) return false;
    if (rule.unlessState != ANY && rule.unlessState == g.gameState) return false;
    return true;
}

// Keeps the better score and the better merit, each on its own. A level counts as won by its score not
// being 0, so a win scores at least 1, also one that came after the level's time ran out; a score is held
// to what a profile can store.
template <size_t N>
void recordBest(std::array<int, N> tUser::*scores, std::array<int, N> tUser::*merits, int index, int score,
                int merit, const char* what) {
    if (!tUsers::currentUser) {
        bl::writelog(std::string("No profile to record the result of ") + what + " " + std::to_string(index) +
                     ".");
        return;
    }
    if (index < 0 || index >= int(N)) {
        bl::writelog(std::string("There is no ") + what + " " + std::to_string(index) +
                     " in a profile; its result is not recorded.");
        return;
    }
    tUser& user = *tUsers::currentUser;
    int& best = (user.*scores)[size_t(index)];
    int& bestMerit = (user.*merits)[size_t(index)];
    const int kept = std::clamp(score, 1, HIGHEST_LEVEL_SCORE);
    if (kept > best) best = kept;
    if (merit > bestMerit) bestMerit = std::min(merit, HIGHEST_MERIT);
    user.reCalculateScore();
    user.saveUser();
}

// Where a create state without a screen leads: the way the missing screen would have gone on. -1: nowhere.
int wayOnFrom(int state) {
    for (int bonus = 1; bonus <= 5; ++bonus) {
        if (state != kBonusInitStates[bonus - 1]) continue;
        // Reached through the campaign, the area's story follows as after the bonus level itself.
        if (g.currentLevelNumber != bonus * kLevelsPerArea) return STATE_AREA_SELECT_INIT;
        g.currentStoryboardNumber = bonus + 1;
        g.storyboardInFlow = 1;
        return STATE_STORYBOARD_INIT;
    }
    switch (state) {
        case STATE_ACHIEVEMENTS_INIT:
            return g.stateAfterAchievements != 0 ? g.stateAfterAchievements : STATE_AREA_SELECT_INIT;
        case STATE_STORYBOARD_INIT:
            return bl::moveOnFromStory();
        case STATE_TUTORIAL_QUESTION_INIT:
            g.currentStoryboardNumber = 1;
            g.storyboardInFlow = 1;
            return STATE_STORYBOARD_INIT;
        case STATE_TUTORIAL_INIT:
        case STATE_CHALLENGE_INIT:
            return STATE_AREA_SELECT_INIT;
        case STATE_CREDITS_INIT:
        case STATE_AREA_SELECT_INIT:
            return STATE_MAIN_MENU_INIT;
        default:
            return -1;
    }
}

}  // namespace

void bl::moveOnFromLevel(int levelNumber) {
    for (const FlowRule& rule : kFlow) {
        if (!matches(rule, levelNumber)) continue;
        if (rule.nextState == STATE_LEVEL_INIT) g.currentLevelNumber += 1;
        if (rule.story != 0) {
            g.currentStoryboardNumber = rule.story;
            g.storyboardInFlow = 1;
        }
        g.gameState = rule.nextState;
        if (rule.checkAchievements && achievementCheck() && achievementCheck()() == 1) {
            g.stateAfterAchievements = rule.nextState;
            g.gameState = STATE_ACHIEVEMENTS_INIT;
        }
        return;
    }
}

int bl::moveOnFromStory() {
    const int story = g.currentStoryboardNumber;
    const bool inFlow = g.storyboardInFlow == 1;
    g.storyboardInFlow = 0;
    if (story >= 1 && story <= 5) {
        if (!inFlow) return STATE_AREA_SELECT_INIT;
        g.currentLevelNumber = kStoryFirstLevel[story - 1];
        return STATE_LEVEL_INIT;
    }
    if (story == 6) {
        g.currentStoryboardNumber = 7;
        return STATE_STORYBOARD_INIT;
    }
    return STATE_CREDITS_INIT;
}

void bl::saveUserLevelData(int level, int score, int merit) {
    recordBest(&tUser::levelScores, &tUser::levelMerits, level, score, merit, "level");
}

void bl::saveUserBonusLevelData(int bonus, int score, int merit) {
    recordBest(&tUser::BonusScores, &tUser::BonusMerits, bonus, score, merit, "bonus level");
}

void bl::saveUserChallengeLevelData(int challenge, int score, int merit) {
    recordBest(&tUser::challengeLevelScores, &tUser::challengeLevelMerits, challenge, score, merit, "challenge");
}

int bl::restartStateOf(int runState) {
    for (const LevelKind& kind : kLevelKinds)
        if (kind.runState == runState) return kind.initState;
    return -1;
}

bool bl::restartTakesLevelNumber(int runState) {
    for (const LevelKind& kind : kLevelKinds)
        if (kind.runState == runState) return kind.restartTakesItsNumber;
    return false;
}

void bl::fallBackToExistingScreen() {
    const int wanted = g.gameState;
    int state = wanted;
    // Each step goes further along the campaign, so the chain is short; the bound only guards the table.
    for (int step = 0; step < 16 && !screens.has(state); ++step) {
        const int next = wayOnFrom(state);
        if (next < 0) break;
        state = next;
    }
    if (state == wanted) return;
    g.gameState = state;
    writelog("There is no screen for state " + std::to_string(wanted) + " yet; going on to state " +
             std::to_string(state) + ".");
}

void bl::setAchievementCheck(std::function<int()> check) {
    achievementCheck() = std::move(check);
}
