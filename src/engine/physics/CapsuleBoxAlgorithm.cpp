#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <algorithm>
#include <new>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleBoxContact.h"

namespace horde {

namespace {

bool IsCapsule(const btCollisionObjectWrapper* wrapper) {
    return wrapper->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
}

/// How far apart surfaces still give a contact: the manifold's margin, or what a closest-points query
/// asks for.
btScalar Reach(const btPersistentManifold& manifold, const btManifoldResult& result) {
    return std::max(manifold.getContactBreakingThreshold(), result.m_closestPointDistanceThreshold);
}

}  // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(btPersistentManifold* shared,
                                         const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(info, body0, body1), manifold(shared) {
    const btCollisionObjectWrapper* capsule = IsCapsule(body0) ? body0 : body1;
    const btCollisionObjectWrapper* box = capsule == body0 ? body1 : body0;
    if (manifold == nullptr &&
        m_dispatcher->needsCollision(capsule->getCollisionObject(), box->getCollisionObject())) {
        // Capsule first: contacts are reported with the normal on the box.
        manifold = m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
        ownManifold = true;
    }
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (ownManifold && manifold != nullptr) {
        m_dispatcher->releaseManifold(manifold);
    }
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                           btManifoldResult* result) {
    if (manifold == nullptr) {
        return;
    }
    const btCollisionObjectWrapper* capsuleSide = IsCapsule(body0) ? body0 : body1;
    const btCollisionObjectWrapper* boxSide = capsuleSide == body0 ? body1 : body0;
    const auto& capsule = static_cast<const btCapsuleShape&>(*capsuleSide->getCollisionShape());
    const auto& box = static_cast<const btBoxShape&>(*boxSide->getCollisionShape());
    const btTransform& capsulePose = capsuleSide->getWorldTransform();
    const btTransform& boxPose = boxSide->getWorldTransform();

    const btVector3 axis = capsulePose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    const btVector3 a = boxPose.invXform(capsulePose.getOrigin() - axis);
    const btVector3 b = boxPose.invXform(capsulePose.getOrigin() + axis);
    const BoxContacts contacts =
        CapsuleBoxContacts(ToGlm(a), ToGlm(b), capsule.getRadius(), ToGlm(box.getHalfExtentsWithMargin()),
                           Reach(*manifold, *result));
    result->setPersistentManifold(manifold);
    // Contacts are given on the manifold's second body; a manifold shared by a compound may have the
    // box first.
    const bool boxFirst = manifold->getBody0() == boxSide->getCollisionObject();
    for (int i = 0; i < contacts.count; ++i) {
        const BoxContact& contact = contacts.points[i];
        const btVector3 normal = boxPose.getBasis() * ToBullet(contact.normal);
        const btVector3 onBox = boxPose * ToBullet(contact.pointOnBox);
        if (boxFirst) {
            result->addContactPoint(-normal, onBox + normal * contact.depth, contact.depth);
        } else {
            result->addContactPoint(normal, onBox, contact.depth);
        }
    }
    if (ownManifold && manifold->getNumContacts() > 0) {
        result->refreshContactPoints();
    }
}

btScalar CapsuleBoxAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*,
                                                    const btDispatcherInfo&, btManifoldResult*) {
    return 1;  // bodies move by discrete steps here
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold != nullptr && ownManifold) {
        manifolds.push_back(manifold);
    }
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info.m_manifold, info, body0, body1);
}

}  // namespace horde
