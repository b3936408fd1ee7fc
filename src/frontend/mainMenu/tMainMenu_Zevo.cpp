/*
 * Runs and draws the menu character, with two independent countdowns in milliseconds: one toggles
 * the eyes, the other releases petals. The petals are made once and reused, so a petal that has
 * finished its flight is reset to the flower and put back in the same list.
 */
#include "frontend/mainMenu/tMainMenu_Zevo.h"

#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
constexpr float kEyesClosedMillis = 400;
constexpr float kEyesX = 95;
constexpr float kEyesY = 312;
}  // namespace

std::shared_ptr<tMainMenu_Zevo> tMainMenu_Zevo::init() {
    auto zevo = std::make_shared<tMainMenu_Zevo>();
    zevo->img = tImages::getImage("mm.zevo");
    zevo->eyes = tImages::getImage("mm.zevo.eyes");
    zevo->createPetals();
    return zevo;
}

void tMainMenu_Zevo::createPetals() {
    petals.clear();
    for (int i = 0; i < kPetals; ++i) petals.push_back(tMainMenu_FlowerPetal::init(kFlowerX, kFlowerY));
}

void tMainMenu_Zevo::doEvents() {
    timer -= g.gameDelta * 1000;
    // The timer starts at 0, so the first frame with time in it closes the eyes for 400 ms; the
    // open spell that follows gets a random length from the 4000 to 9000 range.
    if (timer < 0) {
        eyesClosed = eyesClosed == 1 ? 0 : 1;
        timer = eyesClosed == 1 ? kEyesClosedMillis : float(platform::Rand(4000, 9000));
    }

    int toBlow = 0;
    timeToNextPetal -= g.gameDelta * 1000;
    if (timeToNextPetal <= 0) {
        toBlow = platform::Rand(1, 2);
        timeToNextPetal = float(platform::Rand(50, 500));
    }
    // Petals back from their flight go to the end of the list after the walk, so the walk sees each
    // petal once and a returned petal is not blown away again in the frame it came back.
    std::vector<tMainMenu_FlowerPetalRef> returned;
    for (auto it = petals.begin(); it != petals.end();) {
        const tMainMenu_FlowerPetalRef petal = *it;
        petal->doEvents();
        // A petal with no horizontal speed counts as resting on the flower. If fewer are resting
        // than toBlow asks for, the remainder lapses with this frame.
        if (toBlow > 0 && petal->vx == 0) {
            petal->blowaway();
            --toBlow;
        }
        if (petal->resetMe == 1) {
            petal->reset(kFlowerX, kFlowerY);
            returned.push_back(petal);
            it = petals.erase(it);
            continue;
        }
        ++it;
    }
    petals.insert(petals.end(), returned.begin(), returned.end());
}

void tMainMenu_Zevo::draw() const {
    // Images are placed by their centre, so half the width and half the height put this one flush
    // in the corner.
    platform::DrawImage(img, float(platform::ImageWidth(img)) / 2,
                        float(g.virtualHeight) - float(platform::ImageHeight(img)) / 2);
    if (eyesClosed == 1) platform::DrawImage(eyes, kEyesX, kEyesY);
    for (const auto& petal : petals) petal->draw();
}
