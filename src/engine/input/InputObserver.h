#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"

namespace horde {

/// Told of every change that feeding makes to an Input (a call that leaves the state as it was is not
/// reported), in the order the changes were made; a recorder of sessions is one.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void KeyChanged(Key key, bool down) = 0;
    virtual void MouseButtonChanged(int button, bool down) = 0;
    virtual void GamepadButtonChanged(GamepadButton button, bool down) = 0;
    virtual void AxisChanged(std::string_view name, float value) = 0;
    virtual void PointerMoved(glm::vec2 position) = 0;
    /// Every axis was cleared (ReleaseAll); the keys and buttons it released were reported one by one.
    virtual void AxesCleared() = 0;
};

}  // namespace horde
