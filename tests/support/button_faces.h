// Whether the round gather buttons of a recorded frame show what they are for: the button's disc is drawn,
// then the product's or the deed's picture, then the rim. A disc whose rim follows it straight away is a
// blank button that nobody takes for the control of what it stands over.
#pragma once

#include <string>

#include "platform/graphics.h"
#include "shell/globals.h"
#include "support/text_fit.h"

namespace testsupport {

// A line for every blank gather button of the frame, with where it stands; and how many buttons it drew.
inline std::string blankGatherButtons(const textfit::Frame& frame, int* buttons = nullptr) {
    std::string faults;
    int drawn = 0;
    for (size_t i = 0; i + 1 < frame.items.size(); ++i) {
        const platform::DrawnItem& disc = frame.items[i];
        if (disc.kind != platform::DrawnKind::Picture || disc.image != g.imgGatherButton) continue;
        ++drawn;
        if (frame.items[i + 1].image == g.imgGatherButtonTop)
            faults += "\n  a blank button at " + std::to_string(int(disc.x)) + "," + std::to_string(int(disc.y));
    }
    if (buttons) *buttons = drawn;
    return faults;
}

}  // namespace testsupport
