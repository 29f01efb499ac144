#pragma once

// Private to engine/physics.

#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/SweepGeometry.h"

namespace horde {

/// A capsule moving in a straight line, and exactly where it first touches a collider's box, sphere
/// or capsule. The capsule is the points within `radius` of its core segment (the centres of its end
/// balls). A capsule that already touches a shape, or lies within `touching` of it, meets it at once;
/// one that does not move meets nothing.
class CapsuleSweep {
public:
    struct Contact {
        float fraction;    ///< of the motion, where the capsule first touches the shape
        glm::vec3 point;   ///< on the shape's surface
        glm::vec3 normal;  ///< unit, out of the shape towards the capsule
    };

    /// Gaps this small count as touching: float rounding must not let a resting capsule sink in.
    static constexpr float touching = 1e-5f;

    CapsuleSweep(const Segment& core, float radius, glm::vec3 motion);

    /// The core of a capsule of this shape centred at `centre`, with its long axis along `axis` (unit).
    static Segment CoreOf(const ColliderShape& capsule, glm::vec3 centre, glm::vec3 axis);

    /// The shape centred at `position`, its axes the columns of `rotation`.
    std::optional<Contact> Against(const ColliderShape& shape, glm::vec3 position,
                                   const glm::mat3& rotation) const;
    std::optional<Contact> AgainstBox(glm::vec3 halfExtents, glm::vec3 position,
                                      const glm::mat3& rotation) const;
    std::optional<Contact> AgainstSphere(float sphereRadius, glm::vec3 centre) const;
    std::optional<Contact> AgainstCapsule(const Segment& otherCore, float otherRadius) const;

    /// World bounds of the whole sweep.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

private:
    /// Against a box centred at the origin along the axes, the frame this sweep is in.
    std::optional<Contact> AgainstCenteredBox(glm::vec3 halfExtents) const;
    /// The contact of a core that starts inside the box.
    Contact DeepInBox(glm::vec3 halfExtents) const;
    /// The core moved by `fraction` of the motion.
    Segment CoreAt(float fraction) const;
    /// The contact at `fraction`, from the closest points of the core and the shape's core.
    Contact ContactAt(float fraction, const ClosestPoints& closest, float shapeRadius) const;

    Segment core;
    float radius;
    glm::vec3 motion;
};

}  // namespace horde
