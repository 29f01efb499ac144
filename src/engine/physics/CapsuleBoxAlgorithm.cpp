#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <algorithm>
#include <new>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleBoxContact.h"

namespace horde {

namespace {

bool IsRound(const btCollisionObjectWrapper* wrapper) {
    const int type = wrapper->getCollisionShape()->getShapeType();
    return type == CAPSULE_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
}

/// The segment a capsule's surface is swept around, in the box's frame; a sphere's is its centre.
void SegmentInBox(const btCollisionObjectWrapper& round, const btTransform& boxPose, btVector3& a,
                  btVector3& b, btScalar& radius) {
    const btTransform& pose = round.getWorldTransform();
    const btCollisionShape& shape = *round.getCollisionShape();
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        a = b = boxPose.invXform(pose.getOrigin());
        radius = static_cast<const btSphereShape&>(shape).getRadius();
        return;
    }
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    a = boxPose.invXform(pose.getOrigin() - axis);
    b = boxPose.invXform(pose.getOrigin() + axis);
    radius = capsule.getRadius();
}

/// How far apart surfaces still give a contact: the manifold's margin, or what a closest-points query
/// asks for.
btScalar Reach(const btPersistentManifold& manifold, const btManifoldResult& result) {
    return std::max(manifold.getContactBreakingThreshold(), result.m_closestPointDistanceThreshold);
}

/// A sphere touches a box at one point. Once it has rolled or slid further than the manifold
/// recognises as the same contact, a new point comes after the old one, which would linger as a
/// contact of the solver until it drifts out of reach: the new one takes over the old one's impulses
/// (the same contact, moved) and the old one goes. The manifold holds one point before each new one.
void KeepOnePoint(btPersistentManifold& manifold) {
    if (manifold.getNumContacts() < 2) {
        return;
    }
    const btManifoldPoint& old = manifold.getContactPoint(0);
    btManifoldPoint& moved = manifold.getContactPoint(1);
    moved.m_appliedImpulse = old.m_appliedImpulse;
    moved.m_prevRHS = old.m_prevRHS;
    moved.m_appliedImpulseLateral1 = old.m_appliedImpulseLateral1;
    moved.m_appliedImpulseLateral2 = old.m_appliedImpulseLateral2;
    moved.m_lifeTime = old.m_lifeTime;
    manifold.removeContactPoint(0);
}

}  // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(btPersistentManifold* shared,
                                         const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(info, body0, body1), manifold(shared) {
    const btCollisionObjectWrapper* round = IsRound(body0) ? body0 : body1;
    const btCollisionObjectWrapper* box = round == body0 ? body1 : body0;
    if (manifold == nullptr &&
        m_dispatcher->needsCollision(round->getCollisionObject(), box->getCollisionObject())) {
        // Capsule first: contacts are reported with the normal on the box.
        manifold = m_dispatcher->getNewManifold(round->getCollisionObject(), box->getCollisionObject());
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
    const btCollisionObjectWrapper* roundSide = IsRound(body0) ? body0 : body1;
    const btCollisionObjectWrapper* boxSide = roundSide == body0 ? body1 : body0;
    const auto& box = static_cast<const btBoxShape&>(*boxSide->getCollisionShape());
    const btTransform& boxPose = boxSide->getWorldTransform();
    btVector3 a;
    btVector3 b;
    btScalar radius = 0;
    SegmentInBox(*roundSide, boxPose, a, b, radius);
    const BoxContacts contacts = CapsuleBoxContacts(
        ToGlm(a), ToGlm(b), radius, ToGlm(box.getHalfExtentsWithMargin()), Reach(*manifold, *result));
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
    if (!ownManifold) {
        return;  // a compound's children share its manifold
    }
    if (roundSide->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        KeepOnePoint(*manifold);
    }
    if (manifold->getNumContacts() > 0) {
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
