/*
 * Forwards each static query to the PhysicsWorld system of the world that is current when the call
 * is made, so game code needs no reference to either. Arguments go through unchanged; checking
 * them, logging a refusal and ordering the results are left to PhysicsWorld.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"

namespace horde {

// Looked up again on each call and not cached, so a query made after a change of world reaches the
// new world's physics.
PhysicsWorld& Physics::Current() {
    return World::Current().GetSystem<PhysicsWorld>();
}

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           LayerMask layerMask, QueryTriggers triggers) {
    return Current().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggers triggers) {
    return Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation,
                                           LayerMask layerMask, QueryTriggers triggers) {
    return Current().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask,
                                              QueryTriggers triggers) {
    return Current().OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace horde
