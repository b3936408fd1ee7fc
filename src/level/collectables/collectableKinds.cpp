/*
 * Holds the values that tell one collectable from another and finds a row by its script word. The
 * table is built on first use and lasts as long as the program, so a reference or pointer into it
 * may be kept.
 */
#include "level/collectables/collectableKinds.h"

#include "level/panels/tResources.h"
#include "shell/bl.h"

// Rows are filled by position and must follow the field order of tCollectableKind. Kind and amount
// are both ints, so swapping them would still compile.
const std::vector<tCollectableKind>& collectableKinds() {
    // clang-format off
    static const std::vector<tCollectableKind> kinds = {
        {"collectable_egg", "dragonEgg", "", RESOURCE_EGGS, 1, "[Collect_Egg]"},
        {"collectable_tools", "collectable.crate", "collectable.icon.tools", RESOURCE_TOOLS, 5, "[Collect_Tools]"},
        {"collectable_umbrellas", "collectable.crate", "collectable.icon.umbrellas", RESOURCE_UMBRELLAS, 1, "[Collect_Umberellas]"},
        {"collectable_divingSuits", "collectable.crate", "collectable.icon.divingSuits", RESOURCE_DIVINGSUITS, 5, "[Collect_DivingSuits]"},
        {"collectable_flour", "collectable.crate", "collectable.icon.flour", RESOURCE_FLOUR, 1, "[Collect_Flour]"},
        {"collectable_hardHats", "collectable.crate", "collectable.icon.hardhats", RESOURCE_HARDHATS, 5, "[Collect_HardHats]"},
        {"collectable_spaceSuits", "collectable.crate", "collectable.icon.spaceSuits", RESOURCE_SPACESUITS, 5, "[Collect_SpaceSuits]"},
    };
    // clang-format on
    return kinds;
}

// Returns the first row whose key matches, so "Collectable_Egg" finds the egg.
const tCollectableKind* findCollectableKind(const std::string& name) {
    for (const tCollectableKind& kind : collectableKinds())
        if (bl::sameIgnoringCase(kind.key, name)) return &kind;
    return nullptr;
}
