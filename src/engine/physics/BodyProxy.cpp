#include "engine/physics/BodyProxy.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorlds.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Finite.h"
#include "engine/physics/Rigidbody.h"

namespace horde {

namespace {

bool IsValidMass(float mass) {
    return std::isfinite(mass) && mass > 0.0f;
}

/// A drag value as Bullet takes it: a share from 0 to 1; not a number counts as none.
float DragShare(float drag) {
    return std::isfinite(drag) ? std::clamp(drag, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

BodyProxy::BodyProxy(Rigidbody& owner, glm::vec3 worldGravity)
    : rigidbody(owner), compound(std::make_unique<btCompoundShape>(false)), gravity(worldGravity) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &noShape, btVector3(1.0f, 1.0f, 1.0f));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(this);
    body->setUserIndex(BulletWorlds::BodyObject);
    body->setFlags(BT_DISABLE_WORLD_GRAVITY);  // each body's own gravity follows useGravity
    // The riders are first listed when the body first moves, in the middle of play (an enemy's body
    // when it dies): room for the usual collider or two is made now, while the body is being made.
    riders.list.reserve(ridersReserved);
}

BodyProxy::~BodyProxy() = default;

void BodyProxy::AddMember(ColliderProxy& collider) {
    members.push_back(&collider);
}

void BodyProxy::RemoveMember(ColliderProxy& collider) {
    std::erase(members, &collider);
}

void BodyProxy::Rebuild(BulletWorlds& worlds) {
    const btVector3 velocity = body->getLinearVelocity();
    const btVector3 spin = body->getAngularVelocity();
    Detach(worlds);
    ReadSettings();
    const glm::mat4 m = rigidbody.transform().LocalToWorldMatrix();
    BuildShape(m);
    ApplyMass();
    ApplyDrag();
    if (IsFinite(m)) {
        TakePoseFromTransform(m, true);
    }
    worlds.Bodies().addRigidBody(body.get());
    // A kinematic body stays awake to wake what it runs into; a dynamic one sleeps once at rest.
    body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body->setDeactivationTime(0.0f);
    inWorld = true;
    ApplyGravity();
    body->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : velocity);
    body->setAngularVelocity(kinematic ? btVector3(0, 0, 0) : spin);
}

void BodyProxy::BuildShape(const glm::mat4& m) {
    // The centre of mass in the object's axes and world units, as the colliders' offsets are.
    const glm::quat rotation = rigidbody.transform().GetRotation();
    const glm::vec3 centre = glm::inverse(rotation) * (glm::mat3(m) * appliedCentre);
    massOffset = IsFinite(centre) ? centre : glm::vec3(0.0f);
    auto next = std::make_unique<btCompoundShape>(false);
    for (ColliderProxy* member : members) {
        if (member->IsPlaced() && !member->IsTrigger()) {
            next->addChildShape(
                btTransform(btQuaternion::getIdentity(), ToBullet(member->BodyOffset() - massOffset)),
                &member->Shape());
        }
    }
    compound = std::move(next);
    body->setCollisionShape(&CollisionShape());
}

btCollisionShape& BodyProxy::CollisionShape() {
    const int children = compound->getNumChildShapes();
    if (children == 0) {
        return noShape;
    }
    // A lone collider centred on the centre of mass (a fallen enemy, a dropped pickup) collides as
    // itself: a compound would only wrap each of its contacts in a second algorithm.
    if (children == 1 && compound->getChildTransform(0).getOrigin().isZero()) {
        return *compound->getChildShape(0);
    }
    return *compound;
}

void BodyProxy::PreStep(BulletWorlds& worlds, bool resuming) {
    if (SettingsChanged()) {
        Rebuild(worlds);
        return;
    }
    if (rigidbody.drag != appliedDrag || rigidbody.angularDrag != appliedAngularDrag) {
        ApplyDrag();
    }
    const glm::mat4 m = rigidbody.transform().LocalToWorldMatrix();
    if (m == lastMatrix && !(resuming && kinematic)) {
        return;
    }
    if (!IsFinite(m)) {
        const glm::vec3 position(m[3]);
        Report(
            fmt::format("Rigidbody world position ({}, {}, {}) is not a number; the body stays where it was",
                        position.x, position.y, position.z));
        return;
    }
    TakePoseFromTransform(m, !kinematic || resuming);
}

bool BodyProxy::WriteBack(BulletWorlds& worlds, float stepSeconds) {
    if (!inWorld || kinematic) {
        return false;
    }
    if (!body->isActive()) {
        Settle(worlds, stepSeconds);
        return false;  // asleep: where it was written last
    }
    awake = true;
    HastenSleep(stepSeconds);
    const btTransform& pose = body->getWorldTransform();
    Transform& transform = rigidbody.transform();
    const glm::quat rotation = ToGlm(pose.getRotation());
    transform.SetPosition(ToGlm(pose.getOrigin()) - rotation * massOffset);
    transform.SetRotation(rotation);
    lastMatrix = transform.LocalToWorldMatrix();
    return true;
}

void BodyProxy::Detach(BulletWorlds& worlds) {
    if (inWorld) {
        worlds.WakeBodiesAround(*body);  // what rested on it falls
        worlds.Bodies().removeRigidBody(body.get());
        inWorld = false;
    }
}

void BodyProxy::SetGravity(glm::vec3 worldGravity) {
    gravity = worldGravity;
    ApplyGravity();
}

void BodyProxy::Push(glm::vec3 amount, ForceMode mode) {
    const btVector3 value = ToBullet(amount);
    body->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(value * appliedMass);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + value);
            break;
    }
}

