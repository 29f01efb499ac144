#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/PhysicsWorld.h"

namespace horde {

class NavGrid;

/// The obstacles of recent grid bakes, so that a level loaded again (a restart) takes its grid from the
/// last bake instead of testing every cell again. A bake is reused only when everything it was made
/// from is the same: the grid's placement and cells, the obstacle layers, and the shape and pose of
/// every obstacle in the grid's area as physics sees it.
class NavGridBakeCache {
public:
    /// What a bake depends on.
    struct Key {
        glm::vec3 minCorner{0.0f};
        int width = 0;
        int depth = 0;
        float cellSize = 0.0f;
        float clearance = 0.0f;
        LayerMask obstacleLayers = 0;
        std::vector<PlacedShape> obstacles;  ///< in the order the area's query found them

        bool operator==(const Key&) const = default;
    };

    /// Copies the obstacles of a bake made from `key` into `target`; false when there is none.
    bool Restore(const Key& key, NavGrid& target);
    /// Keeps `baked`'s obstacles for `key`, dropping the oldest bake beyond `capacity`.
    void Keep(Key key, const NavGrid& baked);

    /// How many grids were restored instead of baked.
    std::size_t Restored() const { return restored; }

    static constexpr std::size_t capacity = 4;

private:
    struct Entry {
        Key key;
        std::vector<int> blocked;  ///< cell indices
    };

    std::vector<Entry> entries;  ///< oldest first
    std::size_t restored = 0;
};

}  // namespace horde
