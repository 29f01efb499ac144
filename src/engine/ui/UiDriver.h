#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/reflect/OperationArgument.h"
#include "engine/ui/UiActionObserver.h"
#include "engine/ui/UiResult.h"

namespace horde {

class Component;
class GameObject;
class World;

/// Operates UI controls by object path ("/Canvas/Panel/PlayButton"), as a user would, for tests, input
/// scripts and the headless autopilot. Paths are searched in the active scene, then among the
/// persistent objects.
///
/// An action that a user could not perform is refused, never forced: a path with no object, an object
/// without the control, a control that is hidden (its object inactive in the hierarchy), disabled or
/// not interactable, or a value of the wrong kind. A refusal fires nothing, is logged as an error, and
/// returns a message that names the path.
class UiDriver {
public:
    explicit UiDriver(World& world);
    /// Drives the current world.
    UiDriver();

    UiResult Click(std::string_view path);
    /// Flips a Toggle.
    UiResult Tap(std::string_view path);
    /// Sets a Toggle to `isOn`; setting the state it has is done and fires nothing.
    UiResult SetToggle(std::string_view path, bool isOn);
    UiResult Slide(std::string_view path, float value);
    /// Replaces an InputField's text (cut to its limit) and ends the edit.
    UiResult Type(std::string_view path, std::string_view text);
    /// Sets whichever value control the object has from a loosely typed value, as an input script gives
    /// it: a bool for a Toggle, a number for a Slider, a string for an InputField.
    UiResult SetValue(std::string_view path, const OperationArgument& value);

    /// A whole drag across a DragArea, in `steps` equal moves from `from` to `to`.
    UiResult Drag(std::string_view path, glm::vec2 from, glm::vec2 to, int steps = 1);
    /// The three parts of a drag, for drags that span frames.
    UiResult BeginDrag(std::string_view path, glm::vec2 position);
    UiResult DragTo(std::string_view path, glm::vec2 position);
    UiResult EndDrag(std::string_view path, glm::vec2 position);

private:
    /// Tells the world's UiActionRelay observer, if there is one, what was asked.
    void Report(UiAction action, std::string_view path, bool isOn = false, float value = 0.0f,
                std::string_view text = {}, glm::vec2 position = glm::vec2(0.0f)) const;
    /// The object at `path` whether or not it is active, or nullptr.
    GameObject* FindObject(std::string_view path) const;
    /// The control T at `path` if a user could operate it now; otherwise nullptr, with the refusal
    /// in `result`.
    template <typename T>
    T* Reach(std::string_view action, std::string_view path, UiResult& result) const;
    static UiResult Refuse(std::string_view action, std::string_view path, std::string_view reason);
    /// Why a user could not operate the control now; empty when they could.
    static std::string BlockedReason(const Component& control);

    World& world;
};

}  // namespace horde