glm::vec3 BodyProxy::Velocity() const {
    return ToGlm(body->getLinearVelocity());
}

void BodyProxy::SetVelocity(glm::vec3 velocity) {
    body->activate(true);
    body->setLinearVelocity(ToBullet(velocity));
}

bool BodyProxy::SettingsChanged() const {
    if (rigidbody.isKinematic != kinematic || rigidbody.useGravity != gravityOn ||
        rigidbody.gameObject().GetLayer() != layer || CentreChanged()) {
        return true;
    }
    if (rigidbody.mass == appliedMass) {
        return false;
    }
    return IsValidMass(rigidbody.mass) || MassProblem() != reported;
}

std::string BodyProxy::MassProblem() const {
    return fmt::format("Rigidbody mass {} must be positive; the body keeps mass {}", rigidbody.mass,
                       appliedMass);
}

bool BodyProxy::CentreChanged() const {
    const glm::vec3 wanted = rigidbody.centerOfMass;
    return IsFinite(wanted) ? wanted != appliedCentre : CentreProblem() != reported;
}

std::string BodyProxy::CentreProblem() const {
    const glm::vec3 wanted = rigidbody.centerOfMass;
    return fmt::format("Rigidbody centerOfMass ({}, {}, {}) is not a number; the body keeps ({}, {}, {})",
                       wanted.x, wanted.y, wanted.z, appliedCentre.x, appliedCentre.y, appliedCentre.z);
}

void BodyProxy::ReadSettings() {
    if (IsValidMass(rigidbody.mass)) {
        appliedMass = rigidbody.mass;
        reported.clear();
    } else {
        Report(MassProblem());
    }
    kinematic = rigidbody.isKinematic;
    gravityOn = rigidbody.useGravity;
    layer = rigidbody.gameObject().GetLayer();
    if (IsFinite(rigidbody.centerOfMass)) {
        appliedCentre = rigidbody.centerOfMass;
    } else {
        Report(CentreProblem());
    }
}

void BodyProxy::ApplyMass() {
    if (kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (HasShape()) {
            compound->calculateLocalInertia(appliedMass, inertia);
        } else {
            inertia = btVector3(1, 1, 1) * (0.1f * appliedMass);
        }
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(appliedMass, inertia);
    }
    body->updateInertiaTensor();
}

void BodyProxy::ApplyGravity() {
    if (!kinematic) {
        body->activate(true);
    }
    body->setGravity(gravityOn && !kinematic ? ToBullet(gravity) : btVector3(0, 0, 0));
}

void BodyProxy::ApplyDrag() {
    appliedDrag = rigidbody.drag;
    appliedAngularDrag = rigidbody.angularDrag;
    for (const float drag : {appliedDrag, appliedAngularDrag}) {
        if (!std::isfinite(drag)) {
            Report(fmt::format("Rigidbody drag {} must be a number from 0 to 1; the body takes 0", drag));
        }
    }
    body->setDamping(DragShare(appliedDrag), DragShare(appliedAngularDrag));
}

void BodyProxy::HastenSleep(float stepSeconds) {
    // Bullet puts a body to sleep once it has been nearly still (0.8 m/s, 1 rad/s) for one delay that
    // holds for all. A body that asks for less must be stiller, so that one only starting to tip or
    // slide does not freeze; once it has been so long enough, it counts as having waited Bullet's delay.
    const float delay = rigidbody.sleepDelay;
    if (!(delay < gDeactivationTime)) {
        return;
    }
    constexpr float stillSpeed = 0.1f;
    constexpr float stillSpin = 0.2f;
    const bool still = body->getLinearVelocity().length2() < stillSpeed * stillSpeed &&
                       body->getAngularVelocity().length2() < stillSpin * stillSpin;
    stillTime = still ? stillTime + stepSeconds : 0.0f;
    if (stillTime >= delay) {
        body->setDeactivationTime(gDeactivationTime);
    }
}

void BodyProxy::Settle(BulletWorlds& worlds, float stepSeconds) {
    if (!awake) {
        return;
    }
    // Its bounds were last taken as it fell asleep, stretched to where its speed was about to carry
    // it. The world leaves a sleeping body's bounds alone, so they are brought to where it rests now,
    // with the standing still prediction the world makes of it at every step.
    awake = false;
    body->predictIntegratedTransform(stepSeconds, body->getInterpolationWorldTransform());
    worlds.Bodies().updateSingleAabb(body.get());
}

void BodyProxy::TakePoseFromTransform(const glm::mat4& m, bool teleport) {
    const Transform& transform = rigidbody.transform();
    const glm::quat rotation = transform.GetRotation();
    const btTransform pose = ToBullet(glm::vec3(m[3]) + rotation * massOffset, rotation);
    body->setWorldTransform(pose);
    if (teleport) {
        body->setInterpolationWorldTransform(pose);
    }
    if (!kinematic) {
        body->activate(true);  // moved by code: it may no longer rest where it is
    }
    lastMatrix = m;
}

void BodyProxy::Report(const std::string& problem) {
    if (problem != reported) {
        Log::Error("{}: {}", rigidbody.gameObject().Path(), problem);
        reported = problem;
    }
}

}  // namespace horde
