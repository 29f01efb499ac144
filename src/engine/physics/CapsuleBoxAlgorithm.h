#pragma once

// Private to engine/physics.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btVector3.h>

class btPersistentManifold;

namespace horde {

/// Capsule against box contacts for the body world, in closed form, and sphere against box (a sphere
/// is a capsule of no length): the general convex algorithm (GJK and EPA) costs many times more for
/// the pairs a fallen body or a dropped pickup and the ground make.
class CapsuleBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);
    ~CapsuleBoxAlgorithm() override;
    CapsuleBoxAlgorithm(const CapsuleBoxAlgorithm&) = delete;
    CapsuleBoxAlgorithm& operator=(const CapsuleBoxAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    /// Registered for capsule and box and for sphere and box, in both orders.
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
