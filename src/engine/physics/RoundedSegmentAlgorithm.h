#pragma once

// Private to engine/physics.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace horde {

/// Contacts between capsules, and between a capsule and a sphere, for the body world, in closed form
/// (both are rounded segments): bodies piled on one another and pickups dropped on them would
/// otherwise go through the general convex algorithm (GJK and EPA) at every step.
class RoundedSegmentAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    RoundedSegmentAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                            const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);
    ~RoundedSegmentAlgorithm() override;
    RoundedSegmentAlgorithm(const RoundedSegmentAlgorithm&) = delete;
    RoundedSegmentAlgorithm& operator=(const RoundedSegmentAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    /// Registered for capsule and capsule, and for sphere and capsule in both orders.
    struct CreateFunc final : public btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* manifold;
    bool ownManifold = false;
};

}  // namespace horde
