#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsQuery.h"

namespace horde {

/// A caller's last Raycast and its answer, kept by PhysicsWorld::Raycast so that the same ray cast
/// again, while no collider was placed, moved or taken out across its path, is answered without a
/// walk of the collider tree: what a crosshair does every frame the view holds still.
///
/// Of colliders hit at exactly the same distance, the one remembered stays, where a new walk could
/// meet them in another order as the tree is rebalanced.
class RayMemo {
private:
    friend class PhysicsWorld;

    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;
        float maxDistance;
        LayerMask layerMask;
        QueryTriggers triggers;
    };

    /// Whether `ray` is the remembered one, bit for bit, asked of the same physics.
    bool Repeats(const Ray& ray, std::uint64_t physics) const;
    void Remember(const Ray& ray, std::uint64_t physics, std::uint64_t changes,
                  const std::optional<RaycastHit>& found);

    Ray last{};
    std::uint64_t lastPhysics = 0;  ///< the identity of the change log it was cast against; 0: none
    std::uint64_t changesSeen = 0;  ///< how many changes that log had noted then
    std::optional<RaycastHit> hit;
};

}  // namespace horde
