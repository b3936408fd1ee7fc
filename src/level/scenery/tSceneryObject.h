// One piece of a level's scenery: a picture of the backdrop, or (in the kinds built on it) something that
// moves behind or over the level without taking part in it. The scenery's lists own them and drop one
// once it sets `remove`.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics.h"

class tSceneryObject;
using tSceneryObjectRef = std::shared_ptr<tSceneryObject>;

class tSceneryObject {
public:
    platform::ImageRef img;
    std::string key;  // the image key it draws (kinds with their own pictures give their main one)
    float dx = 0;
    float dy = 0;
    int layer = 0;
    float alpha = 0;
    float rotation = 0;
    int frame = 0;
    int remove = 0;

    virtual ~tSceneryObject() = default;

    // A plain picture of the backdrop: the image of `imageKey` at (x, y).
    static tSceneryObjectRef init(const std::string& imageKey, float x, float y, int layer, float alpha,
                                  float rotation, float frame);
    // Fills in the base fields and runs the kind's own set-up.
    void setUp(const std::string& imageKey, float x, float y, int layer, float alpha, float rotation, float frame);
    // The image `imageKey` becomes this object's picture.
    void useImage(const std::string& imageKey);

    virtual void init_Specific() {}
    virtual void doEvents() {}
    virtual void draw(int how);
};

// A kind made with the base's seven arguments; the kinds with their own pictures ignore the key.
template <class Kind>
std::shared_ptr<Kind> makeSceneryObject(float x, float y, int layer = 1, float alpha = 1, float rotation = 0,
                                        float frame = 0) {
    auto object = std::make_shared<Kind>();
    object->setUp("", x, y, layer, alpha, rotation, frame);
    return object;
}
