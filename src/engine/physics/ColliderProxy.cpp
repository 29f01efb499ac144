#include "engine/physics/ColliderProxy.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorlds.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Finite.h"
#include "engine/physics/SphereCollider.h"

namespace horde {

namespace {

std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& size) {
    switch (size.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(ToBullet(size.halfExtents));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(size.radius);
        case ColliderShape::Kind::Capsule:
            return std::make_unique<btCapsuleShape>(size.radius, size.height - 2.0f * size.radius);
    }
    return nullptr;
}

bool SameOffset(glm::vec3 a, glm::vec3 b) {
    constexpr float relativeTolerance = 1e-5f;
    return a == b || glm::length(a - b) <= relativeTolerance * std::max(glm::length(a), glm::length(b));
}

}  // namespace

ColliderProxy::ColliderProxy(Collider& owner, std::uint32_t registrationSerial)
    : collider(owner), serial(registrationSerial), kind(owner.WorldShape(glm::vec3(1.0f)).kind) {
    object.setUserPointer(this);
}

ColliderProxy::~ColliderProxy() = default;

const GameObject& ColliderProxy::Group() const {
    return bodyOwner != nullptr ? *bodyOwner : collider.gameObject();
}

bool ColliderProxy::OnDynamicBody() const {
    return body != nullptr && body->IsDynamic() && !trigger;
}

ColliderProxy::ShapeSettings ColliderProxy::CurrentSettings() const {
    // Read by the class's kind, not by the last shape read: the first read comes before any shape.
    switch (kind) {
        case ColliderShape::Kind::Box:
            return {static_cast<const BoxCollider&>(collider).size, 0.0f, 0.0f};
        case ColliderShape::Kind::Sphere:
            return {glm::vec3(0.0f), static_cast<const SphereCollider&>(collider).radius, 0.0f};
        case ColliderShape::Kind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            return {glm::vec3(0.0f), capsule.radius, capsule.height};
        }
    }
    return {};
}

bool ColliderProxy::Unchanged() const {
    // Exact comparisons: NaN settings never count as unchanged, and take the full path that reports them.
    return poseKnown && shapeKnown && collider.transform().WorldVersion() == poseVersion &&
           collider.center == poseCenter && collider.isTrigger == trigger &&
           collider.gameObject().GetLayer() == layer && CurrentSettings() == settings;
}

void ColliderProxy::Sync(BulletWorlds& worlds) {
    if (Unchanged()) {
        return;
    }
    const Transform& pose = collider.transform();
    const std::uint32_t version = pose.WorldVersion();
    const glm::mat4 m = pose.LocalToWorldMatrix();
    const glm::vec3 previousOffset = bodyOffset;
    const bool moved = ReadPose(m, version);
    std::unique_ptr<btConvexShape> retired;  // the body may still use the old shape: keep it alive
    const ShapeSettings current = CurrentSettings();
    const bool reshaped = IsFinite(m) && ReadShape(m, version, pose.ScaleVersion(), current, retired);
    if (shapeKnown) {
        settings = current;
    }
    const int newLayer = collider.gameObject().GetLayer();
    const bool refiled = newLayer != layer || collider.isTrigger != trigger;
    if (reshaped || refiled || (moved && !placed)) {
        Unplace(worlds);
        layer = newLayer;
        trigger = collider.isTrigger;
        Place(worlds);
        if (body != nullptr) {
            body->Rebuild(worlds);
        }
    } else if (moved) {
        MoveInWorlds(worlds);
        if (body != nullptr && bodyOffset != previousOffset) {
            body->Rebuild(worlds);
        }
    }
}

bool ColliderProxy::ReadPose(const glm::mat4& m, std::uint32_t version) {
    if (poseKnown && (version == poseVersion || m == matrix) && collider.center == poseCenter) {
        poseVersion = version;
        return false;
    }
    const glm::vec3 centre = glm::vec3(m * glm::vec4(collider.center, 1.0f));
    if (!IsFinite(m) || !IsFinite(centre)) {
        const glm::vec3 position = collider.transform().GetLocalPosition();
        Report(reportedPose,
               fmt::format(
                   "{} world pose is not a number (local position ({}, {}, {}), centre ({}, {}, {})); {}",
                   collider.TypeName(), position.x, position.y, position.z, collider.center.x,
                   collider.center.y, collider.center.z,
                   poseKnown ? "the collider stays where it was" : "the collider is left out of physics"));
        return false;
    }
    reportedPose.clear();
    const glm::quat rotation = collider.transform().GetRotation();
    matrix = m;
    poseVersion = version;
    poseCenter = collider.center;
    poseKnown = true;
    worldPose = ToBullet(centre, rotation);
    // On a turning object the offset read back wobbles in its last bits; the body is rebuilt with a new
    // offset only when it really moved. It is read from the matrix's turn and scale alone: the world
    // centre less the origin would lose most of its digits far from the world's origin.
    // A collider about its object's origin (a dropped pickup's balls) keeps its offset of zero.
    if (collider.center != glm::vec3(0.0f) || bodyOffset != glm::vec3(0.0f)) {
        const glm::vec3 offset = glm::inverse(rotation) * (glm::mat3(m) * collider.center);
        if (!SameOffset(offset, bodyOffset)) {
            bodyOffset = offset;
        }
    }
    return true;
}

