/*
 * Gives game code static entry points for ray casts and overlap tests. The class holds no state:
 * each query goes through the private Current() to the physics of the world current at that
 * moment. Left at their defaults, queries cover all layers and pass through trigger volumes.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace horde {

/// Queries on the current world's physics, for game code: Physics::Raycast(origin, direction, ...).
/// Same arguments, defaults and results as the PhysicsWorld functions of the same names.
class Physics {
public:
    // Taken from PhysicsWorld so that the defaults agree. A cast caps it at the world's maximum
    // ray distance.
    static constexpr float infinity = PhysicsWorld::infinity;

    static std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                             float maxDistance = infinity, LayerMask layerMask = allLayers,
                                             QueryTriggers triggers = QueryTriggers::Ignore);
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance = infinity, LayerMask layerMask = allLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    // glm::quat takes w first, so the default orientation is no rotation: a box along the world
    // axes.
    static std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                             glm::quat orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                             LayerMask layerMask = allLayers,
                                             QueryTriggers triggers = QueryTriggers::Ignore);
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                                LayerMask layerMask = allLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);

private:
    static PhysicsWorld& Current();
};

}  // namespace horde
