/*
 * Plugs the closed-form contacts of RoundedSegmentContacts into Bullet as a collision algorithm
 * for capsules and spheres. CreateFunc builds an instance for a pair, the constructor takes the
 * manifold it is handed or asks the dispatcher for one, and processCollision turns both shapes
 * into world-space segments and adds their contacts to that manifold. Only a manifold obtained
 * here is refreshed, listed and released here; a shared one stays with whoever handed it over.
 */
#include "engine/physics/RoundedSegmentAlgorithm.h"

#include <algorithm>
#include <new>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/RoundedSegmentContact.h"

namespace horde {

namespace {

/// A capsule or sphere as the segment its surface is swept around, in world space.
struct RoundedSegment {
    glm::vec3 from;
    glm::vec3 to;
    float radius;
};

RoundedSegment SegmentOf(const btCollisionObjectWrapper& wrapper) {
    const btTransform& pose = wrapper.getWorldTransform();
    const btCollisionShape& shape = *wrapper.getCollisionShape();
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const glm::vec3 centre = ToGlm(pose.getOrigin());
        return {centre, centre, static_cast<const btSphereShape&>(shape).getRadius()};
    }
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    // Bullet's half height leaves out the round caps, so the segment joins the cap centres: with
    // half height 1 and radius 0.5 it reaches 1 each way, and the surface 1.5.
    const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    return {ToGlm(pose.getOrigin() - axis), ToGlm(pose.getOrigin() + axis), capsule.getRadius()};
}

/// How far apart surfaces still give a contact: the manifold's margin, or what a closest-points query
/// asks for.
btScalar Reach(const btPersistentManifold& manifold, const btManifoldResult& result) {
    // Spheres of radius 0.5 with centres 1.01 apart have a gap of 0.01, which gives a contact only
    // if this value is larger.
    return std::max(manifold.getContactBreakingThreshold(), result.m_closestPointDistanceThreshold);
}

}  // namespace

RoundedSegmentAlgorithm::RoundedSegmentAlgorithm(btPersistentManifold* shared,
                                                 const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(info, body0, body1), manifold(shared) {
    // The manifold stays null when none is handed in and the dispatcher says the pair needs no
    // collision; the other methods test for that.
    if (manifold == nullptr &&
        m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject())) {
        manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownManifold = true;
    }
}

RoundedSegmentAlgorithm::~RoundedSegmentAlgorithm() {
    if (ownManifold && manifold != nullptr) {
        m_dispatcher->releaseManifold(manifold);
    }
}

void RoundedSegmentAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult* result) {
    if (manifold == nullptr) {
        return;
    }
    // Contacts are given on the manifold's second body, B.
    const bool inOrder = manifold->getBody0() == body0->getCollisionObject();
    // The wrappers may come in the opposite order to the manifold's bodies; without this swap the
    // normals would point the wrong way.
    const RoundedSegment a = SegmentOf(inOrder ? *body0 : *body1);
    const RoundedSegment b = SegmentOf(inOrder ? *body1 : *body0);
    const SegmentContacts contacts =
        RoundedSegmentContacts(a.from, a.to, a.radius, b.from, b.to, b.radius, Reach(*manifold, *result));
    result->setPersistentManifold(manifold);
    for (int i = 0; i < contacts.count; ++i) {
        const SegmentContact& contact = contacts.points[i];
        result->addContactPoint(ToBullet(contact.normal), ToBullet(contact.pointOnB), contact.depth);
    }
    // Refreshing updates the stored points to the bodies' current poses and drops those that have
    // drifted apart.
    if (ownManifold && manifold->getNumContacts() > 0) {
        result->refreshContactPoints();
    }
}

btScalar RoundedSegmentAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*,
                                                        const btDispatcherInfo&, btManifoldResult*) {
    // 1 stands for the whole step, so no earlier impact is reported.
    return 1;  // bodies move by discrete steps here
}

void RoundedSegmentAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold != nullptr && ownManifold) {
        manifolds.push_back(manifold);
    }
}

btCollisionAlgorithm* RoundedSegmentAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The dispatcher supplies the storage, so the object is constructed in place and must not be
    // freed with delete.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(RoundedSegmentAlgorithm));
    return new (memory) RoundedSegmentAlgorithm(info.m_manifold, info, body0, body1);
}

}  // namespace horde
