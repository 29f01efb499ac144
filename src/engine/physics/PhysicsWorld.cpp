/*
 * Keeps a collision tree and a body simulation in step with the game's components, and answers
 * ray, overlap and sweep queries from the tree. AddCollider and AddBody create proxies that this
 * world owns, while the components hold bare pointers to them. FixedStep places colliders,
 * simulates bodies, moves the colliders riding on them and then looks for trigger contacts, in
 * that order. Queries see the poses of the last sync, not the live transforms. They are const but
 * share scratch lists in the world, so two of them must not run at once.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorlds.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderChangeLog.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Finite.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"
#include "engine/physics/SweepMemo.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/VolumeOverlap.h"

namespace horde {

namespace {

/// Which colliders a query sees.
struct QueryFilter {
    LayerMask layerMask;
    QueryTriggers triggers;

    // A collider on a layer outside 0 to 31 has an empty bit and is not accepted under any mask.
    // With the mask 0b101, layers 0 and 2 pass, while layer 1 gives 0b101 & 0b010 = 0.
    bool Accepts(const ColliderProxy& collider) const {
        return (layerMask & LayerBit(collider.Layer())) != 0 &&
               (triggers == QueryTriggers::Collide || !collider.IsTrigger());
    }
};

/// Whether `other` stops a character whose capsule is `mover`: the solid colliders of the level and of
/// kinematic bodies on layers it collides with, not its own.
bool BlocksCharacter(const ColliderProxy& mover, const ColliderProxy& other,
                     const LayerCollisionMatrix& layers) {
    // Groups are compared by address. ResolveMembership gives the colliders below one body or
    // character the same owner, which keeps a character from being stopped by its own parts.
    return !other.IsTrigger() && &other.Group() != &mover.Group() && !other.OnDynamicBody() &&
           layers.Collides(mover.Layer(), other.Layer());
}

/// Whether `other` blocks a character whose capsule is `mover`, or would once its body turned kinematic:
/// what can start or stop blocking without being placed again.
bool MayTurnBlocking(const ColliderProxy& mover, const ColliderProxy& other,
                     const LayerCollisionMatrix& layers) {
    // Whether the body is dynamic right now is not asked here. SweepCharacter records that state
    // beside each such collider, because a switch between dynamic and kinematic need not show in
    // the change log.
    return other.Body() != nullptr && !other.IsTrigger() && &other.Group() != &mover.Group() &&
           layers.Collides(mover.Layer(), other.Layer());
}

/// The world rotation of a collision object as a matrix whose columns are its axes.
glm::mat3 AxesOf(const btTransform& pose) {
    // glm builds a matrix from columns, so Bullet's columns are handed over as they are. Passing
    // rows would give the transpose, which is the inverse rotation.
    const btMatrix3x3& basis = pose.getBasis();
    return glm::mat3(ToGlm(basis.getColumn(0)), ToGlm(basis.getColumn(1)), ToGlm(basis.getColumn(2)));
}

/// A collider that blocks a character, as its sweeps test it.
SweepMemo::Blocker BlockerOf(const ColliderProxy& proxy) {
    // The pose comes from the collision object and not from the transform, so a sweep tests the
    // collider where the tree has it.
    const ColliderShape& size = proxy.Size();
    const btTransform& pose = proxy.Object().getWorldTransform();
    return {size.kind, size.halfExtents, size.radius, size.height, ToGlm(pose.getOrigin()), AxesOf(pose)};
}

/// The first contact of `sweep` (moving along the unit `direction`) that blocks it, testing the
/// blockers in their order: of contacts at the same fraction, the first tested counts.
SweepMemo::Outcome NearestBlocking(const CapsuleSweep& sweep, glm::vec3 direction,
                                   const std::vector<SweepMemo::Blocker>& blockers) {
    SweepMemo::Outcome nearest;
    ColliderShape shape;
    for (const SweepMemo::Blocker& blocker : blockers) {
        shape.kind = blocker.kind;
        shape.halfExtents = blocker.halfExtents;
        shape.radius = blocker.radius;
        shape.height = blocker.height;
        const auto contact = sweep.Against(shape, blocker.position, blocker.axes);
        // With nothing found yet the limit is 1, so a contact at the very end of the motion does
        // not count. For blocking contacts at 0.4, 0.4 and 0.3, the first is taken, the second is
        // passed over as equal, and the third replaces the first.
        if (!contact || contact->fraction >= (nearest ? nearest->fraction : 1.0f)) {
            continue;
        }
        // A head-on contact gives -1 and one along a surface about 0; the small tolerance keeps
        // rounding from turning a slide into a stop. A contact passed over here leaves the limit
        // alone, so a later blocker can still count.
        if (glm::dot(contact->normal, direction) > -1e-4f) {
            continue;  // touching while moving away or along: not blocking
        }
        nearest = contact;
    }
    return nearest;
}

/// A box widened a little, so that rounding never lets what touches the box inside pass as apart.
struct Bounds {
    btVector3 min;
    btVector3 max;

    static Bounds Around(glm::vec3 low, glm::vec3 high) {
        const glm::vec3 far = glm::max(glm::abs(low), glm::abs(high));
        // Float spacing grows with the size of a coordinate, so the slack does too: 0.01 near the
        // origin, and 0.01 + 0.0001 × 100 = 0.02 where the largest coordinate is 100.
        const float slack = 0.01f + 1e-4f * std::max({far.x, far.y, far.z});
        return {ToBullet(low - slack), ToBullet(high + slack)};
    }
    bool Meets(const btVector3& low, const btVector3& high) const {
        return low.x() <= max.x() && high.x() >= min.x() && low.y() <= max.y() && high.y() >= min.y() &&
               low.z() <= max.z() && high.z() >= min.z();
    }
    /// By its bounds in the collision world.
    bool Meets(const btCollisionObject& object) const {
        // An object that is not in the tree has no handle, and so meets nothing.
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        return proxy != nullptr && Meets(proxy->m_aabbMin, proxy->m_aabbMax);
    }
};

/// Whether a collider of another group than `own` was placed, moved or taken out in `near` since the
/// log's count was `since`.
bool ChangedNear(const ColliderChangeLog& changes, std::uint64_t since, const Bounds& near,
                 const GameObject* own) {
    // Changes of the character's own group are passed over: its own capsule moves along with it,
    // and counting that would spoil the remembered sweep each time it walked.
    return changes.TouchedSince(since, [&](const ColliderChangeLog::Change& change) {
        return change.group != own && near.Meets(change.min, change.max);
    });
}

/// Whether a ray from `origin` along the unit `direction`, as far as `length`, may meet what lies in a
/// change's bounds. They are widened a little, so that rounding never lets a hit inside them pass.
bool RayMayMeet(const ColliderChangeLog::Change& change, glm::vec3 origin, glm::vec3 direction,
                float length) {
    const glm::vec3 low = ToGlm(change.min);
    const glm::vec3 high = ToGlm(change.max);
    const glm::vec3 far = glm::max(glm::abs(low), glm::abs(high));
    const float slack = 0.01f + 1e-4f * std::max({far.x, far.y, far.z});
    // The stretch of the ray from `enter` to `leave` lies inside the slabs tested so far, starting
    // as the whole ray. A ray from x = 0 along +x against bounds from x = 4 to 6, with slack
    // 0.0106, enters at about 3.99 and leaves at 6.01. With a length of 3, `leave` stays 3 and the
    // ray misses.
    float enter = 0.0f;
    float leave = length;
    for (int axis = 0; axis < 3; ++axis) {
        const float min = low[axis] - slack;
        const float max = high[axis] + slack;
        // Parallel to this pair of faces, the ray stays inside or outside them for its whole
        // length, and the division below would give infinities or NaN.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < min || origin[axis] > max) {
                return false;
            }
            continue;
        }
        const float toMin = (min - origin[axis]) / direction[axis];
        const float toMax = (max - origin[axis]) / direction[axis];
        // Against a negative direction the maximum face is reached first, so the two distances are
        // put in order before they narrow the stretch.
        enter = std::max(enter, std::min(toMin, toMax));
        leave = std::min(leave, std::max(toMin, toMax));
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

// `query` is the function name that starts the log line. A ray that passes can be normalised and
// capped without further checks.
bool CheckRay(const char* query, glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    if (!IsFinite(origin)) {
        Log::Error("{} refused: origin ({}, {}, {}) is not a number", query, origin.x, origin.y, origin.z);
        return false;
    }
    // The squared length is compared, so directions shorter than about 1e-6 are refused;
    // normalising a zero vector would divide by zero. Longer ones need not be unit vectors, since
    // the casts normalise them.
    if (!IsFinite(direction) || glm::dot(direction, direction) < 1e-12f) {
        Log::Error("{} refused: direction ({}, {}, {}) has no length", query, direction.x, direction.y,
                   direction.z);
        return false;
    }
    // Zero and infinity both pass. NaN needs a test of its own, because comparing it with 0 is
    // false.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        Log::Error("{} refused: maximum distance {} is not a distance", query, maxDistance);
        return false;
    }
    return true;
}

bool CheckBox(const char* query, glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation) {
    const bool extentsValid =
        IsFinite(halfExtents) && halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f;
    // One NaN or infinite component makes this sum non-finite too, so a single test covers all
    // four. A rotation that is not of unit length passes, as (2, 0, 0, 0) does with a sum of 4,
    // and the callers normalise it.
    const float turn = glm::dot(orientation, orientation);
    if (!IsFinite(center) || !extentsValid || !std::isfinite(turn) || turn < 1e-12f) {
        Log::Error(
            "{} refused: centre ({}, {}, {}), half extents ({}, {}, {}) and orientation "
            "({}, {}, {}, {}) must be numbers, with positive extents and a rotation",
            query, center.x, center.y, center.z, halfExtents.x, halfExtents.y, halfExtents.z, orientation.w,
            orientation.x, orientation.y, orientation.z);
        return false;
    }
    return true;
}

/// The volume a placed collider has in the collision world.
PlacedVolume VolumeOf(const ColliderProxy& proxy) {
    const btTransform& pose = proxy.Object().getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    const glm::mat3 axes(ToGlm(basis.getColumn(0)), ToGlm(basis.getColumn(1)), ToGlm(basis.getColumn(2)));
    return PlacedVolume::Of(proxy.Size(), ToGlm(pose.getOrigin()), axes);
}

/// The colliders whose shapes overlap `volume`, in the order they were enabled, into `found`; the
/// other two lists are scratch kept by the caller.
void OverlapVolume(btDbvtBroadphase& tree, const PlacedVolume& volume, QueryFilter filter,
                   std::vector<const btCollisionObject*>& inBounds,
                   std::vector<const ColliderProxy*>& proxies, std::vector<Collider*>& found) {
    glm::vec3 min;
    glm::vec3 max;
    BoundsOf(volume, min, max);
    // The bounds only narrow the choice. A long box turned by 45 degrees has wide bounds with
    // empty corners, so the shape test below decides.
    ObjectsInBounds(tree, ToBullet(min), ToBullet(max), inBounds);
    proxies.clear();
    for (const btCollisionObject* object : inBounds) {
        const ColliderProxy& proxy = ColliderProxy::Of(*object);
        if (filter.Accepts(proxy) && VolumesOverlap(volume, VolumeOf(proxy))) {
            proxies.push_back(&proxy);
        }
    }
    // The tree returns objects in an order that depends on its layout. Serials rise with each
    // AddCollider, so sorting by them gives the same result order for the same colliders.
    std::sort(proxies.begin(), proxies.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->Serial() < b->Serial(); });
    found.clear();
    for (const ColliderProxy* proxy : proxies) {
        found.push_back(&proxy->GetCollider());
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : bullet(std::make_unique<BulletWorlds>(layers)), triggers(std::make_unique<TriggerTracker>()) {
    // Hands over the field's initial value, so that the simulation agrees with the gravity AddBody
    // gives to bodies before any SetGravity.
    bullet->Bodies().setGravity(ToBullet(gravity));
    constexpr std::size_t room = 64;  // for what queries find, so that the first ones do not allocate
    inBounds.reserve(room);
    overlapProxies.reserve(room);
    placedTriggers.reserve(room);
    placedSolids.reserve(room);
    bodySolids.reserve(room);
    rayHits.reserve(room);
}

PhysicsWorld::~PhysicsWorld() {
    // The world unloads its scenes before its systems go, so normally nothing is left here.
    for (auto& proxy : colliders) {
        proxy->Detach(*bullet);
        proxy->GetCollider().proxy = nullptr;
    }
    for (auto& body : bodies) {
        body->Detach(*bullet);
        body->GetRigidbody().proxy = nullptr;
    }
}

// ---- Stepping ----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    // Done before anything is placed or simulated, so that a changed layer matrix already holds
    // for this step.
    if (layersChanged) {
        RefileAll();
    }
    // Transforms that game code changed since the last step must reach the collision world first,
    // because the simulation and the trigger tests below read poses from there.
    for (auto& proxy : colliders) {
        proxy->Sync(*bullet);
    }
    bullet->TidyColliderTree();
    StepBodies(fixedDeltaTime);
    // Comes last, so that contacts tell where the bodies ended this step and not where they began.
    TrackTriggers();
}

void PhysicsWorld::StepBodies(float fixedDeltaTime) {
    // Without a dynamic body there is nothing to simulate: kinematic bodies and static mirrors only
    // push dynamic ones. Kinematic bodies restart from where they are when stepping resumes.
    const bool resuming = !bodiesStepped;
    bool anyDynamic = false;
    for (auto& body : bodies) {
        // Runs for each body, even once a dynamic one is found; only the IsDynamic call is cut
        // short.
        body->PreStep(*bullet, resuming);
        anyDynamic = anyDynamic || body->IsDynamic();
    }
    // Read by the next step to tell a restart. After a step without a dynamic body, the next one
    // passes `resuming` as true; if that one simulates, the step after it passes false.
    bodiesStepped = anyDynamic;
    if (!anyDynamic) {
        return;
    }
    // Left until a simulation is certain, because the mirrors serve only dynamic bodies.
    for (auto& proxy : colliders) {
        proxy->RefreshMirror(*bullet);
    }
    // With a maximum of 0 substeps, Bullet advances by exactly the given time in one step, and
    // neither splits it nor carries a remainder over. The caller must therefore pass a steady step
    // length.
    bullet->Bodies().stepSimulation(fixedDeltaTime, 0);
    for (auto& body : bodies) {
        // The colliders were synced before the simulation ran. Without a second sync, triggers
        // would test the riders of a moved body at its old place.
        if (body->WriteBack(*bullet, fixedDeltaTime)) {
            SyncRiders(*body);  // colliders riding on it follow before triggers
        }
    }
}

void PhysicsWorld::TrackTriggers() {
    std::vector<TriggerTracker::Contact>& contacts = triggers->ClearedContacts();
    placedTriggers.clear();
    placedSolids.clear();
    bodySolids.clear();
    for (const auto& proxy : colliders) {
        // The trigger tests below dereference broadphase handles without a check, so only placed
        // colliders may enter these lists.
        if (!proxy->IsPlaced()) {
            continue;
        }
        if (proxy->IsTrigger()) {
            placedTriggers.push_back(proxy.get());
            continue;
        }
        placedSolids.push_back(proxy.get());
        if (proxy->BodyOwner() != nullptr) {
            bodySolids.push_back(proxy.get());
        }
    }
    const btDbvtBroadphase& tree = bullet->ColliderTree();
    // Bullet's broadphase keeps its leaves in two trees; their sum stands for the cost of a walk.
    const std::size_t leaves = static_cast<std::size_t>(tree.m_sets[0].m_leaves + tree.m_sets[1].m_leaves);
    for (const ColliderProxy* trigger : placedTriggers) {
        const auto record = [&](const ColliderProxy& other) {
            contacts.push_back(
                {trigger->Serial(), other.Serial(), &trigger->GetCollider(), &other.GetCollider()});
        };
        // A trigger of the level meets only colliders of bodies and characters. Trying each possible
        // one finds what a walk of the tree finds, and costs less when they are few.
        const std::vector<const ColliderProxy*>& candidates =
            trigger->BodyOwner() != nullptr ? placedSolids : bodySolids;
        constexpr std::size_t fewCandidates = 48;
        // Up to 48 candidates are always tried one by one. Beyond that, 60 candidates count as
        // 240: against 300 leaves the list is used, against 200 the tree is walked. Both ways must
        // record the same pairs, so a change to one test has to be made in the other.
        if (candidates.size() <= fewCandidates || candidates.size() * 4 < leaves) {
            MeetAmong(*trigger, candidates, record);
        } else {
            MeetInTree(*trigger, record);
        }
    }
    // Called even when the list is empty, because a contact that ended shows only by being absent
    // from it.
    triggers->Step(contacts);
}

template <typename Record>
void PhysicsWorld::MeetInTree(const ColliderProxy& trigger, Record&& record) const {
    const btBroadphaseProxy& bounds = *trigger.Object().getBroadphaseHandle();
    const PlacedVolume volume = VolumeOf(trigger);
    VisitInBounds(bullet->ColliderTree(), bounds.m_aabbMin, bounds.m_aabbMax,
                  [&](const btCollisionObject& object) {
                      const ColliderProxy& other = ColliderProxy::Of(object);
                      // The walk also visits the trigger itself, which Meets turns away for being
                      // a trigger. The cheap rules run first, so shapes are compared only for
                      // pairs that may count.
                      if (Meets(trigger, other) && VolumesOverlap(volume, VolumeOf(other))) {
                          record(other);
                      }
                  });
}

template <typename Record>
void PhysicsWorld::MeetAmong(const ColliderProxy& trigger,
                             const std::vector<const ColliderProxy*>& candidates, Record&& record) const {
    const btBroadphaseProxy& handle = *trigger.Object().getBroadphaseHandle();
    const btDbvtVolume bounds = btDbvtVolume::FromMM(handle.m_aabbMin, handle.m_aabbMax);
    const PlacedVolume volume = VolumeOf(trigger);
    for (const ColliderProxy* other : candidates) {
        // The walk's own test of a leaf, so that exactly the colliders it would visit are tried.
        const auto& leaf = *static_cast<const btDbvtProxy*>(other->Object().getBroadphaseHandle())->leaf;
        // Bullet may keep a leaf larger than the object's own bounds. Testing the handle's bounds
        // here instead could drop a pair that a walk of the tree would go on to test.
        if (Intersect(leaf.volume, bounds) && Meets(trigger, *other) &&
            VolumesOverlap(volume, VolumeOf(*other))) {
            record(*other);
        }
    }
}

// Two triggers do not meet, nor do two colliders without a body owner, such as a fixed volume and
// a wall. A collider is also kept from setting off a trigger of its own group.
bool PhysicsWorld::Meets(const ColliderProxy& trigger, const ColliderProxy& other) const {
    return !other.IsTrigger() && (trigger.BodyOwner() != nullptr || other.BodyOwner() != nullptr) &&
           &trigger.Group() != &other.Group() && layers.Collides(trigger.Layer(), other.Layer());
}

// Lets queries made between steps see transforms changed since the last sync. Nothing is simulated
// and no trigger contact is looked for.
void PhysicsWorld::SyncTransforms() {
    for (auto& proxy : colliders) {
        proxy->Sync(*bullet);
    }
}

void PhysicsWorld::SyncObject(GameObject& object, MoverColliders& found) {
    const std::uint64_t reparents = object.GetWorld().ReparentCount();
    // The cached list holds bare proxy pointers, so it counts only while no collider was added or
    // removed and no object was reparented anywhere in the world. A list built at registration
    // count 12 is thrown away once a removal makes it 13, before a freed proxy could be used.
    if (!found.known || found.registrations != registrations || found.reparents != reparents) {
        found.list.clear();
        object.ForEachComponentInChildren<Collider>([&found](Collider& collider) {
            if (collider.proxy != nullptr) {
                found.list.push_back(collider.proxy);
            }
        });
        found.registrations = registrations;
        found.reparents = reparents;
        found.known = true;
    }
    for (ColliderProxy* proxy : found.list) {
        proxy->Sync(*bullet);
    }
}

void PhysicsWorld::SyncRiders(BodyProxy& body) {
    BodyProxy::Riders& riders = body.riders;
    const GameObject& object = body.GetRigidbody().gameObject();
    const std::uint64_t reparents = object.GetWorld().ReparentCount();
    // Works like the cache in SyncObject, but is kept in the body's proxy, so a body that moves
    // each step does not search its children each time.
    if (!riders.known || riders.registrations != registrations || riders.reparents != reparents) {
        riders.list.clear();
        object.ForEachComponentInChildren<Collider>([&riders](Collider& collider) {
            if (collider.proxy != nullptr) {
                riders.list.push_back(collider.proxy);
            }
        });
        riders.registrations = registrations;
        riders.reparents = reparents;
        riders.known = true;
    }
    for (ColliderProxy* rider : riders.list) {
        rider->Sync(*bullet);
    }
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    if (body.proxy != nullptr) {
        // Passes false because this is not a restart after idle steps; StepBodies works that out
        // for itself.
        body.proxy->PreStep(*bullet, false);
    }
}

void PhysicsWorld::RefileAll() {
    // One pass covers however many pairs were changed since the last step.
    layersChanged = false;
    for (auto& proxy : colliders) {
        proxy->RefileMirror(*bullet);
    }
    for (auto& body : bodies) {
        body->Rebuild(*bullet);
    }
}

// ---- Settings ----------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(glm::vec3 value) {
    if (!IsFinite(value)) {
        Log::Error("gravity ({}, {}, {}) refused: not a number", value.x, value.y, value.z);
        return;
    }
    // Kept for AddBody, which hands it to bodies registered later; the loop below tells those
    // already here.
    gravity = value;
    bullet->Bodies().setGravity(ToBullet(value));
    for (auto& body : bodies) {
        body->SetGravity(value);
    }
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    // Compared with the value after the change, so a call without effect causes no refiling. A
    // refused layer such as 32 reads false both times.
    const bool before = layers.Collides(layerA, layerB);
    layers.Set(layerA, layerB, collide);
    // Bodies that already overlap are only paired again when they move: re-enter them at the next
    // step. Queries and triggers read the matrix as they go.
    layersChanged = layersChanged || layers.Collides(layerA, layerB) != before;
}

// ---- Queries -----------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggers queryTriggers) const {
    // Fills the shared list with at most one hit. The list is cleared first, so a refused ray ends
    // as no hit, just like a miss.
    CastRay("Raycast", origin, direction, maxDistance, layerMask, queryTriggers, false, rayHits);
    if (rayHits.empty()) {
        return std::nullopt;
    }
    return rayHits.front();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggers queryTriggers,
                                                RayMemo& memo) const {
    const RayMemo::Ray ray{origin, direction, maxDistance, layerMask, queryTriggers};
    const ColliderChangeLog& changes = bullet->ColliderChanges();
    // Only a ray that passed its check is remembered, so a repeated one needs none.
    if (memo.Repeats(ray, changes.Identity())) {
        const glm::vec3 unit = glm::normalize(direction);
        const float length = std::min(maxDistance, maximumRayDistance);
        // Only changes since the last look that lie within the ray's capped reach matter. The
        // remembered hit holds bare pointers, so it may be returned only if none of them met the
        // ray.
        const bool touched =
            changes.TouchedSince(memo.changesSeen, [&](const ColliderChangeLog::Change& change) {
                return RayMayMeet(change, origin, unit, length);
            });
        if (!touched) {
            // Moves the mark on so that old changes are not tested again: a memo made at count 100
            // and confirmed at 130 next looks only at what follows 130.
            memo.changesSeen = changes.Count();
            return memo.hit;
        }
    }
    // CastRay makes this check too, but a refusal has to be caught here, before an empty result is
    // remembered as a miss.
    if (!CheckRay("Raycast", origin, direction, maxDistance)) {
        return std::nullopt;  // refused each time, with its line
    }
    CastRay("Raycast", origin, direction, maxDistance, layerMask, queryTriggers, false, rayHits);
    // A miss is remembered as well, as an empty hit, and saves the walk just as a hit does.
    memo.Remember(ray, changes.Identity(), changes.Count(),
                  rayHits.empty() ? std::nullopt : std::optional<RaycastHit>(rayHits.front()));
    return memo.hit;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 LayerMask layerMask, QueryTriggers queryTriggers) const {
    std::vector<RaycastHit> hits;
    CastRay("RaycastAll", origin, direction, maxDistance, layerMask, queryTriggers, true, hits);
    return hits;
}

void PhysicsWorld::CastRay(const char* query, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                           LayerMask layerMask, QueryTriggers queryTriggers, bool all,
                           std::vector<RaycastHit>& hits) const {
    // Cleared before the check, so a refused ray leaves no hits from an earlier call.
    hits.clear();
    if (!CheckRay(query, origin, direction, maxDistance)) {
        return;
    }
    const float length = std::min(maxDistance, maximumRayDistance);
    // With a unit direction, distances are in world units: (0, 0, 5) with a maximum of 10 reaches
    // 10 units, not 50.
    const glm::vec3 unit = glm::normalize(direction);
    const btVector3 from = ToBullet(origin);
    const btVector3 along = ToBullet(unit);
    const QueryFilter filter{layerMask, queryTriggers};
    // The value the callback returns is the reach for the rest of the walk. Returning `reach`
    // unchanged means that this object does not shorten the ray.
    WalkRay(bullet->ColliderTree(), from, along, length, [&](const btCollisionObject& object, float reach) {
        const ColliderProxy& proxy = ColliderProxy::Of(object);
        if (!filter.Accepts(proxy)) {
            return reach;
        }
        const auto entry = RayEnters(object, from, along, reach);
        if (!entry) {
            return reach;
        }
        Collider& collider = proxy.GetCollider();
        const RaycastHit hit{&collider, &collider.gameObject(), origin + unit * entry->distance,
                             ToGlm(entry->normal), entry->distance};
        // The reach stays whole here; shortening it would lose the hits behind this one.
        if (all) {
            hits.push_back(hit);
            return reach;
        }
        // RayEnters was given the current reach, so this hit replaces the one before. With a reach
        // of 100 and a hit at 30, the rest is tested only up to 30; a hit at 12 then takes its
        // place.
        hits.assign(1, hit);
        return entry->distance;
    });
    if (all) {
        // The walk follows the tree and not the ray's distances, so the hits are sorted nearest
        // first. Equal distances come in no fixed order.
        std::sort(hits.begin(), hits.end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    }
}

std::vector<Collider*> PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                                glm::quat orientation, LayerMask layerMask,
                                                QueryTriggers queryTriggers) const {
    std::vector<Collider*> found;
    OverlapBox(center, halfExtents, orientation, layerMask, queryTriggers, found);
    return found;
}

void PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation,
                              LayerMask layerMask, QueryTriggers queryTriggers,
                              std::vector<Collider*>& found) const {
    // Emptied even if the box is refused, so the caller does not read an earlier result. Passing
    // the same vector again reuses its storage.
    found.clear();
    if (!CheckBox("OverlapBox", center, halfExtents, orientation)) {
        return;
    }
    const PlacedVolume box =
        PlacedVolume::Box(halfExtents, center, glm::mat3_cast(glm::normalize(orientation)));
    OverlapVolume(bullet->ColliderTree(), box, {layerMask, queryTriggers}, inBounds, overlapProxies, found);
}

bool PhysicsWorld::BoxTouches(const Collider& collider, glm::vec3 center, glm::vec3 halfExtents,
                              glm::quat orientation) const {
    const ColliderProxy* proxy = collider.proxy;
    // The collider is tested first, so one that is not placed gives false without a log line, even
    // for a bad box. Layers and triggers are not filtered here.
    if (proxy == nullptr || !proxy->IsPlaced() || !CheckBox("BoxTouches", center, halfExtents, orientation)) {
        return false;
    }
    // The two tests OverlapVolume makes of each collider: its bounds in the tree, then its shape.
    const PlacedVolume box =
        PlacedVolume::Box(halfExtents, center, glm::mat3_cast(glm::normalize(orientation)));
    glm::vec3 min;
    glm::vec3 max;
    BoundsOf(box, min, max);
    const auto* handle = static_cast<const btDbvtProxy*>(proxy->Object().getBroadphaseHandle());
    return Intersect(handle->leaf->volume, btDbvtVolume::FromMM(ToBullet(min), ToBullet(max))) &&
           VolumesOverlap(box, VolumeOf(*proxy));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask,
                                                   QueryTriggers queryTriggers) const {
    // The finite test is needed beside the comparison: a NaN radius is not <= 0 and would pass it.
    if (!IsFinite(center) || !std::isfinite(radius) || radius <= 0.0f) {
        Log::Error(
            "OverlapSphere refused: centre ({}, {}, {}) and radius {} must be numbers, with a positive "
            "radius",
            center.x, center.y, center.z, radius);
        return {};
    }
    std::vector<Collider*> found;
    OverlapVolume(bullet->ColliderTree(), PlacedVolume::Sphere(radius, center), {layerMask, queryTriggers},
                  inBounds, overlapProxies, found);
    return found;
}

std::optional<PlacedShape> PhysicsWorld::PlacedShapeOf(const Collider& collider) const {
    const ColliderProxy* proxy = collider.proxy;
    if (proxy == nullptr || !proxy->IsPlaced()) {
        return std::nullopt;
    }
    const ColliderShape& size = proxy->Size();
    // This is the pose queries test against, which can lag behind the transform until the next
    // sync.
    const btTransform& pose = proxy->Object().getWorldTransform();
    return PlacedShape{size.kind,   size.halfExtents,        size.radius,
                       size.height, ToGlm(pose.getOrigin()), ToGlm(pose.getRotation())};
}

// Must hold before SweepCharacter is called, which uses the proxy without a check.
bool PhysicsWorld::CanSweep(const CapsuleCollider& capsule) {
    return capsule.proxy != nullptr && capsule.proxy->IsPlaced();
}

SweepMemo::Outcome PhysicsWorld::SweepCharacter(const CapsuleCollider& capsule, glm::vec3 objectPosition,
                                                glm::vec3 motion, SweepMemo& memo) const {
    const float length = glm::length(motion);
    // Written as a negation so that a NaN length ends here too, along with zero; the division by
    // `length` further down relies on it.
    if (!(length > 0.0f)) {
        return std::nullopt;
    }
    const ColliderProxy& self = *capsule.proxy;
    const glm::quat rotation = capsule.transform().GetRotation();
    // The sweep starts from the position passed in, not from the capsule's own transform, so a
    // caller can try a move in stages without moving the object. Only the rotation is read from
    // the transform.
    const glm::vec3 centre = objectPosition + rotation * self.BodyOffset();
    const SweepMemo::Motion swept{CapsuleSweep::CoreOf(self.Size(), centre, rotation * glm::vec3(0, 1, 0)),
                                  self.Size().radius, motion};
    const CapsuleSweep sweep(swept.core, swept.radius, swept.motion);
    const ColliderChangeLog& changes = bullet->ColliderChanges();
    const SweepMemo::Setting setting{changes.Identity(), &self.Group(), layers.MaskOf(self.Layer())};
    const Bounds near = Bounds::Around(sweep.BoundsMin(), sweep.BoundsMax());
    // The walk is skipped only if the same sweep was made under the same setting, no other group
    // changed near it, and no body close by switched between dynamic and kinematic. Leaving out
    // one of these could return a blocker that is gone, or miss a new one.
    if (memo.Walked(swept, setting) && !ChangedNear(changes, memo.ChangesSeen(), near, setting.group) &&
        memo.NearbyUnchanged()) {
        memo.SeenUpTo(changes.Count());
        return memo.Remembered();
    }
    std::vector<SweepMemo::Blocker>& blockers = memo.ClearedBlockers();
    memo.ClearNearby();
    VisitInBounds(bullet->ColliderTree(), ToBullet(sweep.BoundsMin()), ToBullet(sweep.BoundsMax()),
                  [&](const btCollisionObject& object) {
                      const ColliderProxy& other = ColliderProxy::Of(object);
                      if (BlocksCharacter(self, other, layers)) {
                          blockers.push_back(BlockerOf(other));
                      }
                      // Not an alternative to the test above: a collider on a kinematic body
                      // enters both lists, one on a dynamic body only this one, and one without a
                      // body only the first.
                      if (MayTurnBlocking(self, other, layers) && near.Meets(object)) {
                          memo.AddNearby({&other, other.OnDynamicBody()});
                      }
                  });
    // Asked only once the blockers are gathered. If it holds, the remembered outcome stands and
    // the shape tests are skipped.
    if (!memo.Repeats(swept)) {
        memo.Remember(swept, NearestBlocking(sweep, motion / length, blockers));
    }
    memo.Settle(setting, changes.Count());
    return memo.Remembered();
}

// ---- Registration ------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.proxy != nullptr) {
        return;
    }
    auto proxy = std::make_unique<ColliderProxy>(collider, nextSerial++);
    // The proxy's index in `colliders`, which lets RemoveCollider find it without a search.
    proxy->slot = colliders.size();
    collider.proxy = proxy.get();
    ColliderProxy& added = *proxy;
    colliders.push_back(std::move(proxy));
    ++registrations;
    // Must come before the first sync, so that the collider is placed with its body and group
    // already known.
    ResolveMembership(added);
    added.Sync(*bullet);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderProxy* proxy = collider.proxy;
    if (proxy == nullptr) {
        return;
    }
    // Read now, because pop_back frees the proxy before the serial is needed.
    const std::uint32_t serial = proxy->Serial();
    proxy->Detach(*bullet);
    collider.proxy = nullptr;
    ++registrations;
    const std::size_t slot = proxy->slot;
    // The last proxy fills the gap: of five, removing slot 1 moves the one from slot 4 there and
    // corrects its slot. Removing the last one swaps it with itself. The list is therefore not in
    // the order of enabling, which only the serials keep.
    std::swap(colliders[slot], colliders.back());
    colliders[slot]->slot = slot;
    colliders.pop_back();
    triggers->Forget(serial);  // last: exit handlers may change physics
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.proxy != nullptr) {
        return;
    }
    bodies.push_back(std::make_unique<BodyProxy>(body, gravity));
    // Set before the owners are worked out, because CarriesBody and ResolveMembership recognise a
    // registered body by this pointer. The rebuild follows once the colliders know their body.
    body.proxy = bodies.back().get();
    BodyOwnersChanged(body.gameObject());
    body.proxy->Rebuild(*bullet);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    BodyProxy* proxy = body.proxy;
    if (proxy == nullptr) {
        return;
    }
    // Cleared first, so that the walk below no longer finds this body and its colliders move to
    // another owner or none. The proxy itself is freed last, after the colliders have been given
    // their new membership.
    body.proxy = nullptr;
    BodyOwnersChanged(body.gameObject());
    proxy->Detach(*bullet);
    std::erase_if(bodies, [proxy](const auto& owned) { return owned.get() == proxy; });
}

void PhysicsWorld::BodyOwnersChanged(GameObject& object) {
    // Inactive ones too: this runs while an object is being deactivated, before its colliders leave.
    object.ForEachComponentInChildren<Collider>(
        [this](Collider& collider) {
            if (collider.proxy != nullptr) {
                ResolveMembership(*collider.proxy);
            }
        },
        true);
}

void PhysicsWorld::ResolveMembership(ColliderProxy& proxy) {
    const GameObject& object = proxy.GetCollider().gameObject();
    // Only a Rigidbody on the collider's own object counts as its body. The owner is searched for
    // upwards, so a collider on a plain child of an object with a body gets no body here, but that
    // parent as its owner.
    BodyProxy* body = nullptr;
    for (const auto& component : object.GetAllComponents()) {
        if (const auto* rigidbody = ComponentCast<const Rigidbody>(component.get());
            rigidbody != nullptr && rigidbody->proxy != nullptr) {
            body = rigidbody->proxy;
            break;
        }
    }
    const GameObject* owner = &object;
    // Stops at the nearest carrier, so a body nested below another forms a group of its own. With
    // none up to the root, the owner is null.
    while (owner != nullptr && !CarriesBody(*owner)) {
        owner = owner->GetParent();
    }
    proxy.SetMembership(*bullet, body, owner);
}

// A Rigidbody counts only while it is registered, and a CharacterMover only while it is active and
// enabled, so a switched-off one does not bind the colliders below it into a group.
bool PhysicsWorld::CarriesBody(const GameObject& object) {
    for (const auto& component : object.GetAllComponents()) {
        if (const auto* rigidbody = ComponentCast<const Rigidbody>(component.get());
            rigidbody != nullptr && rigidbody->proxy != nullptr) {
            return true;
        }
        if (const auto* mover = ComponentCast<const CharacterMover>(component.get());
            mover != nullptr && mover->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace horde
