#pragma once

#include "engine/physics/PhysicsQuery.h"
#include "game/killcam/TrackPathController.h"

namespace horde {

/// A track that rides with the bullet through the open air: always clear.
class BulletTrackPathController final : public TrackPathController {
public:
    static void Reflect(Reflector& r);

    bool CheckIfPathISClear(Transform& target, float distance, glm::quat orientation) override;

    /// Layers of the scene around the track; kept for designers, the clearance test does not read it.
    LayerMask mask = allLayers;
};

}  // namespace horde
