/*
 * Gives scenery pieces their common set-up and a default way to draw. setUp stores the placement,
 * then calls the virtual init_Specific, where a kind loads its pictures or builds its parts.
 */
#include "level/scenery/tSceneryObject.h"

#include "shell/bl.h"
#include "shell/tImages.h"

tSceneryObjectRef tSceneryObject::init(const std::string& imageKey, float x, float y, int layer, float alpha,
                                       float rotation, float frame) {
    auto object = std::make_shared<tSceneryObject>();
    object->setUp(imageKey, x, y, layer, alpha, rotation, frame);
    return object;
}

void tSceneryObject::setUp(const std::string& imageKey, float x, float y, int objectLayer, float objectAlpha,
                           float objectRotation, float objectFrame) {
    if (!imageKey.empty()) useImage(imageKey);
    dx = x;
    dy = y;
    layer = objectLayer;
    alpha = objectAlpha;
    rotation = objectRotation;
    frame = int(objectFrame);
    // Runs last because kinds read dx, dy or layer here, and may overwrite a field such as alpha.
    init_Specific();
}

void tSceneryObject::useImage(const std::string& imageKey) {
    key = imageKey;
    img = tImages::getImage(imageKey);
}

void tSceneryObject::draw(int) {
    platform::SetRotation(rotation);
    platform::SetAlpha(alpha);
    platform::DrawImage(img, dx, dy, frame);
    // Keeps this rotation and alpha from carrying over to the next draw.
    bl::resetTransform();
}
