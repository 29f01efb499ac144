#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace horde {

class GameObject;
class World;

/// Finds the player for every enemy agent of a world (`world.GetSystem<PlayerTracker>()`): the
/// active object tagged "Player". The answer is kept while that object stays active, and a missing
/// player is looked for again at most once a frame, so hundreds of agents cost one search.
class PlayerTracker final : public WorldSystem {
public:
    static constexpr const char* playerTag = "Player";

    /// The player's object, or null when no active object carries the tag.
    GameObject* Player(World& world);

private:
    Ref<GameObject> player;
    std::uint64_t searchedFrame = UINT64_MAX;
};

}  // namespace horde
