#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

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

    static constexpr float defaultStepOffset = 0.3f;
    static constexpr float defaultSlopeLimit = 45.0f;
    static constexpr float defaultSkinWidth = 0.02f;

    float stepOffset = defaultStepOffset;  ///< metres: the highest step climbed without jumping
    float slopeLimit = defaultSlopeLimit;  ///< degrees: the steepest ground that can be stood on
    float skinWidth = defaultSkinWidth;    ///< metres kept between the capsule and what it touches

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
    struct Cast {
        glm::vec3 end;
        bool hit = false;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        float travelled = 0.0f;
    };
    struct Settings {
        float stepOffset;
        float minGroundUp;  ///< the up component of the steepest walkable normal
        float skinWidth;
    };
    /// Good fields and the settings made of them, so that a move with the same ones takes no cosine.
    struct SettingsMemo {
        float stepOffset = 0.0f;
        float slopeLimit = 0.0f;
        float skinWidth = 0.0f;
        Settings settings{};
        bool known = false;
    };

    /// The capsule to move, or nullptr (reported once) when there is none in physics.
    CapsuleCollider* UsableCapsule();
    /// The fields as used: a bad one is reported once and its default serves.
    Settings UsableSettings();
    /// Whether the fields are those of `usableSettings`, bit for bit.
    bool FieldsRemembered() const;
    /// Up by `lift`, across, then (`landing`) down by the lift and `fall`, feeling for the ground.
    glm::vec3 Stride(const CapsuleCollider& capsule, glm::vec3 start, glm::vec3 across, float lift,
                     float fall, bool landing, const Settings& settings);
    /// One sweep by `motion`, stopping `skinWidth` short of what blocks it.
    Cast Sweep(const CapsuleCollider& capsule, glm::vec3 from, glm::vec3 motion, const Settings& settings);
    /// Moves by `motion`, sliding along what blocks it. Walking (`walking`), steep surfaces block
    /// sideways only, so walls are never climbed; falling, walkable ground stops it and grounds it.
    glm::vec3 SlideAlong(const CapsuleCollider& capsule, glm::vec3 from, glm::vec3 motion, bool walking,
                         const Settings& settings);
    /// Drops by `drop`, feeling a little further for ground to stand on. An edge touched no higher
    /// than a step above the feet at `start` holds the character when walkable ground lies behind it.
    glm::vec3 Descend(const CapsuleCollider& capsule, glm::vec3 from, float drop, glm::vec3 start,
                      const Settings& settings);
    /// Whether the ground just beyond an edge touched at `point` can be stood on; sets the ground normal.
    bool StandsOnEdge(glm::vec3 point, glm::vec3 normal, const Settings& settings);
    /// World height of the capsule's lowest point with its object at `position`.
    static float FeetHeight(const CapsuleCollider& capsule, glm::vec3 position);
    void Report(std::string problem);

    bool grounded = false;
    glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};
    std::string reported;
    SettingsMemo usableSettings;
    PhysicsWorld::MoverColliders colliders;  ///< what each Move brings up to date
    SweepMemo lastSweep;                     ///< lets a character standing still skip its repeated sweep
};

}  // namespace horde
