#pragma once

// Private to engine/physics.

#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace horde {

class BulletWorlds;
class ColliderProxy;
class Rigidbody;
enum class ForceMode;

/// The physics side of one Rigidbody: a Bullet rigid body whose compound shape is made of the solid
/// colliders on its object (or is that collider's own shape, when there is one about the centre of
/// mass); the compound gives the inertia in either case. It re-reads the component's settings at each fixed
/// step, follows the transform when kinematic or teleported, and writes its pose back when dynamic.
class BodyProxy {
public:
    BodyProxy(Rigidbody& owner, glm::vec3 worldGravity);
    ~BodyProxy();
    BodyProxy(const BodyProxy&) = delete;
    BodyProxy& operator=(const BodyProxy&) = delete;

    static BodyProxy& Of(const btCollisionObject& object) {
        return *static_cast<BodyProxy*>(object.getUserPointer());
    }

    Rigidbody& GetRigidbody() const { return rigidbody; }
    bool IsDynamic() const { return !kinematic; }
    /// Whether any solid collider gives it a shape; a body without one touches nothing.
    bool HasShape() const { return compound->getNumChildShapes() > 0; }
    /// A dynamic body at rest, which the simulation leaves alone until something disturbs it.
    bool IsSleeping() const { return inWorld && !kinematic && !body->isActive(); }
    int Layer() const { return layer; }

    void AddMember(ColliderProxy& collider);
    void RemoveMember(ColliderProxy& collider);

    /// Re-reads members and settings and enters the body world again, keeping its velocity.
    void Rebuild(BulletWorlds& worlds);
    /// Before the world steps: settings changed since, the kinematic target, or a teleport by code.
    /// `resuming` after steps without simulation: a kinematic body starts again from rest.
    void PreStep(BulletWorlds& worlds, bool resuming);
    /// After the world stepped: a dynamic body writes its pose to the transform; false for others.
    bool WriteBack(BulletWorlds& worlds, float stepSeconds);
    void Detach(BulletWorlds& worlds);

    /// The registered colliders on its object and below, in hierarchy order: what follows it when it
    /// writes back. Kept by PhysicsWorld, found again after a collider registration or a reparenting.
    struct Riders {
        std::vector<ColliderProxy*> list;
        std::uint64_t registrations = 0;
        std::uint64_t reparents = 0;
        bool known = false;
    };
    static constexpr std::size_t ridersReserved = 4;
    Riders riders;

    void SetGravity(glm::vec3 worldGravity);
    void Push(glm::vec3 amount, ForceMode mode);
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);

private:
    bool SettingsChanged() const;
    bool CentreChanged() const;
    std::string CentreProblem() const;
    /// The compound of the solid colliders, about the centre of mass.
    void BuildShape(const glm::mat4& matrix);
    /// What the Bullet body collides as: the compound, its one child, or no shape.
    btCollisionShape& CollisionShape();
    std::string MassProblem() const;
    void ReadSettings();
    void ApplyMass();
    void ApplyGravity();
    /// Takes up changed drag values; cheap, so read at every step.
    void ApplyDrag();
    /// Lets a body that asks for a shorter sleep delay than Bullet's fall asleep after it.
    void HastenSleep(float stepSeconds);
    /// Once a body has fallen asleep: its bounds where it lies.
    void Settle(BulletWorlds& worlds, float stepSeconds);
    /// A teleport also resets the pose the next step's velocity is measured from.
    void TakePoseFromTransform(const glm::mat4& matrix, bool teleport);
    void Report(const std::string& problem);

    Rigidbody& rigidbody;
    std::vector<ColliderProxy*> members;
    std::unique_ptr<btCompoundShape> compound;
    glm::vec3 appliedCentre{0.0f};  ///< centerOfMass as last taken, in the object's space
    /// Where the Bullet body's origin (its centre of mass) sits from the object's origin, in the
    /// object's axes and world units.
    glm::vec3 massOffset{0.0f};
    btEmptyShape noShape;  ///< stands in while no solid collider gives the body a shape
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;

    glm::vec3 gravity;
    float appliedMass = 1.0f;
    float appliedDrag = 0.0f;
    float appliedAngularDrag = 0.0f;
    bool awake = false;      ///< was simulated at the last step
    float stillTime = 0.0f;  ///< how long it has been still enough for a short sleep delay
    bool kinematic = false;
    bool gravityOn = true;
    int layer = 0;
    glm::mat4 lastMatrix{0.0f};  ///< the transform as the body last left it
    std::string reported;
};

}  // namespace horde
