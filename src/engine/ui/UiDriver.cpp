/*
 * Turns requests that name a control by path into calls on that control. A single action reports
 * itself to the world's observer, checks its own argument if need be, then goes through Reach,
 * which hands back the control or fills in the refusal. SetValue and Drag are built from those
 * single actions, so their steps get the same reports and checks. No control is kept between
 * calls: the path is looked up anew each time, because a listener may have changed the scene in
 * between.
 */
#include "engine/ui/UiDriver.h"

#include <cmath>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiActionRelay.h"
#include "engine/ui/Utf8.h"

namespace horde {
namespace {

// Gives the name under which T was registered, for use in refusal messages. An unregistered type
// reads as "control", so the message still makes sense.
template <typename T>
std::string_view RegisteredName() {
    const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(typeid(T)));
    return info ? std::string_view(info->Name()) : std::string_view("control");
}

}  // namespace

// Only a reference is kept, so the world must outlive the driver.
UiDriver::UiDriver(World& driven) : world(driven) {}

// The current world is picked once, here; a driver does not follow a later change of the current
// world.
UiDriver::UiDriver() : UiDriver(World::Current()) {}

UiResult UiDriver::Click(std::string_view path) {
    Report(UiAction::Click, path);
    UiResult result;
    // When Reach returns nullptr it has already written the refusal into `result`; otherwise
    // `result` keeps its default, which means done.
    if (Button* button = Reach<Button>("click", path, result)) {
        button->Click();
    }
    return result;
}

UiResult UiDriver::Tap(std::string_view path) {
    Report(UiAction::Tap, path);
    UiResult result;
    if (Toggle* toggle = Reach<Toggle>("tap", path, result)) {
        toggle->Tap();
    }
    return result;
}

UiResult UiDriver::SetToggle(std::string_view path, bool isOn) {
    Report(UiAction::SetToggle, path, isOn);
    UiResult result;
    Toggle* toggle = Reach<Toggle>("set the toggle", path, result);
    // Reach comes before the comparison, so a hidden or disabled toggle is refused even when it
    // already has the wanted state. A toggle can only be flipped, hence the tap when the states
    // differ.
    if (toggle != nullptr && toggle->IsOn() != isOn) {
        toggle->Tap();
    }
    return result;
}

UiResult UiDriver::Slide(std::string_view path, float value) {
    Report(UiAction::Slide, path, false, value);
    // NaN is caught here because it compares false with everything, so a range check further on
    // could let it through.
    if (std::isnan(value)) {
        return Refuse("slide", path, "the value is not a number");
    }
    UiResult result;
    if (Slider* slider = Reach<Slider>("slide", path, result)) {
        slider->Slide(value);
    }
    return result;
}

UiResult UiDriver::Type(std::string_view path, std::string_view text) {
    Report(UiAction::Type, path, false, 0.0f, text);
    // The text is checked before the path, so malformed text is refused with this reason even if
    // no object exists there.
    if (!Utf8::IsValid(text)) {
        return Refuse("type into", path, "the text is not valid UTF-8");
    }
    UiResult result;
    if (InputField* field = Reach<InputField>("type into", path, result)) {
        field->Type(std::string(text));
        // Ends the edit as a user leaving the field would; without it the field would be left in
        // the middle of an edit.
        field->EndEdit();
    }
    return result;
}

// Looks at the object only to choose the action; whether the control is hidden or disabled is left
// to the action chosen. The first match in the order Toggle, Slider, InputField decides, even if
// the object has several of them.
UiResult UiDriver::SetValue(std::string_view path, const OperationArgument& value) {
    const GameObject* object = FindObject(path);
    if (object == nullptr) {
        return Refuse("set a value on", path, "no object at this path");
    }
    const std::string_view given = ArgumentKindName(KindOf(value));
    if (object->GetComponent<Toggle>() != nullptr) {
        const bool* isOn = std::get_if<bool>(&value);
        return isOn ? SetToggle(path, *isOn)
                    : Refuse("set a value on", path, fmt::format("a Toggle takes a bool, not {}", given));
    }
    if (object->GetComponent<Slider>() != nullptr) {
        if (const float* number = std::get_if<float>(&value)) {
            return Slide(path, *number);
        }
        // A script may write 3 where 3.0 is meant, so a whole number is converted. A bool is a
        // separate alternative of the variant and is refused for a Slider.
        if (const int* whole = std::get_if<int>(&value)) {
            return Slide(path, static_cast<float>(*whole));
        }
        return Refuse("set a value on", path, fmt::format("a Slider takes a number, not {}", given));
    }
    if (object->GetComponent<InputField>() != nullptr) {
        const std::string* text = std::get_if<std::string>(&value);
        return text ? Type(path, *text)
                    : Refuse("set a value on", path,
                             fmt::format("an InputField takes a string, not {}", given));
    }
    return Refuse("set a value on", path, "the object has no Toggle, Slider or InputField");
}

