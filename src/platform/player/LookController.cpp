/*
 * Keeps the view as two angles in degrees and rebuilds the rotations from them instead of turning
 * the current rotation, so no roll builds up. Starting, or a call from outside, replaces the
 * angles, while input adds to them; both ways end in the same step that writes the transforms.
 * Pointer locking follows start, enable and disable.
 */
#include "platform/player/LookController.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflector.h"
#include "platform/player/PlayerKitHooks.h"

namespace horde {

namespace {
/// An angle of [0, 360) as one of [-180, 180), so that looking up reads as a negative pitch.
float Signed(float degrees) {
    // 350 becomes -10. Left at 350, the clamp to the pitch limit would turn a slight look up into
    // the steepest look down.
    return degrees >= 180.0f ? degrees - 360.0f : degrees;
}
}  // namespace

void LookController::Reflect(Reflector& r) {
    r.Field("sensitivityX", &LookController::sensitivityX);
    r.Field("sensitivityY", &LookController::sensitivityY);
    r.Field("invertY", &LookController::invertY);
    r.Field("gamepadSensitivity", &LookController::gamepadSensitivity);
    r.Field("pitchLimit", &LookController::pitchLimit);
}

void LookController::OnStart() {
    std::optional<glm::quat> base;
    if (const auto& hook = PlayerKitHooks::Get().lookBaseRotation) {
        base = hook();
    }
    if (!base) {
        const GameObject* parent = gameObject().GetParent();
        base = parent != nullptr ? parent->transform().GetRotation() : transform().GetRotation();
    }
    SetLookRotation(*base);
    // From here on OnEnable takes the pointer; an enable that comes before the start leaves it
    // alone.
    started = true;
    HoldPointer(true);
}

void LookController::OnEnable() {
    if (started) {
        HoldPointer(true);
    }
}

void LookController::OnDisable() {
    HoldPointer(false);
}

void LookController::OnUpdate() {
    const World& world = gameObject().GetWorld();
    if (world.time.timeScale <= 0.0f) {
        return;
    }
    const float turn =
        world.input.GetAxis(mouseX) * sensitivityX + world.input.GetAxis(padLookX) * gamepadSensitivity;
    const float tilt =
        world.input.GetAxis(mouseY) * sensitivityY + world.input.GetAxis(padLookY) * gamepadSensitivity;
    if (turn == 0.0f && tilt == 0.0f) {
        return;  // leave the pose to whoever else sets it this frame
    }
    // fmod keeps the sign of its first argument, so 350 + 20 gives 10 and -350 - 20 gives -10.
    // Bounding the yaw this way keeps its float precision however long the player turns in one
    // direction.
    yaw = std::fmod(yaw + turn, 360.0f);
    // Positive pitch looks down, and moving the mouse up looks up unless inverted.
    pitch = std::clamp(pitch + (invertY ? tilt : -tilt), -pitchLimit, pitchLimit);
    Apply();
}

void LookController::SetLookRotation(glm::quat rotation) {
    const glm::vec3 euler = Transform::EulerFromQuat(rotation);
    pitch = std::clamp(Signed(euler.x), -pitchLimit, pitchLimit);
    yaw = euler.y;
    Apply();
}

void LookController::Apply() {
    if (GameObject* body = gameObject().GetParent()) {
        // The body gets the yaw alone and so stays upright; the pitch is local to this object and
        // comes on top of the body's turn.
        body->transform().SetRotation(yawRotation.Of(glm::vec3(0.0f, yaw, 0.0f)));
        transform().SetLocalRotation(pitchRotation.Of(glm::vec3(pitch, 0.0f, 0.0f)));
    } else {
        transform().SetRotation(yawRotation.Of(glm::vec3(pitch, yaw, 0.0f)));
    }
}

glm::quat LookController::EulerMemo::Of(glm::vec3 degrees) {
    // Bits, not numbers: -0 and 0 are equal angles whose rotations may differ in a zero's sign.
    if (!known || std::memcmp(&degrees, &lastDegrees, sizeof degrees) != 0) {
        lastDegrees = degrees;
        rotation = Transform::QuatFromEuler(degrees);
        known = true;
    }
    return rotation;
}

void LookController::HoldPointer(bool hold) const {
    Input& input = gameObject().GetWorld().input;
    input.SetPointerLocked(hold);
    input.SetPointerVisible(!hold);
}

}  // namespace horde
