/*
 * Hiding works by message: hideWhenArrived stores a target and a text in the tween, and
 * SendMessage answers that text by setting Visible to 0. Other messages are ignored.
 */
#include "frontend/story/TStoryboardObject.h"

namespace {
constexpr const char* kMakeInvisible = "MakeInvisible";
}

void TStoryboardObject::SendMessage(const std::string& message, TQuorvinTween&) {
    if (message == kMakeInvisible) Visible = 0;
}

void TStoryboardObject::startMove(TQuorvinTween& x, TQuorvinTween& y, int x1, int y1, int x2, int y2, float time,
                                  float delay, const std::string& ease, int hide) {
    Visible = 1;
    x.StartNewTween(float(x1), float(x2), time, delay, ease);
    y.StartNewTween(float(y1), float(y2), time, delay, ease);
    // One tween is enough to report the end, as both run with the same time and delay. The null
    // target also cancels a hide left over from an earlier move.
    hideWhenArrived(x, hide == 1 ? this : nullptr);
}

std::shared_ptr<TQuorvinTween> tweenAt(float value) {
    auto tween = TQuorvinTween::newTween();
    jumpTween(*tween, value);
    return tween;
}

void jumpTween(TQuorvinTween& tween, float value) {
    tween.StartNewTween(value, value, 0, 0, "Linear");
}

void hideWhenArrived(TQuorvinTween& tween, tMessageTarget* target) {
    tween.CallbackObject = target;
    tween.CallbackMessage = target ? kMakeInvisible : "";
}
