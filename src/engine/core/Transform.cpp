#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace horde {

namespace {
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative value can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

const Transform* Transform::ParentTransform() const {
    const GameObject* parent = gameObject().GetParent();
    return parent ? &parent->transform() : nullptr;
}

const Transform::WorldCache& Transform::WorldValues() const {
    if (cache.stale) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                                glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
        const Transform* parent = ParentTransform();
        cache.localToWorld = parent ? parent->LocalToWorldMatrix() * local : local;
        cache.rotation = parent ? parent->GetRotation() * localRotation : localRotation;
        cache.stale = false;
        cache.inverseStale = true;
    }
    return cache;
}

void Transform::WorldChanged() {
    // A child is never up to date while its parent is not, so an out-of-date transform's subtree is
    // out of date already.
    if (cache.stale) {
        return;
    }
    cache.stale = true;
    ++cache.version;
    for (const auto& child : gameObject().GetChildren()) {
        child->transform().WorldChanged();
    }
}

void Transform::SetLocalPosition(glm::vec3 value) {
    if (value != localPosition) {
        localPosition = value;
        WorldChanged();
    }
}

void Transform::SetNormalizedLocalRotation(glm::quat value) {
    if (value != localRotation) {
        localRotation = value;
        WorldChanged();
    }
}

void Transform::SetLocalScale(glm::vec3 value) {
    if (value != localScale) {
        localScale = value;
        WorldChanged();
    }
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    WorldValues();
    if (cache.inverseStale) {
        cache.worldToLocal = glm::inverse(cache.localToWorld);
        cache.inverseStale = false;
    }
    return cache.worldToLocal;
}

glm::vec3 Transform::GetPosition() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(glm::vec3 value) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

glm::quat Transform::GetRotation() const {
    return WorldValues().rotation;
}

void Transform::SetRotation(glm::quat value) {
    const Transform* parent = ParentTransform();
    const glm::quat world = glm::normalize(value);
    SetNormalizedLocalRotation(parent ? glm::normalize(glm::inverse(parent->GetRotation()) * world) : world);
}

glm::vec3 Transform::GetLossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->GetLossyScale() * localScale : localScale;
}

void Transform::Translate(glm::vec3 offset, Space relativeTo) {
    const glm::vec3 worldOffset = relativeTo == Space::Self ? TransformDirection(offset) : offset;
    SetPosition(GetPosition() + worldOffset);
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space relativeTo) {
    const glm::quat delta = QuatFromEuler(eulerDegrees);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation * delta);
    } else {
        SetRotation(delta * GetRotation());
    }
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 direction = target - GetPosition();
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(LookRotation(direction, worldUp));
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::quat Transform::QuatFromEuler(glm::vec3 degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    const glm::quat aboutX = glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    const glm::quat aboutY = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
    const glm::quat aboutZ = glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    return glm::normalize(aboutY * aboutX * aboutZ);  // Z applied first, then X, then Y
}

glm::vec3 Transform::EulerFromQuat(glm::quat rotation) {
    // Decompose R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = sin z cos x, R[1][1] = cos z cos x (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int column) { return m[column][row]; };
    const float sinX = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Transform::LookRotation(glm::vec3 direction, glm::vec3 up) {
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 right = glm::cross(up, forward);
    if (glm::dot(right, right) < 1e-12f) {
        // Looking along `up`: any right-hand axis perpendicular to forward serves.
        right = glm::cross(glm::vec3(0, 0, 1), forward);
        if (glm::dot(right, right) < 1e-12f) {
            right = glm::vec3(1, 0, 0);
        }
    }
    right = glm::normalize(right);
    const glm::vec3 newUp = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, newUp, forward)));
}

}  // namespace horde

namespace horde {

void Transform::Reflect(Reflector&) {
    // Position, rotation and scale are written on the object itself in scene files.
}

}  // namespace horde
