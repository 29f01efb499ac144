/*
 * Answers from the held reference while it is still active and tagged, and otherwise searches at
 * most once per frame count, so after a failed search later calls in that frame get null.
 */
#include "platform/enemy/PlayerTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace horde {

namespace {
bool IsPlayer(const GameObject* object) {
    return object != nullptr && object->IsActiveInHierarchy() && object->CompareTag(PlayerTracker::playerTag);
}
}  // namespace

GameObject* PlayerTracker::Player(World& world) {
    if (IsPlayer(player.Get())) {
        return player.Get();
    }
    if (searchedFrame != world.time.frameCount) {
        searchedFrame = world.time.frameCount;
        player = world.FindWithTag(playerTag);
    }
    return IsPlayer(player.Get()) ? player.Get() : nullptr;
}

}  // namespace horde
