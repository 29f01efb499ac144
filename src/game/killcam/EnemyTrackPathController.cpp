/*
 * Tests whether the surroundings of a target leave room for a track by overlapping a box with the
 * physics world and searching the hits for an excluded layer. The box collider serves only as a
 * source of centre and size; its own place in the scene is not read.
 */
#include "game/killcam/EnemyTrackPathController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void EnemyTrackPathController::Reflect(Reflector& r) {
    r.Field("excludedMasks", &EnemyTrackPathController::excludedMasks);
}

bool EnemyTrackPathController::CheckIfPathISClear(Transform& target, float /*distance*/,
                                                  glm::quat orientation) {
    const BoxCollider* box = boxCollider.Get();
    if (box == nullptr) {
        // Without its room described the track could run through a wall: it is not used.
        Log::Error("EnemyTrackPathController at {}: boxCollider is not set, so the track is never clear",
                   gameObject().Path());
        return false;
    }
    const glm::vec3 centre = target.GetPosition() + box->center;
    // The collider stores full edge lengths while the overlap takes half of each: a size of (4, 2,
    // 6) becomes (2, 1, 3).
    const glm::vec3 halfExtents = box->size / 2.0f;
    const PhysicsWorld& physics = target.gameObject().GetWorld().GetSystem<PhysicsWorld>();
    for (const Collider* overlapping : physics.OverlapBox(centre, halfExtents, orientation)) {
        const GameObject& object = overlapping->gameObject();
        // One object on an excluded layer is enough to reject the track, so the search stops
        // there. Objects on other layers may overlap the box freely.
        if (Excludes(object.GetLayer())) {
            Log::Info(object.GetName());
            Log::Error("not free");
            return false;
        }
    }
    return true;
}

// With an empty list nothing is excluded, and a track that has its box is then clear everywhere.
bool EnemyTrackPathController::Excludes(int layer) const {
    return std::find(excludedMasks.begin(), excludedMasks.end(), layer) != excludedMasks.end();
}

}  // namespace horde