bool ColliderProxy::ReadShape(const glm::mat4& m, std::uint32_t version, std::uint32_t axesVersion,
                              const ShapeSettings& current, std::unique_ptr<btConvexShape>& retired) {
    // The same settings at the same lengths of the world axes make the same shape again: the scale
    // read back from the matrix would differ in its last bits at most, which SameSize passes over.
    if (shapeKnown && size.IsValid() && axesVersion == shapeAxesVersion && current == settings) {
        return false;
    }
    shapeAxesVersion = axesVersion;
    if (!scaleKnown || version != scaleVersion) {
        scale = glm::vec3(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                          glm::length(glm::vec3(m[2])));
        scaleVersion = version;
        scaleKnown = true;
    }
    ColliderShape next = collider.WorldShape(scale);
    if (shapeKnown && next.SameSize(size) && next.problem == size.problem) {
        return false;
    }
    size = std::move(next);
    shapeKnown = true;
    retired = std::move(shape);
    if (size.IsValid()) {
        shape = MakeShape(size);
    }
    return true;
}

void ColliderProxy::Place(BulletWorlds& worlds) {
    if (!size.IsValid()) {
        Report(reportedShape, size.problem + "; the collider is left out of physics");
        return;
    }
    if (!poseKnown) {
        return;
    }
    object.setCollisionShape(shape.get());
    object.setWorldTransform(worldPose);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    worlds.Colliders().addCollisionObject(&object);
    worlds.ColliderChanges().Note(object, Group());
    // Asleep, so the world never refreshes its bounds by itself: Sync does it for what moved.
    object.forceActivationState(ISLAND_SLEEPING);
    placed = true;
    if (!trigger && body == nullptr) {
        if (!mirror) {
            mirror = std::make_unique<btCollisionObject>();
            mirror->setUserPointer(this);
            mirror->setUserIndex(BulletWorlds::MirrorObject);
        }
        mirror->setCollisionShape(shape.get());
        mirror->setWorldTransform(worldPose);
        worlds.AddMirror(*mirror);
        mirrored = true;
        mirrorStale = false;
        worlds.WakeBodiesAround(*mirror);  // what sleeps where it appears is pushed out
    }
    reportedShape.clear();
}

void ColliderProxy::Unplace(BulletWorlds& worlds) {
    if (placed) {
        worlds.ColliderChanges().Note(object, Group());
        worlds.Colliders().removeCollisionObject(&object);
        placed = false;
    }
    if (mirrored) {
        worlds.WakeBodiesAround(*mirror);  // what rested on it falls
        worlds.Bodies().removeCollisionObject(mirror.get());
        mirrored = false;
    }
}

void ColliderProxy::MoveInWorlds(BulletWorlds& worlds) {
    worlds.ColliderChanges().Note(object, Group());  // where it was
    object.setWorldTransform(worldPose);
    RefreshBounds(worlds);
    worlds.ColliderChanges().WidenLast(object);  // and where it went
    if (mirrored) {
        mirror->setWorldTransform(worldPose);
        mirrorStale = true;
    }
}

void ColliderProxy::RefreshBounds(BulletWorlds& worlds) {
    // The bounds the collision world gives an object: its shape's, widened by the contact threshold.
    btVector3 min;
    btVector3 max;
    shape->getAabb(worldPose, min, max);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
    // The tree keeps each leaf a little larger than its bounds and is left as it is while they stay
    // inside: then only the bounds the handle keeps change. The collision world never pairs objects,
    // so nothing else in it follows a move.
    auto& handle = *static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    if (handle.leaf->volume.Contain(btDbvtVolume::FromMM(min, max))) {
        handle.m_aabbMin = min;
        handle.m_aabbMax = max;
    } else {
        worlds.ColliderTree().setAabb(&handle, min, max, worlds.Colliders().getDispatcher());
    }
}

void ColliderProxy::RefreshMirror(BulletWorlds& worlds) {
    if (mirrored && mirrorStale) {
        // Bodies asleep where it was or where it is now must see it gone or come.
        worlds.WakeBodiesAround(*mirror);
        worlds.Bodies().updateSingleAabb(mirror.get());
        worlds.WakeBodiesAround(*mirror);
        mirrorStale = false;
    }
}

void ColliderProxy::SetMembership(BulletWorlds& worlds, BodyProxy* newBody, const GameObject* newOwner) {
    if (newBody == body && newOwner == bodyOwner) {
        return;
    }
    BodyProxy* oldBody = body;
    Unplace(worlds);
    if (oldBody != nullptr) {
        oldBody->RemoveMember(*this);
    }
    body = newBody;
    bodyOwner = newOwner;
    if (body != nullptr) {
        body->AddMember(*this);
    }
    Place(worlds);
    if (oldBody != nullptr) {
        oldBody->Rebuild(worlds);
    }
    if (body != nullptr && body != oldBody) {
        body->Rebuild(worlds);
    }
}

void ColliderProxy::Detach(BulletWorlds& worlds) {
    Unplace(worlds);
    if (body != nullptr) {
        BodyProxy* oldBody = body;
        oldBody->RemoveMember(*this);
        body = nullptr;
        oldBody->Rebuild(worlds);
    }
}

void ColliderProxy::RefileMirror(BulletWorlds& worlds) {
    if (mirrored) {
        worlds.Bodies().removeCollisionObject(mirror.get());
        worlds.AddMirror(*mirror);
        mirrorStale = false;
    }
}

void ColliderProxy::Report(std::string& reported, std::string problem) {
    if (problem != reported) {
        Log::Error("{}: {}", collider.gameObject().Path(), problem);
        reported = std::move(problem);
    }
}

}  // namespace horde
