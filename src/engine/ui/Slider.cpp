/*
 * Keeps a value inside a range and reports its changes. The setters and Slide all end in Apply,
 * which refuses NaN, clamps, drops a value equal to the current one, stores the rest and then
 * notifies if asked. Low and High put the two ends in order, so the other methods work with a
 * reversed range too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void Slider::Reflect(Reflector& r) {
    r.Field("minValue", &Slider::minValue);
    r.Field("maxValue", &Slider::maxValue);
    r.Field("wholeNumbers", &Slider::wholeNumbers);
    r.Field("value", &Slider::value);
    r.Field("onValueChanged", &Slider::onValueChangedCalls);
    r.Operation("SetValue", &Slider::SetValue);
}

void Slider::OnCreate() {
    if (minValue > maxValue) {
        Log::Error("{}: Slider minValue {} is above maxValue {}; the range is taken as {} to {}",
                   gameObject().Path(), minValue, maxValue, maxValue, minValue);
    }
    // Assigned directly rather than through Apply, so creating the slider notifies nobody.
    value = Clamp(value);
}

void Slider::SetValue(float newValue) {
    Apply(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue) {
    Apply(newValue, false);
}

bool Slider::Slide(float newValue) {
    if (!IsInteractable()) {
        return false;
    }
    Apply(newValue, true);
    return true;
}

void Slider::SetMinValue(float newMin) {
    minValue = newMin;
    // The new end must be stored first, since Apply clamps against it: raising the minimum to 5 of
    // a slider at 3 with maximum 10 moves the value to 5.
    Apply(value, true);
}

void Slider::SetMaxValue(float newMax) {
    maxValue = newMax;
    Apply(value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    Apply(value, true);
}

float Slider::NormalizedValue() const {
    const float span = High() - Low();
    // When both ends are equal the span is 0, and the test avoids dividing by it.
    return span > 0.0f ? (value - Low()) / span : 0.0f;
}

float Slider::Low() const {
    return std::min(minValue, maxValue);
}

float Slider::High() const {
    return std::max(minValue, maxValue);
}

float Slider::Clamp(float candidate) const {
    // std::clamp requires its lower bound not to exceed the upper, which Low and High ensure.
    float clamped = std::clamp(candidate, Low(), High());
    // In a range of 0 to 2.5, a value of 2.5 rounds to 3 and is brought back to 2.5, so an end can
    // still give a fractional value.
    if (wholeNumbers) {
        // Rounding may step past an end that is not whole; clamp again so the range always holds.
        clamped = std::clamp(std::round(clamped), Low(), High());
    }
    return clamped;
}

void Slider::Apply(float newValue, bool notify) {
    // NaN equals nothing, itself included, so the comparison below would not stop it.
    if (std::isnan(newValue)) {
        Log::Error("{}: Slider value NaN refused; the value stays {}", gameObject().Path(), value);
        return;
    }
    const float clamped = Clamp(newValue);
    if (clamped == value) {
        return;
    }
    // Stored before notifying, so a listener reads the new value, and setting that same value
    // again fires nothing.
    value = clamped;
    if (notify) {
        if (!onValueChangedCalls.IsEmpty()) {  // the label is a string made only when needed
            onValueChangedCalls.Invoke(clamped, EventLabel("onValueChanged"));
        }
        onValueChanged.InvokeFor(*this, "onValueChanged", clamped);
    }
}

}  // namespace horde
