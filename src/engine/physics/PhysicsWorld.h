#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/WorldSystem.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/RayMemo.h"
#include "engine/physics/SweepMemo.h"

class btCollisionObject;

namespace horde {

class BodyProxy;
class BulletWorlds;
class CapsuleCollider;
class CharacterMover;
class Collider;
class ColliderProxy;
class GameObject;
class Rigidbody;
class TriggerTracker;

/// The physics of one world (`world.GetSystem<PhysicsWorld>()`), on Bullet. Each fixed step of
/// 0.02 s it reads the colliders' poses from their transforms, steps the rigid bodies, writes their
/// poses back, then reports trigger enter, stay and exit (see Collider).
///
/// Queries see colliders where the last fixed step (or SyncTransforms, or a CharacterMover's Move)
/// put them; a collider enabled since is seen at once. Queries ignore trigger volumes unless asked
/// (QueryTriggers::Collide). A zero-length direction, a size that is not positive, or a value that is
/// not a number is refused with a log line and finds nothing.
/// A collider as queries see it: its shape in world units and its world pose, as physics last took them.
struct PlacedShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    glm::vec3 halfExtents{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const PlacedShape&) const = default;
};

class PhysicsWorld final : public WorldSystem {
public:
    /// Longer rays are cut to this length, where float precision is still millimetres.
    static constexpr float maximumRayDistance = 100000.0f;
    static constexpr float infinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float fixedDeltaTime) override;

    /// Reads every collider's pose from its transform now, for queries right after moving objects.
    void SyncTransforms();

    glm::vec3 GetGravity() const { return gravity; }
    void SetGravity(glm::vec3 value);

    /// Whether objects on these layers collide with each other and meet in trigger volumes.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const { return layers.Collides(layerA, layerB); }

    /// The nearest collider hit by the ray within `maxDistance`. A ray that starts inside a collider
    /// does not hit that collider.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = infinity,
                                      LayerMask layerMask = allLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// The same, for a caller that casts much the same ray often: `memo` keeps the last ray and its hit,
    /// which answer a repeated ray while nothing changed across its path (see RayMemo).
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      LayerMask layerMask, QueryTriggers triggers, RayMemo& memo) const;
    /// Every collider hit by the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = infinity,
                                       LayerMask layerMask = allLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// Colliders that touch or overlap the box, in the order they were enabled.
    std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                      glm::quat orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                      LayerMask layerMask = allLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// The same into `found` (emptied first), for a caller that asks many times in a row.
    void OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation, LayerMask layerMask,
                    QueryTriggers triggers, std::vector<Collider*>& found) const;
    /// Whether the collider is one OverlapBox of this box would find, by its shape and pose alone (its
    /// layer and trigger flag are the caller's filter): for a caller that tests many small boxes
    /// against the few colliders one query around them all found. False while it is not in physics.
    bool BoxTouches(const Collider& collider, glm::vec3 center, glm::vec3 halfExtents,
                    glm::quat orientation) const;
    /// Colliders that touch or overlap the sphere, in the order they were enabled.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask = allLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;

    /// What queries test against for this collider; nullopt while it is not in physics.
    std::optional<PlacedShape> PlacedShapeOf(const Collider& collider) const;

    // Plumbing for the physics components' OnEnable and OnDisable.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// A Rigidbody or CharacterMover came or went on `object`: its colliders, and those below it,
    /// change what they belong to.
    void BodyOwnersChanged(GameObject& object);

private:
    friend class CharacterMover;
    friend class Rigidbody;

    /// Into `hits` (emptied first): the nearest hit, or with `all` every hit, nearest first.
    void CastRay(const char* query, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                 LayerMask layerMask, QueryTriggers queryTriggers, bool all,
                 std::vector<RaycastHit>& hits) const;
    /// Whether the capsule is in physics (registered, with a valid shape and pose).
    static bool CanSweep(const CapsuleCollider& capsule);
    /// The first blocking contact of `capsule` moved by `motion` from its object at `objectPosition`,
    /// against what blocks a character mover (see CharacterMover); `memo` holds the mover's last sweep.
    SweepMemo::Outcome SweepCharacter(const CapsuleCollider& capsule, glm::vec3 objectPosition,
                                      glm::vec3 motion, SweepMemo& memo) const;
    /// A character mover's colliders: its object's and those below it, looked up again only once
    /// colliders came or went or objects changed parents.
    struct MoverColliders {
        std::vector<ColliderProxy*> list;
        std::uint64_t registrations = 0;
        std::uint64_t reparents = 0;
        bool known = false;
    };
    /// Reads the poses of a character mover's colliders now, after it moved `object`.
    void SyncObject(GameObject& object, MoverColliders& found);
    /// Reads the poses of the colliders riding on a body that just wrote its pose back.
    void SyncRiders(BodyProxy& body);
    /// Applies a body's changed settings and pose now, before code pushes it.
    void SyncBody(Rigidbody& body);

    void ResolveMembership(ColliderProxy& proxy);
    static bool CarriesBody(const GameObject& object);
    void RefileAll();
    void StepBodies(float fixedDeltaTime);
    void TrackTriggers();
    /// Calls `record(other)` for each collider the trigger meets, found by walking the collider tree.
    template <typename Record>
    void MeetInTree(const ColliderProxy& trigger, Record&& record) const;
    /// The same, trying each of `candidates`: the solid colliders it could meet.
    template <typename Record>
    void MeetAmong(const ColliderProxy& trigger, const std::vector<const ColliderProxy*>& candidates,
                   Record&& record) const;
    /// Whether a trigger and a collider are a pair that reports (see Collider).
    bool Meets(const ColliderProxy& trigger, const ColliderProxy& other) const;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix layers;
    std::unique_ptr<BulletWorlds> bullet;
    std::unique_ptr<TriggerTracker> triggers;
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::uint32_t nextSerial = 1;
    std::uint64_t registrations = 0;  ///< goes up as colliders come and go: bodies find their riders again
    bool layersChanged = false;
    bool bodiesStepped = false;
    // Lists kept from step to step and query to query, so that steady frames allocate nothing.
    mutable std::vector<const btCollisionObject*> inBounds;
    mutable std::vector<const ColliderProxy*> overlapProxies;
    mutable std::vector<RaycastHit> rayHits;  ///< whether the last fixed step simulated bodies
    // Trigger tracking's lists of each step: placed triggers, placed solid colliders, and those of them
    // that belong to bodies or characters.
    std::vector<const ColliderProxy*> placedTriggers;
    std::vector<const ColliderProxy*> placedSolids;
    std::vector<const ColliderProxy*> bodySolids;
};

}  // namespace horde
