#include "bonus/bonusScreens.h"

#include "bonus/bonusKinds.h"
#include "bonus/tBonusLevel.h"
#include "shell/screens.h"

void bonusScreens::registerScreens() {
    for (const tBonusKind& kind : bonusKinds()) {
        if (!kind.make) continue;
        // Made anew by every visit to the create state (a restart too) and let go with the run state.
        screens.registerKind(
            kind.initState, kind.runState,
            [&kind] {
                std::shared_ptr<tBonusLevel> level = kind.make();
                level->init(kind.number);
                return level;
            },
            true);
    }
}
