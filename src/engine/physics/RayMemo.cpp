/*
 * Compares a ray with the remembered one and replaces the ray, the log's state and the hit
 * together; Repeats does not look at changesSeen, so a match alone does not show that the hit
 * still holds.
 */
#include "engine/physics/RayMemo.h"

#include <cstring>

namespace horde {

namespace {
// Bits, not numbers: 0 and -0 are equal numbers that may cast differently.
bool SameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

bool RayMemo::Repeats(const Ray& ray, std::uint64_t physics) const {
    return physics == lastPhysics && SameBits(ray.origin, last.origin) &&
           SameBits(ray.direction, last.direction) && SameBits(ray.maxDistance, last.maxDistance) &&
           ray.layerMask == last.layerMask && ray.triggers == last.triggers;
}

void RayMemo::Remember(const Ray& ray, std::uint64_t physics, std::uint64_t changes,
                       const std::optional<RaycastHit>& found) {
    last = ray;
    lastPhysics = physics;
    changesSeen = changes;
    // A miss is kept too, as an empty hit.
    hit = found;
}

}  // namespace horde
