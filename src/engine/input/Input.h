#pragma once

#include <array>
#include <bitset>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/InputObserver.h"
#include "engine/input/Key.h"

namespace horde {

/// Input state of the current frame. Frontends and input scripts feed it (Press, Release, SetAxis)
/// before a frame; the world calls EndFrame after it, which clears the "this frame" edges.
class Input {
public:
    static constexpr int mouseButtonCount = 3;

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
    glm::vec2 MousePosition() const { return mousePosition; }

    bool PointerLocked() const { return pointerLocked; }
    bool PointerVisible() const { return pointerVisible; }
    void SetPointerLocked(bool locked) { pointerLocked = locked; }
    void SetPointerVisible(bool visible) { pointerVisible = visible; }

    // Feeding, as frontends and scripts do.
    void Press(Key key);
    void Release(Key key);
    void PressMouse(int button);
    void ReleaseMouse(int button);
    void SetAxis(std::string_view name, float value);
    void SetMousePosition(glm::vec2 position);
    /// Mouse axes are per-frame deltas; other axes hold until set again.
    void EndFrame();
    void ReleaseAll();
    /// Reports every change that feeding makes from now on to `observer` (not owned; nullptr stops).
    void SetObserver(InputObserver* newObserver) { observer = newObserver; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static bool ValidButton(int button) { return button >= 0 && button < mouseButtonCount; }

    static constexpr std::size_t keyCount = static_cast<std::size_t>(Key::Count);
    std::bitset<keyCount> held, pressed, released;
    std::array<bool, mouseButtonCount> mouseHeld{}, mousePressed{}, mouseReleased{};
    std::map<std::string, float, std::less<>> axes;
    glm::vec2 mousePosition{0.0f};
    bool pointerLocked = false;
    bool pointerVisible = true;
    InputObserver* observer = nullptr;
};

}  // namespace horde
