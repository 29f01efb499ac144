/*
 * Answers pointer queries from the mouse state of an Input, treating the primary button as the one
 * finger there is. GetPointer builds on PointerCount, which in turn combines the three button
 * queries.
 */
#include "platform/touch/TouchInput.h"

#include "engine/input/Input.h"

namespace horde {

const Input& TouchInput::Current() {
    return Input::Current();
}

bool TouchInput::PrimaryPressedThisFrame(const Input& input) {
    return input.GetMouseButtonDown(primaryButton);
}

bool TouchInput::PrimaryHeld(const Input& input) {
    return input.GetMouseButton(primaryButton);
}

bool TouchInput::PrimaryReleasedThisFrame(const Input& input) {
    return input.GetMouseButtonUp(primaryButton);
}

glm::vec2 TouchInput::PrimaryPosition(const Input& input) {
    return input.MousePosition();
}

int TouchInput::PointerCount(const Input& input) {
    // The release frame still counts, so a loop over the pointers gets to see the Ended phase.
    const bool touching =
        PrimaryHeld(input) || PrimaryPressedThisFrame(input) || PrimaryReleasedThisFrame(input);
    return touching ? 1 : 0;
}

Pointer TouchInput::GetPointer(const Input& input, int index) {
    Pointer pointer;
    pointer.position = PrimaryPosition(input);
    const bool known = index >= 0 && index < PointerCount(input);
    // A press and a release within one frame still reports the touch-down: whoever waits for a press
    // must not miss a quick tap.
    if (known && PrimaryPressedThisFrame(input)) {
        pointer.phase = PointerPhase::Began;
    } else if (known && PrimaryHeld(input)) {
        pointer.phase = PointerPhase::Held;
    } else {
        // Reached by a lifted pointer and by an unknown index alike: index 1 reads as Ended even
        // while the button is down.
        pointer.phase = PointerPhase::Ended;
    }
    return pointer;
}

}  // namespace horde
