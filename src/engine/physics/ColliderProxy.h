#pragma once

// Private to engine/physics.

#include <cstdint>
#include <memory>
#include <string>

#include <btBulletCollisionCommon.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/ColliderShape.h"

namespace horde {

class BodyProxy;
class BulletWorlds;
class Collider;
class GameObject;

/// The physics side of one registered collider: its object in the collision world and, for a solid
/// collider that no rigid body simulates, a static mirror in the body world. It keeps the pose,
/// shape, layer and trigger flag it last gave Bullet, and refuses bad ones with a log line.
class ColliderProxy {
public:
    ColliderProxy(Collider& owner, std::uint32_t registrationSerial);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    static ColliderProxy& Of(const btCollisionObject& object) {
        return *static_cast<ColliderProxy*>(object.getUserPointer());
    }

    Collider& GetCollider() const { return collider; }
    /// Unique per registration: enabling a collider again makes a new one.
    std::uint32_t Serial() const { return serial; }
    int Layer() const { return layer; }
    bool IsTrigger() const { return trigger; }
    /// The rigid body made of this collider (a solid one on the body's object), or nullptr.
    BodyProxy* Body() const { return body; }
    /// The nearest object, from its own upwards, with a Rigidbody or CharacterMover; nullptr for
    /// level geometry.
    const GameObject* BodyOwner() const { return bodyOwner; }
    /// What pairs are never made within: the body owner, or the collider's own object.
    const GameObject& Group() const;
    /// A solid collider of a dynamic rigid body: pushed, not walked into.
    bool OnDynamicBody() const;
    /// Whether it is in the collision world (a valid shape and pose).
    bool IsPlaced() const { return placed; }
    const btCollisionObject& Object() const { return object; }
    const btConvexShape& Shape() const { return *shape; }
    /// The size `Shape()` was built with.
    const ColliderShape& Size() const { return size; }
    btConvexShape& Shape() { return *shape; }
    /// Centre of the shape from the object's origin, in the object's axes, in world units.
    glm::vec3 BodyOffset() const { return bodyOffset; }

    /// Reads the transform, shape, layer and trigger flag, and gives Bullet what changed.
    void Sync(BulletWorlds& worlds);
    /// Belongs from now on to `newBody` (may be nullptr) under `newOwner`.
    void SetMembership(BulletWorlds& worlds, BodyProxy* newBody, const GameObject* newOwner);
    /// Leaves both worlds and its body.
    void Detach(BulletWorlds& worlds);
    /// Enters the body world again, so that its pair filter sees a changed layer matrix.
    void RefileMirror(BulletWorlds& worlds);
    /// Brings the mirror's bounds in the body world up to date; done only before bodies are stepped.
    void RefreshMirror(BulletWorlds& worlds);

    std::size_t slot = 0;  ///< position in the PhysicsWorld's list

private:
    /// What the collider's shape is made of, besides the world scale.
    struct ShapeSettings {
        glm::vec3 size{0.0f};
        float radius = 0.0f;
        float height = 0.0f;

        bool operator==(const ShapeSettings&) const = default;
    };
    ShapeSettings CurrentSettings() const;
    /// Nothing Sync reads changed since it last ran: the transform's version, centre, layer, trigger
    /// flag and shape settings are those it took.
    bool Unchanged() const;
    /// `version` is the transform's world version the matrix was read at.
    bool ReadPose(const glm::mat4& matrix, std::uint32_t version);
    /// On a change, the shape it replaces moves to `retired`. `axesVersion` is the transform's scale
    /// version, `current` the collider's settings now.
    bool ReadShape(const glm::mat4& matrix, std::uint32_t version, std::uint32_t axesVersion,
                   const ShapeSettings& current, std::unique_ptr<btConvexShape>& retired);
    void Place(BulletWorlds& worlds);
    void Unplace(BulletWorlds& worlds);
    void MoveInWorlds(BulletWorlds& worlds);
    /// Brings its bounds in the collision world's tree up to date with `worldPose`.
    void RefreshBounds(BulletWorlds& worlds);
    /// Logs `problem` unless it is what `reported` last said, so a bad value is reported once.
    void Report(std::string& reported, std::string problem);

    Collider& collider;
    const std::uint32_t serial;
    const ColliderShape::Kind kind;  ///< the shape of the collider's class, known before any read

    btCollisionObject object;
    std::unique_ptr<btCollisionObject> mirror;
    std::unique_ptr<btConvexShape> shape;
    ColliderShape size;
    bool shapeKnown = false;
    ShapeSettings settings;  ///< as Sync last read them
    glm::vec3 scale{1.0f};   ///< world scale the shape was last read with
    std::uint32_t scaleVersion = 0;
    bool scaleKnown = false;
    std::uint32_t shapeAxesVersion = 0;  ///< the transform's scale version the shape was last read at
    bool placed = false;
    bool mirrored = false;
    bool mirrorStale = false;

    bool poseKnown = false;
    glm::mat4 matrix{0.0f};
    std::uint32_t poseVersion = 0;
    glm::vec3 poseCenter{0.0f};
    btTransform worldPose = btTransform::getIdentity();
    glm::vec3 bodyOffset{0.0f};
    int layer = 0;
    bool trigger = false;
    BodyProxy* body = nullptr;
    const GameObject* bodyOwner = nullptr;
    std::string reportedPose;
    std::string reportedShape;
};

}  // namespace horde
