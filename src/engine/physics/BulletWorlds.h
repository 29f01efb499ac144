#pragma once

// Private to engine/physics.

#include <memory>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BodyWorld.h"
#include "engine/physics/ColliderChangeLog.h"

namespace horde {

class LayerCollisionMatrix;

/// The two Bullet worlds of a PhysicsWorld. The collision world holds one object per collider in its
/// bounding volume tree and serves queries, character sweeps and trigger tests; it keeps no pairs,
/// so level geometry costs nothing per step. The body world holds the rigid bodies and static mirrors
/// of the solid colliders they can hit. Objects do not wake by themselves in either world: physics
/// updates the bounds of what moved. Dynamic bodies at rest fall asleep and cost nothing until
/// something wakes them: a body or kinematic body running into them (Bullet sees to that), or a
/// static collider that code moves, adds or removes where they lie (WakeBodiesIn).
class BulletWorlds {
public:
    /// What an object of the body world is; its user pointer is the ColliderProxy or BodyProxy.
    enum ObjectKind { MirrorObject = 1, BodyObject = 2 };

    explicit BulletWorlds(const LayerCollisionMatrix& layers);
    ~BulletWorlds();
    BulletWorlds(const BulletWorlds&) = delete;
    BulletWorlds& operator=(const BulletWorlds&) = delete;

    btCollisionWorld& Colliders() { return *colliders; }
    const btCollisionWorld& Colliders() const { return *colliders; }
    btDbvtBroadphase& ColliderTree() { return *colliderBroadphase; }
    /// Where colliders were placed, moved or taken out lately; ColliderProxy notes each change.
    ColliderChangeLog& ColliderChanges() { return colliderChanges; }
    const ColliderChangeLog& ColliderChanges() const { return colliderChanges; }
    /// Keeps the collision world's tree well shaped as objects move; once per fixed step.
    void TidyColliderTree();
    btDiscreteDynamicsWorld& Bodies() { return *bodies; }
    /// Puts a static mirror, asleep, in the body world, with the bounds the world gives what it steps:
    /// Bullet's insertion leaves out the room for contacts, and nothing refreshes a still mirror later.
    void AddMirror(btCollisionObject& mirror);
    /// Wakes the dynamic bodies whose bounds meet the box: what held them or stood clear of them changed.
    void WakeBodiesIn(const btVector3& min, const btVector3& max);
    /// The same with the bounds `object` has in the body world.
    void WakeBodiesAround(const btCollisionObject& object);

private:
    std::unique_ptr<btDefaultCollisionConfiguration> colliderConfiguration;
    std::unique_ptr<btCollisionDispatcher> colliderDispatcher;
    std::unique_ptr<btDbvtBroadphase> colliderBroadphase;
    std::unique_ptr<btCollisionWorld> colliders;
    int leavesWhenRebuilt = 0;
    ColliderChangeLog colliderChanges;

    std::unique_ptr<btOverlapFilterCallback> bodyFilter;
    std::unique_ptr<btDefaultCollisionConfiguration> bodyConfiguration;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> roundedSegments;
    std::unique_ptr<btCollisionDispatcher> bodyDispatcher;
    std::unique_ptr<btBroadphaseInterface> bodyBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<BodyWorld> bodies;
};

}  // namespace horde
