/*
 * Builds a walkability grid over a rectangle centred on its object and fills it from the colliders
 * physics finds there. OnEnable checks the settings, creates an unblocked grid and gives the
 * navigation system a callback, so the filling waits until that system runs it. Bake gathers the
 * obstacles once for the whole grid, tries the cache with them, and otherwise splits the grid
 * recursively down to the single cells that obstacles reach. The recursion uses one shared
 * candidate list as a stack, so each call must leave it as long as it found it.
 */
#include "platform/enemy/NavGridArea.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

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

// On either error `grid` stays null, which OnDisable relies on to know that nothing was
// registered.
void NavGridArea::OnEnable() {
    // Negated comparisons also catch values that are not numbers.
    if (!(cellSize > 0.0f) || !(size.x > 0.0f) || !(size.y > 0.0f) || !(clearance >= 0.0f)) {
        Log::Error(
            "{}: NavGridArea needs a positive size and cell size and a clearance of 0 or more "
            "(size {} x {}, cellSize {}, clearance {}); agents here walk without a grid",
            gameObject().Path(), size.x, size.y, cellSize, clearance);
        return;
    }
    // Rounding up makes the grid cover the whole area, with any excess past the high x and z
    // edges: 10 m in cells of 3 m gives 4 cells, or 12 m. In doubles the product cannot overflow
    // before the limit is checked, and the casts to int come only after it.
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
    // Only the object's position counts, not its rotation, so the rectangle stays aligned with the
    // world axes; size.y runs along z.
    const glm::vec3 corner(centre.x - size.x * 0.5f, centre.y, centre.z - size.y * 0.5f);
    grid = std::make_shared<NavGrid>(corner, static_cast<int>(width), static_cast<int>(depth), cellSize,
                                     clearance);
    // The callback captures `this`, so it must not outlive the component. OnDisable removes the
    // grid's entry, and an unused callback goes with it.
    gameObject().GetWorld().GetSystem<NavigationSystem>().AddGrid(grid,
                                                                  [this](NavGrid& target) { Bake(target); });
}

void NavGridArea::OnDisable() {
    if (grid != nullptr) {
        gameObject().GetWorld().GetSystem<NavigationSystem>().RemoveGrid(*grid);
        grid.reset();
    }
}

namespace {
// The whole grid's obstacles are gathered with a box grown by this much, and a block's candidates are
// those whose bounds come this close: far more than the rounding of a level's coordinates, so every
// collider a block's own query would find is among its candidates.
constexpr float candidateMargin = 0.01f;

/// How far the shape reaches from its centre along each world axis.
glm::vec3 ReachOf(const PlacedShape& shape) {
    // The matrix columns are the shape's own axes in world space. Summing their absolute parts
    // gives a box's reach: half extents of 1 along x and z, turned 45 degrees about y, reach 0.707
    // + 0.707 = 1.414 along x.
    const glm::mat3 axes = glm::mat3_cast(shape.rotation);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return glm::abs(axes[0]) * shape.halfExtents.x + glm::abs(axes[1]) * shape.halfExtents.y +
                   glm::abs(axes[2]) * shape.halfExtents.z;
        case ColliderShape::Kind::Sphere:
            return glm::vec3(shape.radius);
        case ColliderShape::Kind::Capsule:
            // The height includes both round ends: height 2 and radius 0.5 leave a core of 0.5 to
            // each side of the centre, so an upright capsule reaches 1.0 up and down.
            return glm::abs(axes[1]) * std::abs(0.5f * shape.height - shape.radius) + glm::vec3(shape.radius);
    }
    return glm::vec3(0.0f);
}

// Boxes that merely touch count as meeting, so a borderline candidate is kept for the exact
// physics test.
bool BoundsMeet(glm::vec3 lowA, glm::vec3 highA, glm::vec3 lowB, glm::vec3 highB) {
    return lowA.x <= highB.x && lowB.x <= highA.x && lowA.y <= highB.y && lowB.y <= highA.y &&
           lowA.z <= highB.z && lowB.z <= highA.z;
}
}  // namespace

void NavGridArea::Bake(NavGrid& target) const {
    // A level loaded again usually stands on the same ground: reuse its last bake then.
    NavGridBakeCache& cache = gameObject().GetWorld().GetSystem<NavigationSystem>().BakeCache();
    // Gathering runs even when the cache can answer, since the key is made of what it finds. It
    // also fills `candidates`, which BakeBlock needs if the cache has no match.
    NavGridBakeCache::Key key = GatherObstacles(target);
    if (!cache.Restore(key, target)) {
        BakeBlock(target, 0, 0, target.Width(), target.Depth(), 0, candidates.size());
        cache.Keep(std::move(key), target);
    }
    // The candidates hold plain collider pointers, so none are kept past the bake.
    candidates.clear();
}

