// What the window offers the rest of the platform and the tests: closing it, and how long Flip waits.
#pragma once

#include <chrono>

namespace platform::detail {

// How long Flip sleeps after a present that came `sincePresent` after the previous one, so that frames
// come no faster than every `refreshes` refreshes of the display, whether or not the present waited for
// the refresh as asked (`vsync`). When it may have, the sleep ends a little early (the slack), so as not
// to miss the refresh it would wait for.
inline constexpr std::chrono::nanoseconds kVsyncSlack = std::chrono::milliseconds(2);
std::chrono::nanoseconds frameWait(std::chrono::nanoseconds sincePresent, int refreshHz, int refreshes,
                                   bool vsync);

// The window and renderer go.
void closeGraphics();

}  // namespace platform::detail
