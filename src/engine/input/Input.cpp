/*
 * Keeps held state plus edges that last one frame, and answers questions about keys, buttons, axes
 * and bound actions from them. Key and button calls update the state, raise a frame-wide flag and
 * then tell the observer. Action queries test those flags first and go to the bindings only when
 * an edge is possible. EndFrame has to come after the frame's readers, because it drops the edges
 * and zeroes the per-frame axes while held state carries over.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <atomic>

#include "engine/core/World.h"

namespace horde {

Input& Input::Current() {
    return World::Current().input;
}

bool Input::GetMouseButton(int button) const {
    // The range check comes first: -1 cast to size_t would index far outside the three-element
    // array.
    return ValidButton(button) && mouseHeld[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && mousePressed[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && mouseReleased[static_cast<std::size_t>(button)];
}

std::size_t Input::AxisIndex(std::string_view name) const {
    std::size_t index = 0;
    while (index < axes.size() && axes[index].name != name) {
        ++index;
    }
    // Equal to axes.size() when the name is absent, which the GetAxis overloads read as 0 and
    // SetAxis as the cue to append.
    return index;
}

float Input::GetAxis(std::string_view name) const {
    const std::size_t index = AxisIndex(name);
    return index == axes.size() ? 0.0f : axes[index].value;
}

float Input::GetAxis(const AxisLookup& axis) const {
    // A fresh lookup carries layout 0, which no Input has, so its first read searches. A miss is
    // cached too: its index equals axes.size() until the layout changes.
    if (axis.layout != axesLayout.Value()) {
        axis.index = AxisIndex(axis.name);
        axis.layout = axesLayout.Value();
    }
    return axis.index == axes.size() ? 0.0f : axes[axis.index].value;
}

std::uint64_t Input::AxesLayout::Next() {
    // Worlds are built on the loader thread while another plays.
    static std::atomic<std::uint64_t> last{0};
    // The atomic pre-increment hands out distinct values from 1 up, even to two threads at once,
    // and leaves 0 to lookups that were never resolved.
    return ++last;
}

void Input::Press(Key key) {
    // A repeated press of a held key makes no new edge, so GetKeyDown does not fire again while
    // the key stays down.
    if (held.test(Index(key))) {
        return;
    }
    pressed.set(Index(key));
    held.set(Index(key));
    downThisFrame = true;
    if (observer != nullptr) {
        observer->KeyChanged(key, true);
    }
}

void Input::Release(Key key) {
    if (!held.test(Index(key))) {
        return;
    }
    // The pressed bit stays set, so a tap within one frame reads as both down and up, though no
    // longer as held.
    released.set(Index(key));
    held.reset(Index(key));
    upThisFrame = true;
    if (observer != nullptr) {
        observer->KeyChanged(key, false);
    }
}

void Input::PressMouse(int button) {
    if (!ValidButton(button)) {
        return;
    }
    const auto index = static_cast<std::size_t>(button);
    // Pressing a held button takes back this frame's edge, as a second press does.
    if (mouseHeld[index] && !mousePressed[index]) {
        return;
    }
    // Traced for one frame: the first press sets the edge and held; a second finds both set and
    // clears the edge, leaving held true; a third returns above.
    mousePressed[index] = !mouseHeld[index];
    mouseHeld[index] = true;
    downThisFrame = true;
    if (observer != nullptr) {
        observer->MouseButtonChanged(button, true);
    }
}

void Input::ReleaseMouse(int button) {
    if (!ValidButton(button)) {
        return;
    }
    const auto index = static_cast<std::size_t>(button);
    if (!mouseHeld[index] && !mouseReleased[index]) {
        return;
    }
    // Mirrors PressMouse: the first release of a held button sets the up edge, a second in the
    // same frame clears it.
    mouseReleased[index] = mouseHeld[index];
    mouseHeld[index] = false;
    upThisFrame = true;
    if (observer != nullptr) {
        observer->MouseButtonChanged(button, false);
    }
}

void Input::PressGamepad(GamepadButton button) {
    if (padHeld.test(Index(button))) {
        return;
    }
    padPressed.set(Index(button));
    padHeld.set(Index(button));
    downThisFrame = true;
    if (observer != nullptr) {
        observer->GamepadButtonChanged(button, true);
    }
}

void Input::ReleaseGamepad(GamepadButton button) {
    if (!padHeld.test(Index(button))) {
        return;
    }
    padReleased.set(Index(button));
    padHeld.reset(Index(button));
    upThisFrame = true;
    if (observer != nullptr) {
        observer->GamepadButtonChanged(button, false);
    }
}

bool Input::Reads(const InputBinding& binding, Edge edge) const {
    switch (binding.kind) {
        case InputBinding::Kind::None:
            return false;
        case InputBinding::Kind::Key: {
            const auto key = static_cast<Key>(binding.code);
            return edge == Edge::Held ? GetKey(key) : edge == Edge::Down ? GetKeyDown(key) : GetKeyUp(key);
        }
        case InputBinding::Kind::MouseButton:
            return edge == Edge::Held   ? GetMouseButton(binding.code)
                   : edge == Edge::Down ? GetMouseButtonDown(binding.code)
                                        : GetMouseButtonUp(binding.code);
        case InputBinding::Kind::WheelUp:
            // The wheel has no held state, so a turn counts as both held and down until EndFrame
            // zeroes the axis, and never as up.
            return edge != Edge::Up && GetAxis(wheelAxis) > 0.0f;
        case InputBinding::Kind::WheelDown:
            return edge != Edge::Up && GetAxis(wheelAxis) < 0.0f;
        case InputBinding::Kind::GamepadButton: {
            const auto index = static_cast<std::size_t>(binding.code);
            // bitset::test throws on an index past its size, so an unknown code reads as up
            // instead; a negative code casts to a huge index and is caught too.
            if (index >= padButtonCount) {
                return false;
            }
            return edge == Edge::Held   ? padHeld.test(index)
                   : edge == Edge::Down ? padPressed.test(index)
                                        : padReleased.test(index);
        }
    }
    return false;
}

// False means no binding can have this edge; true only means that looking is worthwhile. The wheel
// counts for Down alone, as Reads does, and Held has no flag to consult.
bool Input::MayRead(Edge edge) const {
    switch (edge) {
        case Edge::Held:
            return true;
        case Edge::Down:
            return downThisFrame || wheelTurned;
        case Edge::Up:
            return upThisFrame;
    }
    return true;
}

bool Input::ReadsAction(InputAction action, Edge edge) const {
    // The slots are read independently: an action held on the keyboard reports Down again when its
    // gamepad control goes down.
    return MayRead(edge) && (Reads(bindings.Binding(action, BindingSlot::KeyboardMouse), edge) ||
                             Reads(bindings.Binding(action, BindingSlot::Gamepad), edge));
}

bool Input::GetAction(InputAction action) const {
    return ReadsAction(action, Edge::Held);
}

bool Input::GetActionDown(InputAction action) const {
    return ReadsAction(action, Edge::Down);
}

bool Input::GetActionUp(InputAction action) const {
    return ReadsAction(action, Edge::Up);
}

bool Input::AnyPressed() const {
    // A wheel turn does not count here, although it makes AnyActionMayGoDown true.
    return pressed.any() || padPressed.any() ||
           std::find(mousePressed.begin(), mousePressed.end(), true) != mousePressed.end();
}

void Input::SetAxis(std::string_view name, float value) {
    const std::size_t index = AxisIndex(name);
    if (index == axes.size()) {
        // Decided once, when the axis is first fed. The trailing space is part of the match:
        // "Mouse X" is per frame, an axis named "Mouse" is not.
        const bool perFrame = name.starts_with("Mouse ") || name.starts_with("Gamepad Look ");
        axes.push_back(NamedAxis{std::string(name), value, perFrame});
        // A lookup that cached a miss holds the old size, say 2, which is now the new axis's
        // place; the new layout makes it search again.
        axesLayout.Change();
    } else if (axes[index].value == value) {
        return;
    } else {
        // Values replace rather than add up, so a caller with several deltas in one frame has to
        // sum them first.
        axes[index].value = value;
    }
    if (name == wheelAxis) {
        wheelTurned = value != 0.0f;
    }
    if (observer != nullptr) {
        observer->AxisChanged(name, value);
    }
}

void Input::SetMousePosition(glm::vec2 position) {
    if (position == mousePosition) {
        return;
    }
    mousePosition = position;
    if (observer != nullptr) {
        observer->PointerMoved(position);
    }
}

void Input::EndFrame() {
    pressed.reset();
    released.reset();
    padPressed.reset();
    padReleased.reset();
    mousePressed.fill(false);
    mouseReleased.fill(false);
    downThisFrame = false;
    upThisFrame = false;
    wheelTurned = false;
    // The axes stay in the list with value 0, so cached lookups remain valid; the observer is not
    // told, as this is no feeding call.
    for (NamedAxis& axis : axes) {
        if (axis.perFrame) {
            axis.value = 0.0f;
        }
    }
}

void Input::ReleaseAll() {
    for (std::size_t i = 0; i < keyCount; ++i) {
        // Going through Release gives a held key its up edge and its report, which clearing the
        // bits directly would lose.
        Release(static_cast<Key>(i));
    }
    for (int button = 0; button < mouseButtonCount; ++button) {
        ReleaseMouse(button);
    }
    for (std::size_t i = 0; i < padButtonCount; ++i) {
        ReleaseGamepad(static_cast<GamepadButton>(i));
    }
    if (axes.empty()) {
        return;
    }
    // Forgets the axes instead of zeroing them, so cached indices are void and the layout must
    // change with it.
    axes.clear();
    axesLayout.Change();
    wheelTurned = false;
    if (observer != nullptr) {
        observer->AxesCleared();
    }
}

}  // namespace horde
