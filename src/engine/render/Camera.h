#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// A perspective camera looking along its object's forward axis (+Z), with Y up.
class Camera final : public Component {
public:
    static constexpr const char* mainCameraTag = "MainCamera";

    static void Reflect(Reflector& r);

    /// The first active, enabled camera tagged "MainCamera" in the current world, or nullptr. Valid
    /// for this frame; keep a Ref across frames.
    static Camera* Main();
    /// The active, enabled camera with the highest depth (the first of them on a tie): the one the
    /// window shows. nullptr when there is none.
    static Camera* Rendering();

    /// Camera space to clip space, for a viewport of width / height `aspect`.
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// World space to camera space (the object's scale is ignored).
    glm::mat4 ViewMatrix() const;
    /// Where a world point appears: x and y from (0, 0) at the viewport's top-left corner to (1, 1) at
    /// its bottom-right corner, z its distance in front of the camera (negative behind it, where x and
    /// y are mirrored).
    glm::vec3 WorldToViewportPoint(glm::vec3 worldPoint, float aspect) const;

    void OnEnable() override;
    void OnDisable() override;

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Of the enabled cameras, the one with the highest depth is shown.
    float depth = 0.0f;
};

}  // namespace horde
