#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace horde {

class Reflector;

/// Mouse and gamepad look for the first-person camera. "Mouse X" turns the parent (the player's body)
/// about the world's Y axis; "Mouse Y" tilts this object, within `pitchLimit` degrees up or down.
/// Without a parent both turn this object. A gamepad's look stick comes as "Gamepad Look X" and
/// "Gamepad Look Y" (full deflection for a second reads as 1) and turns `gamepadSensitivity` degrees a
/// unit. The view holds still while the time scale is 0.
///
/// When it starts, the look begins from PlayerKitHooks::lookBaseRotation when that gives a rotation,
/// else from the parent's pitch and yaw with no roll; and it hides and locks the pointer, which it
/// gives back while disabled.
class LookController final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// Looks along `rotation`'s pitch and yaw from now on (its roll is dropped).
    void SetLookRotation(glm::quat rotation);
    float Yaw() const { return yaw; }
    float Pitch() const { return pitch; }

    static constexpr const char* gamepadLookX = "Gamepad Look X";
    static constexpr const char* gamepadLookY = "Gamepad Look Y";

    /// Degrees per unit of "Mouse X" (turning).
    float sensitivityX = 2.0f;
    /// Degrees per unit of "Mouse Y" (tilting).
    float sensitivityY = 2.0f;
    /// Moving the mouse or the stick up looks down.
    bool invertY = false;
    /// Degrees per unit of the gamepad's look axes.
    float gamepadSensitivity = 180.0f;
    /// Largest tilt up or down, degrees.
    float pitchLimit = 80.0f;

private:
    /// The rotation of the last Euler angles asked for, worked out again only for other angles: a turn
    /// mostly changes the yaw alone, or the pitch alone.
    class EulerMemo {
    public:
        glm::quat Of(glm::vec3 degrees);

    private:
        glm::vec3 lastDegrees{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool known = false;
    };

    void Apply();
    void HoldPointer(bool hold) const;

    Input::AxisLookup mouseX{"Mouse X"};
    Input::AxisLookup mouseY{"Mouse Y"};
    Input::AxisLookup padLookX{gamepadLookX};
    Input::AxisLookup padLookY{gamepadLookY};
    EulerMemo yawRotation;
    EulerMemo pitchRotation;
    float yaw = 0.0f;
    float pitch = 0.0f;
    bool started = false;
};

}  // namespace horde
