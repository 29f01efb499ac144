#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace horde {

class ColliderProxy;
class PhysicsWorld;
class Reflector;

/// Base of the collider components (BoxCollider, SphereCollider, CapsuleCollider). A collider takes
/// part in physics while it is active and enabled; it follows its object's world pose and scale
/// (read at each fixed step), and its layer is its object's layer.
///
/// Solid colliders block rigid bodies, character movers and queries. A trigger (`isTrigger`) is a
/// volume: it blocks nothing and reports OnTriggerEnter, OnTriggerStay and OnTriggerExit, once per
/// pair of trigger and collider per fixed step, to the active, enabled components of both objects.
/// A pair is only tracked when one side is a body: a collider whose object, or an ancestor, carries
/// an enabled Rigidbody or CharacterMover. Level geometry therefore never sets off a volume it sits
/// in, and two volumes never report each other.
///
/// Leaving is always reported, whatever the cause. When the colliders separate, or a layer, trigger
/// flag or size change ends the pair, the exit comes at the next fixed step. When either collider
/// stops being active and enabled (disabled, its object deactivated or destroyed, its scene
/// unloaded), the exit is delivered at once, from its OnDisable, while both colliders still exist;
/// components of the disappearing object that are no longer active get nothing. So a count of
/// bodies inside a volume never goes stale, and a volume switched off around the player lets it go.
/// Enabling again inside a volume reports a new enter at the next fixed step.
///
/// Bad sizes (zero, negative, not a number, or a zero scale) are refused with a log line naming the
/// object; such a collider is left out of physics until it is fixed.
class Collider : public Component {
public:
    static void Reflect(Reflector& r);

    /// Offset of the shape from the object's origin, in the object's local axes (scaled with it).
    glm::vec3 center{0.0f};
    bool isTrigger = false;

    /// The shape at this world scale; `problem` tells what is wrong with a bad one.
    virtual ColliderShape WorldShape(glm::vec3 lossyScale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    /// Copies the settings only; the copy is registered with physics when it is enabled.
    Collider(const Collider& other);

private:
    friend class PhysicsWorld;

    ColliderProxy* proxy = nullptr;  ///< physics state while registered
};

}  // namespace horde
