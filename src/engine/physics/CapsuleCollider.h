#pragma once

#include "engine/physics/Collider.h"

namespace horde {

/// A capsule along the object's Y axis. `height` runs end to end, caps included; a height below
/// twice the radius makes a sphere. Scale: Y stretches the height, the larger of X and Z the radius.
class CapsuleCollider : public Collider {
public:
    static void Reflect(Reflector& r);

    float radius = 0.5f;
    float height = 2.0f;

    ColliderShape WorldShape(glm::vec3 lossyScale) const override;
};

}  // namespace horde
