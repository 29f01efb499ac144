/*
 * Answers a capsule sweep with Bullet's convex cast against one temporary object, so no collision
 * world or broadphase takes part. Both shapes are built for the call and freed when it returns.
 */
#include "engine/physics/BulletSweep.h"

#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace horde {

namespace {

std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& size, float boxMargin) {
    switch (size.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBullet(size.halfExtents));
            box->setMargin(boxMargin);
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(size.radius);
        case ColliderShape::Kind::Capsule:
            // Bullet wants the distance between the cap centres, not the full height: height 1.8
            // with radius 0.3 gives 1.2.
            return std::make_unique<btCapsuleShape>(size.radius, size.height - 2.0f * size.radius);
    }
    return nullptr;
}

}  // namespace

std::optional<CapsuleSweep::Contact> BulletSweep(const PosedShape& capsule, glm::vec3 motion,
                                                 const PosedShape& target, float boxMargin) {
    const std::unique_ptr<btConvexShape> cast = MakeShape(capsule.shape, boxMargin);
    const std::unique_ptr<btConvexShape> shape = MakeShape(target.shape, boxMargin);
    btCollisionObject object;
    // The object only borrows the shape, so `shape` has to outlive it.
    object.setCollisionShape(shape.get());
    object.setWorldTransform(ToBullet(target.position, target.rotation));
    const btTransform from = ToBullet(capsule.position, capsule.rotation);
    // Both ends share one rotation, which makes the cast a pure translation.
    const btTransform to = ToBullet(capsule.position + motion, capsule.rotation);
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(cast.get(), from, to, &object, shape.get(),
                                        object.getWorldTransform(), result, 0.0f);
    if (!result.hasHit()) {
        return std::nullopt;
    }
    // The fraction is a share of `motion`: 0.25 of a 4 m sweep means touching after 1 m.
    return CapsuleSweep::Contact{result.m_closestHitFraction, ToGlm(result.m_hitPointWorld),
                                 ToGlm(result.m_hitNormalWorld.normalized())};
}

}  // namespace horde
