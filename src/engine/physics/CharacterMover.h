#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace horde {

class CapsuleCollider;
class Reflector;

/// Moves a character's capsule against the solid colliders of the level with collide-and-slide:
/// it slides along walls, stands on ground no steeper than `slopeLimit`, and climbs steps up to
/// `stepOffset` high. It needs an enabled CapsuleCollider on the same object, upright along Y.
///
/// Call Move once per frame with the frame's displacement (gravity included) and read IsGrounded.
/// Blocking are solid colliders on layers that collide with the object's layer, except the
/// character's own colliders and colliders of dynamic rigid bodies (those are pushed, not walked
/// into). Its capsule counts as a body for trigger volumes, as a Rigidbody would.
class CharacterMover : public Component {
public:
    static void Reflect(Reflector& r);

    float stepOffset = 0.3f;   ///< metres: the highest step climbed without jumping
    float slopeLimit = 45.0f;  ///< degrees: the steepest ground that can be stood on
    float skinWidth = 0.02f;   ///< metres kept between the capsule and what it touches

    /// Moves the object by up to `displacement` (world units) and returns how far it went. A
    /// displacement that is not a number, or a missing capsule, is refused with a log line.
    glm::vec3 Move(glm::vec3 displacement);
    /// Whether the last Move ended standing on walkable ground.
    bool IsGrounded() const { return grounded; }
    /// Unit normal of the ground under the last Move; up when not grounded.
    glm::vec3 GroundNormal() const { return groundNormal; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Slide;

    CapsuleCollider* Capsule();
    glm::vec3 SlideAlong(glm::vec3 start, glm::vec3 motion, Slide& slide);

    bool grounded = false;
    glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};
    bool reportedMissingCapsule = false;
};

}  // namespace horde
