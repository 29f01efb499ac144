#include "engine/physics/BulletWorlds.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Rigidbody.h"

namespace horde {

namespace {

const btCollisionObject& ObjectOf(const btBroadphaseProxy* proxy) {
    return *static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

/// Collision world pairs: a trigger and a solid collider, one of them on a body, on layers that
/// collide, not within one body. Everything else is answered by queries, not pairs.
class TriggerPairFilter final : public btOverlapFilterCallback {
public:
    explicit TriggerPairFilter(const LayerCollisionMatrix& matrix) : layers(matrix) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const ColliderProxy& a = ColliderProxy::Of(ObjectOf(proxy0));
        const ColliderProxy& b = ColliderProxy::Of(ObjectOf(proxy1));
        return a.IsTrigger() != b.IsTrigger() && (a.BodyOwner() != nullptr || b.BodyOwner() != nullptr) &&
               &a.Group() != &b.Group() && layers.Collides(a.Layer(), b.Layer());
    }

private:
    const LayerCollisionMatrix& layers;
};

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

/// Pairs reach the narrow phase only through the filter above, and collision world objects are kept
/// asleep (their bounds are refreshed by hand), so every pair that exists needs its contacts.
class TriggerDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return true; }
};

}  // namespace

BulletWorlds::BulletWorlds(const LayerCollisionMatrix& layers)
    : colliderFilter(std::make_unique<TriggerPairFilter>(layers)),
      colliderConfiguration(std::make_unique<btDefaultCollisionConfiguration>()),
      colliderDispatcher(std::make_unique<TriggerDispatcher>(colliderConfiguration.get())),
      colliderBroadphase(std::make_unique<btDbvtBroadphase>()),
      colliders(std::make_unique<btCollisionWorld>(colliderDispatcher.get(), colliderBroadphase.get(),
                                                   colliderConfiguration.get())),
      bodyFilter(std::make_unique<BodyPairFilter>(layers)),
      bodyConfiguration(std::make_unique<btDefaultCollisionConfiguration>()),
      bodyDispatcher(std::make_unique<btCollisionDispatcher>(bodyConfiguration.get())),
      bodyBroadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      bodies(std::make_unique<btDiscreteDynamicsWorld>(bodyDispatcher.get(), bodyBroadphase.get(),
                                                       solver.get(), bodyConfiguration.get())) {
    colliderBroadphase->getOverlappingPairCache()->setOverlapFilterCallback(colliderFilter.get());
    bodyBroadphase->getOverlappingPairCache()->setOverlapFilterCallback(bodyFilter.get());
    colliders->setForceUpdateAllAabbs(false);
    bodies->setForceUpdateAllAabbs(false);
}

BulletWorlds::~BulletWorlds() = default;

}  // namespace horde
