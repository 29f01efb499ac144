#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class EnemyAgent;
class Reflector;
class Transform;

/// The visible bullet of a kill-cam shot. Once launched it flies straight at the hit point at
/// `shootingForce` units per second of scaled time, spinning its visual part, and when it comes
/// within `d` of the hit point it delivers the kill: 500 damage to an ExplosiveProp on the target,
/// then 5000 to the EnemyAgent there, once. It has no collision and flies on until the kill-cam
/// director destroys it.
///
/// Designer notes: the template carries this component, an AudioSource (stopped on arrival) and a
/// visual child named by `visualTransform`, spun about its own forward axis.
class Bullet final : public Component {
public:
    /// Degrees per second of scaled time the visual part turns.
    static constexpr float spinSpeed = 1200.0f;
    static constexpr float propDamage = 500.0f;
    static constexpr int agentDamage = 5000;
    static constexpr int ragdollForce = 100;

    static void Reflect(Reflector& r);

    /// Arms the bullet: it will fly from where it is now towards `hitPoint`, and deliver its kill to
    /// what `hitTransform` carries.
    void Launch(float force, Transform* target, glm::vec3 point);
    float GetBulletSpeed() const { return shootingForce; }
    Transform* GetHitEnemyTransform() const { return hitTransform.Get(); }
    bool IsEnemyShot() const { return isEnemyShot; }
    glm::vec3 GetHitPoint() const { return hitPoint; }

    void OnUpdate() override;
    /// Puts the bullet at its hit point and delivers the kill now (a skipped kill cam).
    void ArriveNow();

    Ref<Transform> visualTransform;
    Ref<Transform> hitTransform;
    bool isEnemyShot = false;
    float shootingForce = 0.0f;
    glm::vec3 direction{0.0f};
    glm::vec3 hitPoint{0.0f};
    float d = 1.0f;

private:
    void CheckArrival();
    void ShootAgent(EnemyAgent& agent);
};

}  // namespace horde
