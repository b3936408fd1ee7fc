// An animated number: one Float moved from a start value to an end value over a time in seconds,
// after an optional delay, along a named easing curve. Screens read CurrentValue every frame; the
// owner may ask to be told when the value arrives.
#pragma once

#include <memory>
#include <string>

class TQuorvinTween;

// Anything a tween can tell that it has arrived. Objects that care override SendMessage.
class tMessageTarget {
public:
    virtual ~tMessageTarget() = default;
    virtual void SendMessage(const std::string& message, TQuorvinTween& sender) {}
};

class TQuorvinTween {
public:
    virtual ~TQuorvinTween() = default;

    static std::shared_ptr<TQuorvinTween> newTween();

    virtual void init(float start, float end, float time);
    // Advances by one frame of game time (gameDelta), so tweens halt while the game clock stops.
    virtual void doEvents();
    virtual void StartNewTween(float start, float end, float time, float delay, const std::string& ease);
    virtual void UpdateLinear();
    virtual void UpdateSpring();
    virtual void UpdateEaseOutSine();
    virtual void UpdateEaseInSine();
    virtual void UpdateEaseInOutSine();

    static float UnitySin(float x);
    static float UnityCos(float x);
    static float Pow(float a, float b);

    float StartValue = 0;
    float EndValue = 0;
    float Time = 0;
    float CurrentValue = 0;
    std::string EaseType;
    float Counter = 0;
    float Percent = 0;
    float DelayCounter = 0;
    // Not owned: owners point it at themselves or at an object that outlives the tween.
    tMessageTarget* CallbackObject = nullptr;
    std::string CallbackMessage;
};
