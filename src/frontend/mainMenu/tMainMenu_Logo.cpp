#include "frontend/mainMenu/tMainMenu_Logo.h"

#include <algorithm>

#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/tImages.h"

std::shared_ptr<tMainMenu_Logo> tMainMenu_Logo::init() {
    auto logo = std::make_shared<tMainMenu_Logo>();
    logo->img = tImages::getImage("mm.logo");
    logo->imgRoll = tImages::getImage("mm.logo.roll");
    platform::SetImageHandle(logo->img, -1, -1);
    logo->maxX = float(platform::ImageWidth(logo->img));
    return logo;
}

void tMainMenu_Logo::doEvents() {
    // Held at the logo's width, so the roll stops at its right end rather than a frame's step beyond.
    if (sx < maxX) sx = std::min(sx + rollSpeed * g.gameDelta, maxX);
}

void tMainMenu_Logo::draw() const {
    const float height = float(platform::ImageHeight(img));
    platform::SetViewport(int(dx), int(dy), int(sx), int(height));
    platform::DrawImage(img, dx, dy);
    platform::SetViewport(0, 0, g.virtualWidth, g.virtualHeight);
    platform::DrawImage(imgRoll, dx + sx, dy + height / 2);
}
