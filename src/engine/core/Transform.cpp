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

/// Whether every entry is a number: a product by zero keeps only the infinities and NaNs.
bool IsFinite(const glm::mat4& m) {
    const glm::vec4 probe = m[0] * 0.0f + m[1] * 0.0f + m[2] * 0.0f + m[3] * 0.0f;
    return probe == glm::vec4(0.0f);
}

/// translate * mat4_cast * scale, as glm multiplies them out, less the products by the zeros and ones
/// of those matrices: for finite values that leaves every entry as it was (a zero may lose its sign).
glm::mat4 LocalMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    const glm::mat3 turn = glm::mat3_cast(rotation);
    return {glm::vec4(turn[0] * scale.x, 0.0f), glm::vec4(turn[1] * scale.y, 0.0f),
            glm::vec4(turn[2] * scale.z, 0.0f), glm::vec4(position, 1.0f)};
}

/// parent * child as glm multiplies them, less the products by the child's last row (0, 0, 0, 1): zeros,
/// and a one that leaves the parent's translation as it is.
glm::mat4 AffineProduct(const glm::mat4& parent, const glm::mat4& child) {
    glm::mat4 result;
    for (int column = 0; column < 3; ++column) {
        result[column] =
            parent[0] * child[column][0] + parent[1] * child[column][1] + parent[2] * child[column][2];
    }
    result[3] = parent[0] * child[3][0] + parent[1] * child[3][1] + parent[2] * child[3][2] + parent[3];
    return result;
}

/// The general product, which also spreads a NaN or infinity the way it always did.
glm::mat4 FullMatrix(const glm::mat4* parent, glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                            glm::scale(glm::mat4(1.0f), scale);
    return parent ? *parent * local : local;
}

}  // namespace

const Transform* Transform::ParentTransform() const {
    const GameObject* parent = gameObject().GetParent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::Refresh() const {
    const glm::mat4 local = LocalMatrix(localPosition, localRotation, localScale);
    const glm::mat4* parentMatrix = nullptr;
    if (const Transform* parent = ParentTransform()) {
        const WorldCache& above = parent->WorldValues();
        parentMatrix = &above.localToWorld;
        cache.localToWorld = AffineProduct(above.localToWorld, local);
        cache.rotation = above.rotation * localRotation;
    } else {
        cache.localToWorld = local;
        cache.rotation = localRotation;
    }
    if (!IsFinite(cache.localToWorld)) {
        cache.localToWorld = FullMatrix(parentMatrix, localPosition, localRotation, localScale);
    }
    cache.stale = false;
    cache.scaleStale = false;
    cache.inverseStale = true;
}

void Transform::WorldChanged(bool scaled) {
    // A child is never up to date while its parent is not, so an out-of-date transform's subtree is
    // out of date already; the same holds for the scale version.
    if (cache.stale && (cache.scaleStale || !scaled)) {
        return;
    }
    if (!cache.stale) {
        cache.stale = true;
        ++cache.version;
    }
    if (scaled && !cache.scaleStale) {
        cache.scaleStale = true;
        ++cache.scaleVersion;
    }
    for (const auto& child : gameObject().GetChildren()) {
        child->transform().WorldChanged(scaled);
    }
}

bool Transform::UnderUnevenScale() const {
    for (const Transform* above = ParentTransform(); above != nullptr; above = above->ParentTransform()) {
        const glm::vec3 scale = above->localScale;
        if (scale.x != scale.y || scale.y != scale.z) {
            return true;
        }
    }
    return false;
}

void Transform::SetLocalPosition(glm::vec3 value) {
    if (value != localPosition) {
        localPosition = value;
        WorldChanged(false);
    }
}

void Transform::SetNormalizedLocalRotation(glm::quat value) {
    if (value != localRotation) {
        localRotation = value;
        WorldChanged(UnderUnevenScale());
    }
}

void Transform::SetLocalScale(glm::vec3 value) {
    if (value != localScale) {
        localScale = value;
        WorldChanged(true);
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
