#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace horde {

class Collider;
class GameObject;

/// Selects layers for queries: bit i stands for layer i (0 to 31). An int mask from a scene file
/// (-1 for every layer) converts as it stands.
using LayerMask = std::uint32_t;

inline constexpr LayerMask allLayers = 0xFFFFFFFFu;

/// The mask of one layer; empty for a number outside 0 to 31.
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

/// Whether a query reports trigger volumes. Queries ignore them unless asked: volumes are invisible
/// regions (pickups, level scripting, the zone) that shots and lines of sight pass through.
enum class QueryTriggers { Ignore, Collide };

/// One hit of a ray cast. The pointers stay valid until the end of the frame (destroying is
/// deferred); keep a Ref to hold on to them longer.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    glm::vec3 point{0.0f};   ///< world position of the hit
    glm::vec3 normal{0.0f};  ///< unit surface normal at the hit, facing the ray's origin
    float distance = 0.0f;   ///< from the ray's origin to `point`
};

}  // namespace horde
