#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/WorldSystem.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsQuery.h"

namespace horde {

class BulletWorlds;
class CapsuleCollider;
class CharacterMover;
class Collider;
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
    /// Every collider hit by the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = infinity,
                                       LayerMask layerMask = allLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// Colliders that overlap the box, in the order they were enabled.
    std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                      glm::quat orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                      LayerMask layerMask = allLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// Colliders that overlap the sphere, in the order they were enabled.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask = allLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;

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

    struct SweepHit {
        float fraction = 1.0f;
        glm::vec3 normal{0.0f};
    };

    /// Sweeps `capsule` from its object's pose by `motion`, against what blocks a character mover.
    std::optional<SweepHit> SweepCharacter(const CapsuleCollider& capsule, glm::vec3 from,
                                           glm::vec3 motion) const;
    /// Reads one object's colliders' poses now (a character mover that just moved).
    void SyncObject(GameObject& object);

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix layers;
    std::unique_ptr<BulletWorlds> bullet;
    std::unique_ptr<TriggerTracker> triggers;
    std::uint64_t stepCount = 0;
};

}  // namespace horde
