/*
 * Loads a board picture by its key and draws it faded by its own alpha.
 */
#include "frontend/worldMap/tLevelSelectImage.h"

#include "platform/platform.h"
#include "shell/tImages.h"

std::shared_ptr<tLevelSelectImage> tLevelSelectImage::init(const std::string& key, float x, float y,
                                                           float alpha) {
    auto image = std::make_shared<tLevelSelectImage>();
    image->img = tImages::getImage(key);
    image->dx = x;
    image->dy = y;
    image->alpha = alpha;
    return image;
}

void tLevelSelectImage::draw() {
    // At a found alpha of 0.5 and an own alpha of 0.5 it draws at 0.25; the found value is then
    // restored for the next drawing.
    const float found = platform::GetAlpha();
    platform::SetAlpha(found * alpha);
    platform::DrawImage(img, dx, dy, 0);
    platform::SetAlpha(found);
}
