// How far the campaign the game ships goes: the tests that play or look at every shipped level, and the
// whole game played through, reach this level and no further. Raised as levels are added.
#pragma once

namespace testsupport {

constexpr int kShippedLevels = 75;

// The campaign's last level; the game's ending is checked once it ships.
constexpr int kCampaignLevels = 75;

}  // namespace testsupport
