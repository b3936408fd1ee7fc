// The five bonus levels, one after each area's last level: the game states each is played in, the campaign
// level that leads into it, where its skip button rides and the level kind that plays it. A bonus level
// kind is a class derived from tBonusLevel and a row here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class tBonusLevel;

struct tBonusKind {
    int number = 0;     // 1 to 5, the level's own number
    int initState = 0;  // the create state, and the run state after it
    int runState = 0;
    int triggerLevel = 0;  // the campaign level whose completion leads here
    // The skip button: its x, where it is made and where it hides and shows once the scene is over.
    float skipX = 0, skipCreatedY = 0, skipHiddenY = 0, skipShownY = 0;
    // Makes the level kind; null while the kind is not built (the campaign then goes on without it).
    std::function<std::shared_ptr<tBonusLevel>()> make;
};

constexpr int BONUS_AIRSHIP = 1;
constexpr int BONUS_SIGNALLER = 2;
constexpr int BONUS_FISH = 3;
constexpr int BONUS_BINARY_CALCULATOR = 4;
constexpr int BONUS_FINAL = 5;

// The row of bonus level `number`; null for a number no bonus level has.
const tBonusKind* findBonusKind(int number);
// Every row in bonus order.
const std::vector<tBonusKind>& bonusKinds();
// "levels\level" + n·1000 + ".txt": the fixed script of bonus level n.
std::string bonusLevelScriptPath(int number);