NavGridBakeCache::Key NavGridArea::GatherObstacles(const NavGrid& target) const {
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
    physics.OverlapBox(centre, halfExtents + candidateMargin, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                       obstacleLayers, QueryTriggers::Ignore, overlaps);
    candidates.clear();
    for (const Collider* collider : overlaps) {
        if (!IsObstacle(*collider)) {
            continue;
        }
        // Key and candidates take in the same colliders. One that was a candidate but not in the
        // key could move or vanish without the cache noticing.
        if (const auto placed = physics.PlacedShapeOf(*collider)) {
            key.obstacles.push_back(*placed);
            const glm::vec3 reach = ReachOf(*placed) + candidateMargin;
            candidates.push_back({collider, placed->position - reach, placed->position + reach});
        }
    }
    return key;
}

void NavGridArea::BlockBox(const NavGrid& target, int x, int z, int width, int depth, glm::vec3& centre,
                           glm::vec3& halfExtents) {
    // The box around the block's cell centres, grown by the clearance: what it finds is near a centre.
    const float cell = target.CellSize();
    const glm::vec3 corner = target.MinCorner();
    // For a single cell at corner 0 with size 0.5 and clearance 0.4, x runs from 0.25 - 0.4 =
    // -0.15 to 0.65. All blocks grow by the same clearance, so a quarter's box lies within its
    // parent's.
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

void NavGridArea::BakeBlock(NavGrid& target, int x, int z, int width, int depth, std::size_t first,
                            std::size_t count) const {
    glm::vec3 centre;
    glm::vec3 halfExtents;
    BlockBox(target, x, z, width, depth, centre, halfExtents);
    // This block's candidates go after its parent's, and are dropped again when it is done.
    const std::size_t mine = candidates.size();
    for (std::size_t i = first; i < first + count; ++i) {
        // Copied rather than referenced, because push_back may move the vector's storage. The
        // range being read ends at or before `mine`, so the loop does not meet its own additions.
        const Candidate candidate = candidates[i];
        if (BoundsMeet(candidate.low, candidate.high, centre - halfExtents, centre + halfExtents)) {
            candidates.push_back(candidate);
        }
    }
    const std::size_t near = candidates.size() - mine;
    // The cheap bounds test runs first and physics sees only what it leaves. If nothing touches
    // the block, all its cells stay walkable without a test of their own.
    if (near == 0 || !HasObstacle(centre, halfExtents, mine, near)) {
        candidates.resize(mine);
        return;
    }
    if (width == 1 && depth == 1) {
        target.SetBlocked(target.IndexOf(x, z), true);
        candidates.resize(mine);
        return;
    }
    // Rounding up keeps the first part at least one cell wide: a width of 5 splits into 3 and 2, a
    // width of 1 stays whole. The checks below skip the empty parts, and the recursion ends
    // because a block larger than one cell always shrinks.
    const int westWidth = (width + 1) / 2;
    const int southDepth = (depth + 1) / 2;
    // The quarters read this block's candidates from `mine` on. That range stays valid between the
    // calls because each one drops what it added.
    BakeBlock(target, x, z, westWidth, southDepth, mine, near);
    if (width > westWidth) {
        BakeBlock(target, x + westWidth, z, width - westWidth, southDepth, mine, near);
    }
    if (depth > southDepth) {
        BakeBlock(target, x, z + southDepth, westWidth, depth - southDepth, mine, near);
        if (width > westWidth) {
            BakeBlock(target, x + westWidth, z + southDepth, width - westWidth, depth - southDepth, mine,
                      near);
        }
    }
    candidates.resize(mine);
}

bool NavGridArea::HasObstacle(glm::vec3 centre, glm::vec3 halfExtents, std::size_t first,
                              std::size_t count) const {
    const PhysicsWorld& physics = gameObject().GetWorld().GetSystem<PhysicsWorld>();
    const auto begin = candidates.begin() + static_cast<std::ptrdiff_t>(first);
    return std::any_of(begin, begin + static_cast<std::ptrdiff_t>(count), [&](const Candidate& candidate) {
        return physics.BoxTouches(*candidate.collider, centre, halfExtents,
                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    });
}

// With no rigid body the collider counts as fixed level geometry. A kinematic body counts too, but
// the bake marks only where it stands at that moment.
bool NavGridArea::IsObstacle(const Collider& collider) {
    const Rigidbody* body = collider.gameObject().GetComponentInParent<Rigidbody>();
    return body == nullptr || body->isKinematic;
}

}  // namespace horde
