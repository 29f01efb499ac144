#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace horde {

class BodyProxy;
class PhysicsWorld;
class Reflector;

/// How AddForce applies its vector.
enum class ForceMode {
    Force,          ///< newtons, over the next fixed step
    Acceleration,   ///< metres per second squared, over the next fixed step, whatever the mass
    Impulse,        ///< newton seconds, at once: velocity changes by impulse / mass
    VelocityChange  ///< metres per second, at once, whatever the mass
};

/// Makes its object a simulated body. A dynamic body (the default) falls under gravity, is pushed by
/// forces and contacts, and writes its pose to the object's transform after each fixed step; setting
/// the transform in code teleports it, keeping its velocity. A kinematic body (`isKinematic`) is
/// moved by its transform only and pushes dynamic bodies out of its way.
///
/// The body is made of the solid colliders on its own object (their centres are offsets from the
/// object's origin) and turns about its `centerOfMass`. Colliders on child objects follow it, for queries,
/// triggers and other bodies, but add nothing to its mass and never touch it. Fields may change at
/// any time; they are read at each fixed step and before each push.
/// A mass that is not positive is refused with a log line, and the body keeps its last valid mass.
class Rigidbody : public Component {
public:
    static void Reflect(Reflector& r);

    float mass = 1.0f;  ///< kilograms
    bool useGravity = true;
    bool isKinematic = false;
    /// The point, in the object's local space, that the body turns about and that gravity and pushes
    /// act on; the object's origin by default. One that is not a number is refused with a log line.
    glm::vec3 centerOfMass{0.0f};
    /// Share of its speed (`drag`) and of its spin (`angularDrag`) the body loses each second, from 0
    /// to 1: slows a body that should settle, such as a fallen one. Values outside are taken as the
    /// nearest bound; one that is not a number as 0, with a log line.
    float drag = 0.0f;
    float angularDrag = 0.0f;
    /// Seconds a dynamic body must stay nearly still before it sleeps: by default, and at most, 2 below
    /// 0.8 m/s and 1 rad/s; a shorter delay counts only while below 0.1 m/s and 0.2 rad/s.
    float sleepDelay = 2.0f;

    /// Ignored, with a log line, for a vector that is not a number, or while the body is not
    /// simulated (inactive, disabled or kinematic).
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddImpulse(glm::vec3 impulse) { AddForce(impulse, ForceMode::Impulse); }

    /// Zero while the body is not simulated.
    glm::vec3 GetVelocity() const;
    /// A dynamic body that came to rest sleeps: it costs nothing and its transform is left alone until
    /// something wakes it (a push, a move by code, a body running into it, a collider under or around
    /// it moved, added or removed).
    bool IsSleeping() const;
    /// Refused, with a log line, like AddForce.
    void SetVelocity(glm::vec3 velocity);

    void OnEnable() override;
    void OnDisable() override;

    Rigidbody() = default;
    /// Copies the settings only.
    Rigidbody(const Rigidbody& other);

private:
    friend class PhysicsWorld;

    bool CanBePushed(const char* what, glm::vec3 value);

    BodyProxy* proxy = nullptr;  ///< physics state while registered
};

}  // namespace horde
