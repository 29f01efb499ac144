#pragma once

// Private to engine/physics.

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/ColliderShape.h"

namespace horde {

/// A placed capsule or shape: its size, centre and rotation.
struct PosedShape {
    ColliderShape shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Bullet's convex cast (GJK conservative advancement, as its collision world's convex sweep runs it
/// per object) of `capsule` moved by `motion` against `target`: the slow general answer that
/// CapsuleSweep's exact one is checked and measured against. Bullet rounds a box's edges by its
/// collision margin (4 cm by default); `boxMargin` sets it, 0 for the sharp box.
std::optional<CapsuleSweep::Contact> BulletSweep(const PosedShape& capsule, glm::vec3 motion,
                                                 const PosedShape& target, float boxMargin);

}  // namespace horde