// Stops at the first part that is refused and returns that refusal. With 4 steps from (0, 0) to
// (8, 0), the moves go to x = 2, 4, 6 and 8, and the drag then ends at 8.
UiResult UiDriver::Drag(std::string_view path, glm::vec2 from, glm::vec2 to, int steps) {
    if (steps < 1) {
        // Checked before BeginDrag, so a bad step count leaves no drag open.
        return Refuse("drag", path, fmt::format("a drag needs at least one step, not {}", steps));
    }
    if (UiResult begun = BeginDrag(path, from); !begun) {
        return begun;
    }
    for (int step = 1; step <= steps; ++step) {
        // The fraction is computed afresh from `step`, not summed up, so rounding does not build
        // up and the last one is exactly 1.
        const float fraction = static_cast<float>(step) / static_cast<float>(steps);
        if (UiResult moved = DragTo(path, from + (to - from) * fraction); !moved) {
            return moved;  // a listener hid the area; its drag ended with it
        }
    }
    return EndDrag(path, to);
}

UiResult UiDriver::BeginDrag(std::string_view path, glm::vec2 position) {
    Report(UiAction::BeginDrag, path, false, 0.0f, {}, position);
    UiResult result;
    if (DragArea* area = Reach<DragArea>("begin a drag on", path, result)) {
        // A second begin is refused, so the drag in progress keeps its start.
        if (area->IsDragging()) {
            return Refuse("begin a drag on", path, "a drag is already in progress");
        }
        area->BeginDrag(position);
    }
    return result;
}

UiResult UiDriver::DragTo(std::string_view path, glm::vec2 position) {
    Report(UiAction::DragTo, path, false, 0.0f, {}, position);
    UiResult result;
    if (DragArea* area = Reach<DragArea>("drag", path, result)) {
        // Also catches a drag that ended between two calls, for instance in an earlier frame.
        if (!area->IsDragging()) {
            return Refuse("drag", path, "no drag in progress; begin one first");
        }
        area->DragTo(position);
    }
    return result;
}

UiResult UiDriver::EndDrag(std::string_view path, glm::vec2 position) {
    Report(UiAction::EndDrag, path, false, 0.0f, {}, position);
    UiResult result;
    if (DragArea* area = Reach<DragArea>("end a drag on", path, result)) {
        if (!area->IsDragging()) {
            return Refuse("end a drag on", path, "no drag in progress");
        }
        area->EndDrag(position);
    }
    return result;
}

void UiDriver::Report(UiAction action, std::string_view path, bool isOn, float value, std::string_view text,
                      glm::vec2 position) const {
    // A world without a relay, or a relay without an observer, is normal and reports nothing.
    if (const UiActionRelay* relay = world.FindSystem<UiActionRelay>(); relay && relay->Observer()) {
        relay->Observer()->UiActionAsked(action, path, isOn, value, text, position);
    }
}

// An object in the active scene hides a persistent one with the same path. The persistent scene is
// searched even when no scene is active.
GameObject* UiDriver::FindObject(std::string_view path) const {
    if (const Scene* active = world.ActiveScene()) {
        if (GameObject* object = active->FindByPath(path)) {
            return object;
        }
    }
    return world.PersistentScene().FindByPath(path);
}

// The checks run from object to component to state, so the message names the first obstacle.
// `result` is written only on refusal.
template <typename T>
T* UiDriver::Reach(std::string_view action, std::string_view path, UiResult& result) const {
    GameObject* object = FindObject(path);
    if (object == nullptr) {
        result = Refuse(action, path, "no object at this path");
        return nullptr;
    }
    T* control = object->GetComponent<T>();
    if (control == nullptr) {
        result = Refuse(action, path, fmt::format("the object has no {}", RegisteredName<T>()));
        return nullptr;
    }
    if (const std::string reason = BlockedReason(*control); !reason.empty()) {
        result = Refuse(action, path, reason);
        return nullptr;
    }
    return control;
}

UiResult UiDriver::Refuse(std::string_view action, std::string_view path, std::string_view reason) {
    std::string message = fmt::format("UiDriver: cannot {} \"{}\": {}", action, path, reason);
    // Logged before the return, since the message is moved into the result.
    Log::Error(message);
    return UiResult::Refused(std::move(message));
}

std::string UiDriver::BlockedReason(const Component& control) {
    if (!control.gameObject().IsActiveInHierarchy()) {
        return "it is hidden (the object or a parent is inactive)";
    }
    if (!control.IsEnabled()) {
        return fmt::format("the {} is disabled", control.TypeName());
    }
    // A control that does not derive from Selectable gives nullptr here and has no interactable
    // flag to check.
    const auto* selectable = dynamic_cast<const Selectable*>(&control);
    if (selectable != nullptr && !selectable->interactable) {
        return fmt::format("the {} is not interactable", control.TypeName());
    }
    return {};
}

}  // namespace horde
