#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsQuery.h"
#include "platform/enemy/NavGridBakeCache.h"

namespace horde {

class Collider;
class NavGrid;
class Reflector;

/// The ground enemy agents walk on in one level: a flat rectangle `size` metres wide (x) and deep
/// (z), centred on its object, at the object's height. While active, its grid serves every agent
/// standing on it; agents elsewhere walk straight at their goals.
///
/// Designer notes: place one on each level's floor, large enough for the whole play area. Cells of
/// `cellSize` metres are blocked where an obstacle comes within `clearance` of them. An
/// obstacle is a solid collider on `obstacleLayers` that reaches between a step's height and a body's
/// height above the floor, unless it belongs to a dynamic rigid body (those get pushed aside). The
/// grid is baked when an agent first asks for it, so the level's colliders are in place by then.
class NavGridArea final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnEnable() override;
    void OnDisable() override;

    /// The grid while the area is active, else null. Code may block cells of it.
    std::shared_ptr<NavGrid> Grid() const { return grid; }

    glm::vec2 size{100.0f, 100.0f};  ///< metres along x and z
    float cellSize = 0.5f;           ///< metres
    float clearance = 0.4f;          ///< metres kept between an agent's centre and obstacles
    /// Layers of the level's obstacles; by default every layer but the characters' (13).
    LayerMask obstacleLayers = allLayers & ~LayerBit(13);

    /// Heights above the floor between which a collider stands in the way: lower ones are stepped
    /// over, higher ones walked under.
    static constexpr float stepHeight = 0.3f;
    static constexpr float bodyHeight = 1.8f;

    /// Grids larger than this many cells are refused: a typo in a size must not eat the memory.
    static constexpr long long maximumCells = 4'000'000;

private:
    /// A collider a bake tests cells against, with a box around it a little larger than its shape.
    struct Candidate {
        const Collider* collider = nullptr;
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
    };

    void Bake(NavGrid& target) const;
    /// Finds the obstacles around the whole grid into `candidates`, and returns what a bake of `target`
    /// would be made from.
    NavGridBakeCache::Key GatherObstacles(const NavGrid& target) const;
    /// The query box of a block of cells (see BakeBlock).
    static void BlockBox(const NavGrid& target, int x, int z, int width, int depth, glm::vec3& centre,
                         glm::vec3& halfExtents);
    /// Blocks the cells of the block of `width` × `depth` cells at (x, z) that obstacles reach,
    /// testing the whole block first and quarters of it only where something was found. Only the
    /// `count` candidates from `first` on can reach the block; those near it go on to its quarters.
    void BakeBlock(NavGrid& target, int x, int z, int width, int depth, std::size_t first,
                   std::size_t count) const;
    /// Whether one of the `count` candidates from `first` on touches the box, as OverlapBox sees it.
    bool HasObstacle(glm::vec3 centre, glm::vec3 halfExtents, std::size_t first, std::size_t count) const;
    /// A solid collider of the level or of a kinematic body: one that agents walk around.
    static bool IsObstacle(const Collider& collider);

    std::shared_ptr<NavGrid> grid;
    mutable std::vector<Collider*> overlaps;  ///< scratch of GatherObstacles
    /// During a bake, the candidates of the blocks being baked, each block's after its parent's.
    mutable std::vector<Candidate> candidates;
};

}  // namespace horde
