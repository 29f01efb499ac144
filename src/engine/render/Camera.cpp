/*
 * Computes how the camera sees the world: ViewMatrix takes a world point to camera space,
 * ProjectionMatrix takes it on to clip space, and WorldToViewportPoint applies both. Enabling and
 * disabling keep the camera listed in the CameraRegistry of its own world, while the static
 * lookups ask the registry of the current world.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/CameraRegistry.h"

namespace horde {

void Camera::Reflect(Reflector& r) {
    r.Field("fieldOfView", &Camera::fieldOfView);
    r.Field("nearClipPlane", &Camera::nearClipPlane);
    r.Field("farClipPlane", &Camera::farClipPlane);
    r.Field("depth", &Camera::depth);
}

Camera* Camera::Main() {
    const CameraRegistry* registry = World::Current().FindSystem<CameraRegistry>();
    return registry ? registry->Main() : nullptr;
}

Camera* Camera::Rendering() {
    const CameraRegistry* registry = World::Current().FindSystem<CameraRegistry>();
    return registry ? registry->Rendering() : nullptr;
}

void Camera::OnEnable() {
    gameObject().GetWorld().GetSystem<CameraRegistry>().Add(*this);
}

void Camera::OnDisable() {
    // Without a registry there is nothing to leave, so none is asked for with GetSystem here.
    if (CameraRegistry* registry = gameObject().GetWorld().FindSystem<CameraRegistry>()) {
        registry->Remove(*this);
    }
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Left-handed: the camera looks along +Z, as every object's forward does.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::ViewMatrix() const {
    // The conjugate of a unit quaternion is its inverse.
    const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(transform().GetRotation()));
    // glm::translate multiplies on the right, so a point is first shifted by minus the camera's
    // position and then rotated. For an unrotated camera at (0, 0, -10) the world origin lands at
    // z = 10.
    return glm::translate(inverseRotation, -transform().GetPosition());
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 worldPoint, float aspect) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(worldPoint, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // In this projection clip.w equals view.z, so a point level with the camera would divide by
    // zero.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    // Normalised device y grows upwards; viewport y grows downwards like the screen's.
    return {(ndc.x + 1.0f) * 0.5f, (1.0f - ndc.y) * 0.5f, view.z};
}

}  // namespace horde
