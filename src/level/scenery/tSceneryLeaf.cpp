/*
 * Lets a point fall straight down and draws the leaf at an offset from it that circles with
 * angled. The sway therefore never changes dx or dy, and the bottom test looks at the point, not
 * the drawn leaf.
 */
#include "level/scenery/tSceneryLeaf.h"

#include <string>

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticle.h"
#include "shell/tImages.h"

namespace {
constexpr int kStartAbove = -50;
constexpr int kBelowScreen = 20;

void wrapDegrees(float& degrees) {
    // One subtraction is enough while a step is below a full turn: 361 becomes 1.
    if (degrees > 360) degrees -= 360;
}
}  // namespace

std::shared_ptr<tSceneryLeaf> tSceneryLeaf::init(int layer) {
    auto leaf = std::make_shared<tSceneryLeaf>();
    leaf->layer = layer;
    leaf->rotSpeed = float(platform::Rand(10, 45));
    leaf->heightDiff = float(platform::Rand(5, 20));
    leaf->widthDiff = float(platform::Rand(30, 45));
    leaf->rotation = float(platform::Rand(20, 200));
    leaf->img = tImages::getImage("scenery.forest.background.leaf." + std::to_string(layer));
    leaf->dx = float(platform::Rand(0, g.virtualWidth));
    leaf->dy = float(platform::Rand(kStartAbove, g.virtualHeight));
    leaf->floatSpeed = float(platform::Rand(-50, 50));
    leaf->fallSpeed = float(platform::Rand(10, 40));
    return leaf;
}

void tSceneryLeaf::doEvents() {
    dy += fallSpeed * g.gameDelta;
    if (dy > float(g.virtualHeight + kBelowScreen)) {
        // Only the position is renewed; speeds, sway and picture stay.
        dx = float(platform::Rand(0, g.virtualWidth));
        dy = float(kStartAbove);
    }
    angled += floatSpeed * g.gameDelta;
    wrapDegrees(angled);
    rotation += rotSpeed * g.gameDelta;
    wrapDegrees(rotation);
}

void tSceneryLeaf::draw() const {
    platform::SetRotation(rotation);
    // At angle 0 the leaf hangs heightDiff below its point, at 90 it is widthDiff to the right.
    platform::DrawImage(img, dx + sinDegrees(angled) * widthDiff, dy + cosDegrees(angled) * heightDiff, 0);
    platform::SetRotation(0);
}
