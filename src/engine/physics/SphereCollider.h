#pragma once

#include "engine/physics/Collider.h"

namespace horde {

/// A sphere; a non-uniform scale takes its largest axis.
class SphereCollider : public Collider {
public:
    static void Reflect(Reflector& r);

    float radius = 0.5f;

    ColliderShape WorldShape(glm::vec3 lossyScale) const override;
};

}  // namespace horde
