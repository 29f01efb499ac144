#pragma once

#include "engine/reflect/EditorEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace horde {

/// A value between a minimum and a maximum. Every value set is clamped into the range (and rounded
/// first when whole numbers are asked for). A change of value fires the scene file's "onValueChanged"
/// calls, then the listeners added in code, each with the new value; a value that clamps to the
/// current one fires nothing.
///
/// A range whose minimum is above its maximum is taken in order (and logged when the slider is
/// created), so the value always stays between the two ends.
class Slider final : public Selectable {
public:
    static void Reflect(Reflector& r);

    float GetValue() const { return value; }
    /// From code, whether or not the slider is interactable. NaN is refused with a log line.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    /// A user's slide: sets the value while the slider is interactable. Returns whether it was taken.
    bool Slide(float newValue);

    float GetMinValue() const { return minValue; }
    float GetMaxValue() const { return maxValue; }
    /// Changing an end clamps the value into the new range, notifying when that changes it.
    void SetMinValue(float newMin);
    void SetMaxValue(float newMax);
    bool GetWholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool whole);

    /// Where the value sits in the range, from 0 at the lower end to 1 at the upper end.
    float NormalizedValue() const;

    /// Clamps the value a scene file gave.
    void OnCreate() override;

    UiEvent<float> onValueChanged;
    /// The scene file's "onValueChanged" calls; those without an "arg" receive the new value.
    EditorEvent onValueChangedCalls{EditorEvent::Argument::FromCaller};

private:
    float Clamp(float candidate) const;
    float Low() const;
    float High() const;
    void Apply(float newValue, bool notify);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
};

}  // namespace horde
