#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/ActionMap.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/InputObserver.h"
#include "engine/input/Key.h"

namespace horde {

/// Input state of the current frame. Frontends and input scripts feed it (Press, Release, SetAxis)
/// before a frame; the world calls EndFrame after it, which clears the "this frame" edges.
///
/// Game code reads actions (GetAction), which the action map turns into the keys, buttons and
/// gamepad controls the player bound them to; raw keys are for what no player rebinds.
class Input {
public:
    /// A named axis read every frame: its place among the fed axes is found once and again only after
    /// the axes were added to or cleared. `name` must outlive it (a literal, say).
    class AxisLookup {
    public:
        constexpr explicit AxisLookup(std::string_view axisName) : name(axisName) {}

    private:
        friend class Input;
        std::string_view name;
        mutable std::size_t index = 0;
        mutable std::uint64_t layout = 0;  ///< the axes' layout `index` was found in; 0: never
    };

    static constexpr int mouseButtonCount = 3;
    /// The mouse wheel, one unit a notch, up positive; a per-frame delta like the mouse axes.
    static constexpr const char* wheelAxis = "Mouse ScrollWheel";

    /// The input of the current world.
    static Input& Current();

    // Reading, as game code does.
    bool GetKey(Key key) const { return held.test(Index(key)); }
    bool GetKeyDown(Key key) const { return pressed.test(Index(key)); }
    bool GetKeyUp(Key key) const { return released.test(Index(key)); }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// A named axis ("Horizontal", "Vertical", "Mouse X", "Mouse Y"); 0 when nothing fed it.
    float GetAxis(std::string_view name) const;
    /// The same as GetAxis(name), without looking for the name in a frame like the last.
    float GetAxis(const AxisLookup& axis) const;
    glm::vec2 MousePosition() const { return mousePosition; }
    bool GetGamepadButton(GamepadButton button) const { return padHeld.test(Index(button)); }
    bool GetGamepadButtonDown(GamepadButton button) const { return padPressed.test(Index(button)); }

    /// Whether any control bound to `action` is held (a wheel binding: turned this frame).
    bool GetAction(InputAction action) const;
    /// Whether a control bound to `action` went down this frame.
    bool GetActionDown(InputAction action) const;
    /// Whether a control bound to `action` was let go this frame (never for a wheel binding).
    bool GetActionUp(InputAction action) const;
    /// Whether any key, mouse button or gamepad button went down this frame.
    bool AnyPressed() const;
    /// Whether anything went down or the wheel turned this frame: without that, no GetActionDown holds.
    bool AnyActionMayGoDown() const { return MayRead(Edge::Down); }
    ActionMap& Bindings() { return bindings; }
    const ActionMap& Bindings() const { return bindings; }

    bool PointerLocked() const { return pointerLocked; }
    bool PointerVisible() const { return pointerVisible; }
    void SetPointerLocked(bool locked) { pointerLocked = locked; }
    void SetPointerVisible(bool visible) { pointerVisible = visible; }

    // Feeding, as frontends and scripts do.
    void Press(Key key);
    void Release(Key key);
    void PressMouse(int button);
    void ReleaseMouse(int button);
    void PressGamepad(GamepadButton button);
    void ReleaseGamepad(GamepadButton button);
    void SetAxis(std::string_view name, float value);
    void SetMousePosition(glm::vec2 position);
    /// Mouse axes and the gamepad's look axes ("Gamepad Look X") are per-frame deltas; other axes hold
    /// until set again.
    void EndFrame();
    void ReleaseAll();
    /// Reports every change that feeding makes from now on to `observer` (not owned; nullptr stops).
    void SetObserver(InputObserver* newObserver) { observer = newObserver; }

private:
    enum class Edge { Held, Down, Up };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static std::size_t Index(GamepadButton button) { return static_cast<std::size_t>(button); }
    bool Reads(const InputBinding& binding, Edge edge) const;
    bool ReadsAction(InputAction action, Edge edge) const;
    bool MayRead(Edge edge) const;
    static bool ValidButton(int button) { return button >= 0 && button < mouseButtonCount; }

    static constexpr std::size_t keyCount = static_cast<std::size_t>(Key::Count);
    std::bitset<keyCount> held, pressed, released;
    static constexpr std::size_t padButtonCount = static_cast<std::size_t>(GamepadButton::Count);
    std::bitset<padButtonCount> padHeld, padPressed, padReleased;
    std::array<bool, mouseButtonCount> mouseHeld{}, mousePressed{}, mouseReleased{};
    /// A fed axis; the few a game feeds are found faster in a list than in a tree.
    struct NamedAxis {
        std::string name;
        float value = 0.0f;
        bool perFrame = false;  ///< falls back to 0 at the end of each frame
    };
    /// The place of `name` in `axes`, or the list's size when nothing fed it.
    std::size_t AxisIndex(std::string_view name) const;
    /// Stands for the order of `axes`: a new value, unique in the process, whenever an axis is added or
    /// they are cleared, and in a copy, so that a lookup made in another Input or layout is redone.
    class AxesLayout {
    public:
        AxesLayout() : value(Next()) {}
        AxesLayout(const AxesLayout&) : value(Next()) {}
        AxesLayout& operator=(const AxesLayout&) {
            value = Next();
            return *this;
        }
        void Change() { value = Next(); }
        std::uint64_t Value() const { return value; }

    private:
        static std::uint64_t Next();
        std::uint64_t value;
    };
    std::vector<NamedAxis> axes;
    AxesLayout axesLayout;
    // Whether anything went down or up, or the wheel turned, this frame: most frames have no edge,
    // and then no action needs its bindings looked up for one.
    bool downThisFrame = false;
    bool upThisFrame = false;
    bool wheelTurned = false;
    glm::vec2 mousePosition{0.0f};
    bool pointerLocked = false;
    bool pointerVisible = true;
    ActionMap bindings = ActionMap::Defaults();
    InputObserver* observer = nullptr;
};

}  // namespace horde
