#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace horde {

enum class Space { Self, World };

/// Position, rotation and scale of an object relative to its parent, with world values derived.
/// Y is up, Z forward, X right; Euler angles are degrees applied about Z, then X, then Y.
class Transform final : public Component {
public:
    static void Reflect(class Reflector& reflector);

    glm::vec3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 value);
    glm::quat GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat value) { SetNormalizedLocalRotation(glm::normalize(value)); }
    glm::vec3 GetLocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 value);
    glm::vec3 GetLocalEulerAngles() const { return EulerFromQuat(localRotation); }
    void SetLocalEulerAngles(glm::vec3 degrees) { SetNormalizedLocalRotation(QuatFromEuler(degrees)); }

    glm::vec3 GetPosition() const;
    void SetPosition(glm::vec3 value);
    glm::quat GetRotation() const;
    void SetRotation(glm::quat value);
    glm::vec3 GetEulerAngles() const { return EulerFromQuat(GetRotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
    /// World scale, ignoring any shear that rotated parents with non-uniform scale introduce.
    glm::vec3 GetLossyScale() const;

    glm::vec3 Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return GetRotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return GetRotation() * glm::vec3(1, 0, 0); }

    void Translate(glm::vec3 offset, Space relativeTo = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space relativeTo = Space::Self);
    /// Turns forward towards `target`; nothing when the target is at this position.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    glm::mat4 LocalToWorldMatrix() const { return WorldValues().localToWorld; }
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const { return GetRotation() * localDirection; }

    /// Quaternion of Euler angles in degrees (Z, then X, then Y).
    static glm::quat QuatFromEuler(glm::vec3 degrees);
    /// Euler angles in degrees, each in [0, 360), of a rotation.
    static glm::vec3 EulerFromQuat(glm::quat rotation);
    /// Rotation whose forward is `direction` and whose up is as close to `up` as it can be.
    static glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = glm::vec3(0, 1, 0));

    /// Goes up whenever the world pose (its own or a parent's) may have changed, so that a reader can
    /// skip its work while it stays the same.
    std::uint32_t WorldVersion() const { return WorldValues().version; }
    /// Goes up whenever the lengths of the world axes may have changed: a scale here or above, a change
    /// of parents, or a turn here or above while some parent above that is scaled unevenly. A reader
    /// that sizes something by the world scale can skip it while this stays the same.
    std::uint32_t ScaleVersion() const { return WorldValues().scaleVersion; }

private:
    friend class GameObject;

    /// World values, recomputed on the first read after a change of this transform or a parent's.
    /// A copy starts out of date.
    struct WorldCache {
        WorldCache() = default;
        WorldCache(const WorldCache&) {}
        WorldCache& operator=(const WorldCache&) {
            stale = true;
            return *this;
        }

        glm::mat4 localToWorld{1.0f};
        glm::mat4 worldToLocal{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::uint32_t version = 0;
        std::uint32_t scaleVersion = 0;
        bool stale = true;
        bool scaleStale = true;  ///< the scale version went up since the last read; only while stale
        bool inverseStale = true;
    };

    const Transform* ParentTransform() const;
    const WorldCache& WorldValues() const {
        if (cache.stale) {
            Refresh();
        }
        return cache;
    }
    void Refresh() const;
    void SetNormalizedLocalRotation(glm::quat value);
    /// Whether a parent, or one of its parents, has a scale that differs between axes: then a turn
    /// of this transform changes the lengths of its world axes.
    bool UnderUnevenScale() const;
    /// Marks the world values of this transform and of its children's out of date; `scaled` when the
    /// lengths of their world axes may have changed too.
    void WorldChanged(bool scaled);

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    mutable WorldCache cache;
};

}  // namespace horde
