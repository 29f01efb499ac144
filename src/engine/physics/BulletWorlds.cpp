#include "engine/physics/BulletWorlds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RoundedSegmentAlgorithm.h"

namespace horde {

namespace {

const btCollisionObject& ObjectOf(const btBroadphaseProxy* proxy) {
    return *static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

/// Body world pairs: at least one dynamic body with a shape, on layers that collide, and never a
/// body with the mirrors of colliders below it.
class BodyPairFilter final : public btOverlapFilterCallback {
public:
    explicit BodyPairFilter(const LayerCollisionMatrix& matrix) : layers(matrix) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const Side a = SideOf(ObjectOf(proxy0));
        const Side b = SideOf(ObjectOf(proxy1));
        return (a.dynamic || b.dynamic) && a.solid && b.solid && a.group != b.group &&
               layers.Collides(a.layer, b.layer);
    }

private:
    struct Side {
        bool dynamic;
        bool solid;
        const void* group;
        int layer;
    };

    static Side SideOf(const btCollisionObject& object) {
        if (object.getUserIndex() == BulletWorlds::BodyObject) {
            const BodyProxy& body = BodyProxy::Of(object);
            return {body.IsDynamic(), body.HasShape(), &body.GetRigidbody().gameObject(), body.Layer()};
        }
        const ColliderProxy& mirror = ColliderProxy::Of(object);
        return {false, true, &mirror.Group(), mirror.Layer()};
    }

    const LayerCollisionMatrix& layers;
};

/// Wakes each dynamic body it is shown.
class BodyWaker final : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == BulletWorlds::BodyObject && BodyProxy::Of(*object).IsDynamic()) {
            object->activate(true);
        }
        return true;
    }
};

/// Pools for contact manifolds and pair algorithms, made afresh with every world (a level load). Bullet's
/// 4 096 of each cost more to set up than a level's bodies ever use; past the pool it takes from the
/// heap. The collision world keeps no pairs at all.
btDefaultCollisionConstructionInfo Pools(int size) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = size;
    info.m_defaultMaxCollisionAlgorithmPoolSize = size;
    info.m_customCollisionAlgorithmMaxElementSize =
        static_cast<int>(std::max(sizeof(CapsuleBoxAlgorithm), sizeof(RoundedSegmentAlgorithm)));
    return info;
}

constexpr int bodyPairPool = 256;
constexpr int queryPairPool = 4;

}  // namespace

BulletWorlds::BulletWorlds(const LayerCollisionMatrix& layers)
    : colliderConfiguration(std::make_unique<btDefaultCollisionConfiguration>(Pools(queryPairPool))),
      colliderDispatcher(std::make_unique<btCollisionDispatcher>(colliderConfiguration.get())),
      colliderBroadphase(std::make_unique<btDbvtBroadphase>()),
      colliders(std::make_unique<btCollisionWorld>(colliderDispatcher.get(), colliderBroadphase.get(),
                                                   colliderConfiguration.get())),
      bodyFilter(std::make_unique<BodyPairFilter>(layers)),
      bodyConfiguration(std::make_unique<btDefaultCollisionConfiguration>(Pools(bodyPairPool))),
      capsuleBox(std::make_unique<CapsuleBoxAlgorithm::CreateFunc>()),
      roundedSegments(std::make_unique<RoundedSegmentAlgorithm::CreateFunc>()),
      bodyDispatcher(std::make_unique<btCollisionDispatcher>(bodyConfiguration.get())),
      bodyBroadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      bodies(std::make_unique<BodyWorld>(bodyDispatcher.get(), bodyBroadphase.get(), solver.get(),
                                         bodyConfiguration.get())) {
    // Pairs are only found when asked for (never): trigger tests query the tree themselves. So every
    // object stays in the first of the broadphase's two trees.
    colliderBroadphase->m_deferedcollide = true;
    bodyBroadphase->getOverlappingPairCache()->setOverlapFilterCallback(bodyFilter.get());
    // Bullet refreshes the bounds of awake objects at each step, and by default those of every static
    // mirror and sleeping body too. Nothing moves those unseen: a moved mirror refreshes its own bounds
    // (RefreshMirror), a body that code moves or pushes is woken first, and a body falls asleep before
    // the part of a step that would move it (BodyProxy::Settle then fits its bounds to where it lies).
    colliders->setForceUpdateAllAabbs(false);
    bodies->setForceUpdateAllAabbs(false);
    // The solver stops before its ten iterations once one changes no contact's velocity by more than
    // 0.1 mm/s (it compares the square): bodies that fall, slide or lie alone settle their contacts in
    // a few, while stacks and piles still take all ten.
    bodies->getSolverInfo().m_leastSquaresResidualThreshold = 1e-8f;
    // A fallen body on the ground is a capsule on a box, on another body two capsules, and a pickup
    // a sphere on a box or on a capsule: in closed form rather than by GJK and EPA (Bullet's own
    // sphere-box form is switched off in its configuration). Both tables: a compound body's children
    // take theirs from the closest-points one.
    const auto use = [this](int shape0, int shape1, btCollisionAlgorithmCreateFunc* create) {
        bodyDispatcher->registerCollisionCreateFunc(shape0, shape1, create);
        bodyDispatcher->registerClosestPointsCreateFunc(shape0, shape1, create);
    };
    for (const int round : {CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}) {
        use(round, BOX_SHAPE_PROXYTYPE, capsuleBox.get());
        use(BOX_SHAPE_PROXYTYPE, round, capsuleBox.get());
    }
    use(CAPSULE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, roundedSegments.get());
    use(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, roundedSegments.get());
    use(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, roundedSegments.get());
    // Bullet's closed forms for two spheres and two boxes are only in its contact table.
    for (const int shape : {SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE}) {
        bodyDispatcher->registerClosestPointsCreateFunc(
            shape, shape, bodyConfiguration->getCollisionAlgorithmCreateFunc(shape, shape));
    }
}

BulletWorlds::~BulletWorlds() = default;

void BulletWorlds::AddMirror(btCollisionObject& mirror) {
    bodies->addCollisionObject(&mirror);
    mirror.forceActivationState(ISLAND_SLEEPING);
    bodies->updateSingleAabb(&mirror);
}

void BulletWorlds::WakeBodiesIn(const btVector3& min, const btVector3& max) {
    BodyWaker waker;
    bodyBroadphase->aabbTest(min, max, waker);
}

void BulletWorlds::WakeBodiesAround(const btCollisionObject& object) {
    if (const btBroadphaseProxy* bounds = object.getBroadphaseHandle()) {
        WakeBodiesIn(bounds->m_aabbMin, bounds->m_aabbMax);
    }
}

void BulletWorlds::TidyColliderTree() {
    // Objects are inserted one by one as colliders are enabled, which makes a poor tree for ray casts:
    // rebuild it whole once it has grown by a tenth, and refine it a little at every step.
    btDbvt& tree = colliderBroadphase->m_sets[0];
    if (tree.m_leaves > leavesWhenRebuilt + leavesWhenRebuilt / 10 + 16) {
        tree.optimizeTopDown();
        leavesWhenRebuilt = tree.m_leaves;
    }
    tree.optimizeIncremental(1);
}

}  // namespace horde
