// A picture on an area's level-select board, drawn at the board's alpha times its own.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics.h"

class tLevelSelectImage {
public:
    virtual ~tLevelSelectImage() = default;
    static std::shared_ptr<tLevelSelectImage> init(const std::string& key, float x, float y, float alpha);
    virtual void doEvents() {}
    virtual void draw();

    platform::ImageRef img;
    float alpha = 1;
    float dx = 0;
    float dy = 0;
};
