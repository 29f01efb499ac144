#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/replay/StateEntry.h"

namespace horde {

class Component;
class GameObject;
class SaveContext;
class World;

/// The game state of a world at the end of a frame, as the entries a replay compares, in scene order.
/// Entries come in groups: each object of the active and the persistent scene (its active flag, local
/// position, rotation and scale, then for each component whether it is enabled and each reflected
/// field, plus the health and generator of enemy agents and the generators of particle effects), the
/// world's values (time scale, the shared generator, the ad reports that reached the game so far), and
/// each saved key with its value.
///
/// An entry's key is its object's path and the part's name ("/Player position", "/Player
/// PlayerController.health", "~/Ads AdManager.enabled" for the persistent scene, "saved Coins"); a name
/// repeated among siblings gets "#k", the k-th repeat. Hashing walks the state without building keys;
/// keys and written-out values are made only for the groups that ask for them.
class StateDigest {
public:
    struct Group {
        /// Tells the group apart from the others: a hash of the object's path, or of the world key.
        std::uint64_t identity = 0;
        /// The object, or nullptr for a value of the world.
        const GameObject* object = nullptr;
        /// The key of a world group ("world", "saved Coins").
        std::string_view worldKey;
        /// The entries' hashes, in order.
        std::span<const std::uint32_t> hashes;
        /// Hash of the entries' names, so a changed set of components or fields reads as a new layout.
        std::uint64_t layout = 0;
    };
    class Visitor {
    public:
        virtual ~Visitor() = default;
        virtual void Visit(const Group& group) = 0;
    };

    /// Walks the state of `world`, telling `visitor` (if any) of each group; the hash of the whole state.
    static std::uint64_t Walk(World& world, Visitor* visitor);
    /// The entries' keys of a group met in a walk of `world`.
    static std::vector<std::string> KeysOf(World& world, const Group& group);
    /// Every entry of `world` now, with its key and its value written out (for reports).
    static std::vector<StateEntry> Take(World& world);
};

}  // namespace horde
