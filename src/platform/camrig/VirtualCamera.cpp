/*
 * Works out a camera's position and rotation on each call from the object's transform and an
 * optional target.
 */
#include "platform/camrig/VirtualCamera.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void VirtualCamera::Reflect(Reflector& r) {
    r.Field("lookAt", &VirtualCamera::lookAt);
    r.Field("fieldOfView", &VirtualCamera::fieldOfView);
}

glm::vec3 VirtualCamera::Position() const {
    return transform().GetPosition();
}

glm::quat VirtualCamera::Rotation() const {
    if (const Transform* target = lookAt.Get()) {
        const glm::vec3 toTarget = target->GetPosition() - Position();
        // A target at the camera's own position gives no direction to look along, so the object's
        // own rotation is used.
        if (glm::dot(toTarget, toTarget) > 1e-10f) {
            return Transform::LookRotation(toTarget);
        }
    }
    return transform().GetRotation();
}

}  // namespace horde
