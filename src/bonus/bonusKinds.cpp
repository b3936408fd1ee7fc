#include "bonus/bonusKinds.h"

#include <vector>

#include "bonus/airship/tLevelAirship.h"
#include "bonus/binary/tLevelBinaryCalculator.h"
#include "bonus/tunes/tLevelSignaller.h"
#include "bonus/pairs/tLevelFish.h"
#include "bonus/breaker/tBonusLevelFinal.h"
#include "shell/globals.h"

namespace {

template <class Kind>
std::shared_ptr<tBonusLevel> make() {
    return std::make_shared<Kind>();
}

// Below the screen for the airship and the final level, above it for the others.
constexpr float kLow = 820, kLowShown = 720, kHigh = -100, kHighShown = 50;

// clang-format off
const std::vector<tBonusKind> kKinds = {
    // number, init state, run state, trigger level, skip x, created y, hidden y, shown y, level kind
    {BONUS_AIRSHIP, STATE_AIRSHIP_INIT, STATE_AIRSHIP_RUN, 15, 630, 800, kLow, kLowShown, make<tLevelAirship>},
    {BONUS_SIGNALLER, STATE_SIGNALLER_INIT, STATE_SIGNALLER_RUN, 30, 770, kHigh, kHigh, kHighShown, make<tLevelSignaller>},
    {BONUS_FISH, STATE_FISH_INIT, STATE_FISH_RUN, 45, 770, kHigh, kHigh, kHighShown, make<tLevelFish>},
    {BONUS_BINARY_CALCULATOR, STATE_BINARY_CALCULATOR_INIT, STATE_BINARY_CALCULATOR_RUN, 60, 770, kHigh, kHigh,
     kHighShown, make<tLevelBinaryCalculator>},
    {BONUS_FINAL, STATE_FINAL_BONUS_INIT, STATE_FINAL_BONUS_RUN, 75, 630, kHigh, kLow, kLowShown, make<tBonusLevelFinal>},
};
// clang-format on

}  // namespace

const std::vector<tBonusKind>& bonusKinds() {
    return kKinds;
}

const tBonusKind* findBonusKind(int number) {
    for (const tBonusKind& kind : kKinds)
        if (kind.number == number) return &kind;
    return nullptr;
}

std::string bonusLevelScriptPath(int number) {
    return "levels\\level" + std::to_string(number * 1000) + ".txt";
}
