#include "frontend/story/TStoryboardObject.h"

namespace {
constexpr const char* kMakeInvisible = "MakeInvisible";
}

void TStoryboardObject::SendMessage(const std::string& message, TQuorvinTween&) {
    if (message == kMakeInvisible) Visible = 0;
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
