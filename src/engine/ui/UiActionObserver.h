#pragma once

#include <string_view>

#include <glm/vec2.hpp>

namespace horde {

/// What a UiDriver is asked to do to a control, as a user would; its value where it takes one.
enum class UiAction { Click, Tap, SetToggle, Slide, Type, BeginDrag, DragTo, EndDrag };

/// Told of every control action a UiDriver of its world is asked for, refused or not, before it is
/// carried out; a recorder of sessions is one. A composite action (a whole drag, a loosely typed
/// value) is reported as the single actions it is made of.
class UiActionObserver {
public:
    virtual ~UiActionObserver() = default;
    virtual void UiActionAsked(UiAction action, std::string_view path, bool isOn, float value,
                               std::string_view text, glm::vec2 position) = 0;
};

}  // namespace horde
