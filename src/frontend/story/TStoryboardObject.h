// What every object of a story scene shares: the name the show commands find it by, whether it is shown,
// and the layer it belongs to. A scene runs and draws its objects layer by layer: the pictures, then the
// text boxes, then the centred texts.
#pragma once

#include <memory>
#include <string>

#include "shell/TQuorvinTween.h"

constexpr int STORY_LAYER_PICTURES = 0;
constexpr int STORY_LAYER_TEXT_BOXES = 1;
constexpr int STORY_LAYER_CENTRED_TEXTS = 2;
constexpr int STORY_LAYERS = 3;

class TStoryboardObject : public tMessageTarget {
public:
    virtual int layer() const = 0;
    virtual void doEvents() = 0;
    virtual void draw() = 0;

    // The tweens of a hiding move send this when they arrive.
    void SendMessage(const std::string& message, TQuorvinTween& sender) override;

    std::string Name;
    int Visible = 0;

protected:
    // Shown and moved on the position tweens from (x1, y1) to (x2, y2); with hide 1 hidden when x arrives.
    void startMove(TQuorvinTween& x, TQuorvinTween& y, int x1, int y1, int x2, int y2, float time, float delay,
                   const std::string& ease, int hide);
};
using TStoryboardObjectRef = std::shared_ptr<TStoryboardObject>;

// A tween that stands at `value`.
std::shared_ptr<TQuorvinTween> tweenAt(float value);
// Puts a tween at `value` at once.
void jumpTween(TQuorvinTween& tween, float value);
// Makes a tween tell `target` to hide when it arrives, or (null) tell nobody.
void hideWhenArrived(TQuorvinTween& tween, tMessageTarget* target);
