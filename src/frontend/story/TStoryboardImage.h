// A picture of a story scene: it slides, pops in and fades on its own tweens, and is drawn stretched to
// the size its width and height tweens give, with the fade tween as its alpha.
#pragma once

#include <memory>
#include <string>

#include "frontend/story/TStoryboardObject.h"
#include "platform/graphics.h"

class TStoryboardImage : public TStoryboardObject {
public:
    // The picture of the image-table key `fileName` (trimmed), hidden at (0, 0) at its own size.
    static std::shared_ptr<TStoryboardImage> init(const std::string& name, const std::string& fileName);

    // Shown and moved from (x1, y1) to (x2, y2); with hide 1 it disappears when the move ends.
    void ImageMove(int x1, int y1, int x2, int y2, float time, float delay, const std::string& ease, int hide);
    // Shown and grown from nothing to its full size, ending with its centre at (x, y).
    void ImagePopIn(int x, int y, float time, float delay, const std::string& ease);
    // Faded out, then hidden. Nothing fades it in again.
    void ImageFade(float time, float delay, const std::string& ease);
    // Shown at (x, y) at once.
    void ImageShow(float x, float y);

    int layer() const override { return STORY_LAYER_PICTURES; }
    void doEvents() override;
    void draw() override;

    platform::ImageRef Image;
    std::string FileName;
    std::shared_ptr<TQuorvinTween> XTween, YTween, WidthTween, HeightTween, FadeTween;
};
