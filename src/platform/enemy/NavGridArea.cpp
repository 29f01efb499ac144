#include "platform/enemy/NavGridArea.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "platform/enemy/NavGrid.h"
#include "platform/enemy/NavigationSystem.h"

namespace horde {

void NavGridArea::Reflect(Reflector& r) {
    r.Field("size", &NavGridArea::size);
    r.Field("cellSize", &NavGridArea::cellSize);
    r.Field("clearance", &NavGridArea::clearance);
    r.Field("obstacleLayers", &NavGridArea::obstacleLayers);
}

void NavGridArea::OnEnable() {
    // Negated comparisons also catch values that are not numbers.
    if (!(cellSize > 0.0f) || !(size.x > 0.0f) || !(size.y > 0.0f) || !(clearance >= 0.0f)) {
        Log::Error(
            "{}: NavGridArea needs a positive size and cell size and a clearance of 0 or more "
            "(size {} x {}, cellSize {}, clearance {}); agents here walk without a grid",
            gameObject().Path(), size.x, size.y, cellSize, clearance);
        return;
    }
    const double width = std::ceil(static_cast<double>(size.x) / cellSize);
    const double depth = std::ceil(static_cast<double>(size.y) / cellSize);
    if (width * depth > static_cast<double>(maximumCells)) {
        Log::Error(
            "{}: NavGridArea of {} x {} m in cells of {} m would need {} cells, more than {}; "
            "use larger cells or a smaller area",
            gameObject().Path(), size.x, size.y, cellSize, width * depth, maximumCells);
        return;
    }
    const glm::vec3 centre = transform().GetPosition();
    const glm::vec3 corner(centre.x - size.x * 0.5f, centre.y, centre.z - size.y * 0.5f);
    grid = std::make_shared<NavGrid>(corner, static_cast<int>(width), static_cast<int>(depth), cellSize,
                                     clearance);
    overlaps.reserve(32);  // for the bake's many tests
    gameObject().GetWorld().GetSystem<NavigationSystem>().AddGrid(grid,
                                                                  [this](NavGrid& target) { Bake(target); });
}

void NavGridArea::OnDisable() {
    if (grid != nullptr) {
        gameObject().GetWorld().GetSystem<NavigationSystem>().RemoveGrid(*grid);
        grid.reset();
    }
}

void NavGridArea::Bake(NavGrid& target) const {
    // A level loaded again usually stands on the same ground: reuse its last bake then.
    NavGridBakeCache& cache = gameObject().GetWorld().GetSystem<NavigationSystem>().BakeCache();
    NavGridBakeCache::Key key = KeyOf(target);
    if (cache.Restore(key, target)) {
        return;
    }
    BakeBlock(target, 0, 0, target.Width(), target.Depth());
    cache.Keep(std::move(key), target);
}

NavGridBakeCache::Key NavGridArea::KeyOf(const NavGrid& target) const {
    NavGridBakeCache::Key key{target.MinCorner(),
                              target.Width(),
                              target.Depth(),
                              target.CellSize(),
                              target.Clearance(),
                              obstacleLayers,
                              {}};
    // Every block's box lies inside the whole grid's, so the obstacles found there are all a bake sees.
    glm::vec3 centre;
    glm::vec3 halfExtents;
    BlockBox(target, 0, 0, target.Width(), target.Depth(), centre, halfExtents);
    const PhysicsWorld& physics = gameObject().GetWorld().GetSystem<PhysicsWorld>();
    physics.OverlapBox(centre, halfExtents, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), obstacleLayers,
                       QueryTriggers::Ignore, overlaps);
    for (const Collider* collider : overlaps) {
        if (IsObstacle(*collider)) {
            if (const auto placed = physics.PlacedShapeOf(*collider)) {
                key.obstacles.push_back(*placed);
            }
        }
    }
    return key;
}

void NavGridArea::BlockBox(const NavGrid& target, int x, int z, int width, int depth, glm::vec3& centre,
                           glm::vec3& halfExtents) {
    // The box around the block's cell centres, grown by the clearance: what it finds is near a centre.
    const float cell = target.CellSize();
    const glm::vec3 corner = target.MinCorner();
    const glm::vec3 low(corner.x + (static_cast<float>(x) + 0.5f) * cell - target.Clearance(),
                        corner.y + stepHeight,
                        corner.z + (static_cast<float>(z) + 0.5f) * cell - target.Clearance());
    const glm::vec3 high(corner.x + (static_cast<float>(x + width) - 0.5f) * cell + target.Clearance(),
                         corner.y + bodyHeight,
                         corner.z + (static_cast<float>(z + depth) - 0.5f) * cell + target.Clearance());
    // Physics refuses empty boxes; with no clearance a single cell's box would have no width.
    halfExtents = glm::max((high - low) * 0.5f, glm::vec3(0.001f));
    centre = (low + high) * 0.5f;
}

void NavGridArea::BakeBlock(NavGrid& target, int x, int z, int width, int depth) const {
    glm::vec3 centre;
    glm::vec3 halfExtents;
    BlockBox(target, x, z, width, depth, centre, halfExtents);
    if (!HasObstacle(centre, halfExtents)) {
        return;
    }
    if (width == 1 && depth == 1) {
        target.SetBlocked(target.IndexOf(x, z), true);
        return;
    }
    const int westWidth = (width + 1) / 2;
    const int southDepth = (depth + 1) / 2;
    BakeBlock(target, x, z, westWidth, southDepth);
    if (width > westWidth) {
        BakeBlock(target, x + westWidth, z, width - westWidth, southDepth);
    }
    if (depth > southDepth) {
        BakeBlock(target, x, z + southDepth, westWidth, depth - southDepth);
        if (width > westWidth) {
            BakeBlock(target, x + westWidth, z + southDepth, width - westWidth, depth - southDepth);
        }
    }
}

bool NavGridArea::HasObstacle(glm::vec3 centre, glm::vec3 halfExtents) const {
    const PhysicsWorld& physics = gameObject().GetWorld().GetSystem<PhysicsWorld>();
    physics.OverlapBox(centre, halfExtents, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), obstacleLayers,
                       QueryTriggers::Ignore, overlaps);
    return std::any_of(overlaps.begin(), overlaps.end(),
                       [](const Collider* collider) { return IsObstacle(*collider); });
}

bool NavGridArea::IsObstacle(const Collider& collider) {
    const Rigidbody* body = collider.gameObject().GetComponentInParent<Rigidbody>();
    return body == nullptr || body->isKinematic;
}

}  // namespace horde
