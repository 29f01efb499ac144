#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class Reflector;
class Transform;

/// A camera position that a CameraBrain can show: the object's world position, looking at `lookAt`
/// when it is set and along the object's forward axis otherwise, with its own field of view.
class VirtualCamera final : public Component {
public:
    static void Reflect(Reflector& r);

    void SetLookAt(Transform* target) { lookAt = target; }
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    Ref<Transform> lookAt;
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
};

}  // namespace horde
