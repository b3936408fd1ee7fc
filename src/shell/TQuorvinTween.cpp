/*
 * Moves one number from a start to an end value, one step per doEvents call. StartNewTween or init
 * sets the run up; doEvents then uses up the delay, advances Counter, derives Percent from it, and
 * picks the curve method that turns Percent into CurrentValue. The curve methods keep no state of
 * their own, so they rely on Percent being current.
 */
#include "shell/TQuorvinTween.h"

#include <algorithm>
#include <cmath>

#include "shell/bl.h"
#include "shell/globals.h"

namespace {

constexpr double kPi = 3.141592653589793;

double degreesToRadians(double degrees) {
    return degrees * kPi / 180.0;
}

}  // namespace

std::shared_ptr<TQuorvinTween> TQuorvinTween::newTween() {
    auto tween = std::make_shared<TQuorvinTween>();
    // With Time at 0 a fresh tween already counts as arrived, so doEvents holds it at 0 and sends
    // nothing.
    tween->init(0, 0, 0);
    return tween;
}

void TQuorvinTween::init(float start, float end, float time) {
    StartValue = CurrentValue = start;
    EndValue = end;
    Time = time;
    EaseType = "Linear";
    Counter = Percent = DelayCounter = 0;
}

// CallbackObject and CallbackMessage are left alone, so they carry over to the new run.
void TQuorvinTween::StartNewTween(float start, float end, float time, float delay, const std::string& ease) {
    StartValue = CurrentValue = start;
    EndValue = end;
    Time = time;
    EaseType = ease;
    Counter = Percent = 0;
    DelayCounter = delay;
}

void TQuorvinTween::doEvents() {
    if (DelayCounter > 0) {
        // The frame that ends the delay doesn't move Counter, and its excess is dropped: with 0.05
        // left and frames of 0.02, counting starts on the fourth.
        DelayCounter -= g.gameDelta;
    } else if (Counter < Time) {
        Counter += g.gameDelta;
        if (Counter >= Time) {
            // Counter equal to Time closes this branch, so a run sends its message once.
            Counter = Time;
            // Set before the notice: the receiver may restart this tween with another time.
            Percent = 1;
            if (CallbackObject) CallbackObject->SendMessage(CallbackMessage, *this);
        } else {
            Percent = Counter / Time;
        }
    }

    if (bl::sameIgnoringCase(EaseType, "linear")) {
        UpdateLinear();
    } else if (bl::sameIgnoringCase(EaseType, "spring")) {
        UpdateSpring();
    } else if (bl::sameIgnoringCase(EaseType, "easeinsine")) {
        UpdateEaseInSine();
    } else if (bl::sameIgnoringCase(EaseType, "easeoutsine")) {
        UpdateEaseOutSine();
    } else if (bl::sameIgnoringCase(EaseType, "easeinoutsine")) {
        UpdateEaseInOutSine();
    }

    // Lands exactly on the end despite rounding. An unknown ease name holds the start value until
    // here, then jumps.
    if (Counter >= Time) CurrentValue = EndValue;
}

void TQuorvinTween::UpdateLinear() {
    CurrentValue = StartValue + (EndValue - StartValue) * Percent;
}

void TQuorvinTween::UpdateSpring() {
    float change = EndValue - StartValue;
    float q = std::clamp(Percent, 0.0f, 1.0f);
    double wave = UnitySin(float(q * kPi * (0.2f + 2.5f * Pow(q, 3)))) * Pow(1 - q, 2.2f) + q;
    // Can pass 1 before settling: from 0 to 100, Percent 0.5 gives about 105.
    float w = float(wave * (1 + 1.2f * (1 - q)));
    CurrentValue = StartValue + change * w;
}

void TQuorvinTween::UpdateEaseOutSine() {
    float change = EndValue - StartValue;
    CurrentValue = StartValue + change * UnitySin(float(Percent * kPi / 2));
}

void TQuorvinTween::UpdateEaseInSine() {
    float change = EndValue - StartValue;
    CurrentValue = StartValue + change - change * UnityCos(float(Percent * kPi / 2));
}

void TQuorvinTween::UpdateEaseInOutSine() {
    float change = EndValue - StartValue;
    // The cosine term runs from 0 to -2, hence the minus: from 0 to 100, Percent 0.25 gives about
    // 14.6.
    CurrentValue = StartValue - (change / 2) * (UnityCos(float(kPi * Percent)) - 1);
}

// Angles in radians, computed through degrees as the curves were tuned with.
float TQuorvinTween::UnitySin(float x) {
    return float(std::sin(degreesToRadians(x * 57.295780f)));
}
float TQuorvinTween::UnityCos(float x) {
    return float(std::cos(degreesToRadians(x * 57.295780f)));
}
float TQuorvinTween::Pow(float a, float b) {
    return float(std::pow(double(a), double(b)));
}
