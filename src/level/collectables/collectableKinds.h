// The table of collectable kinds: the dragon egg and the crates, each with its script word, images, what
// it gives and its text. They differ only in these values, so they are one class reading its row.
#pragma once

#include <string>
#include <vector>

struct tCollectableKind {
    const char* key;  // the script line's name: "collectable_tools(x, y)"
    const char* image;
    const char* icon;  // the contents drawn over a crate; "" for none
    int givesKind;
    int givesAmount;
    const char* collectText;
};

const std::vector<tCollectableKind>& collectableKinds();
// The kind a script line's name places, ignoring letter case; null when none does.
const tCollectableKind* findCollectableKind(const std::string& name);
