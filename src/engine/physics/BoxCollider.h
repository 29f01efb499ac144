#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace horde {

/// An oriented box, `size` long on each of the object's local axes.
class BoxCollider : public Collider {
public:
    static void Reflect(Reflector& r);

    glm::vec3 size{1.0f};

    ColliderShape WorldShape(glm::vec3 lossyScale) const override;
};

}  // namespace horde
