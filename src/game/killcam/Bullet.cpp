/*
 * Flies a bullet in a straight line to a hit point fixed at launch and deals its damage there,
 * without any collision test. Launch sets the course, and OnUpdate moves the bullet and checks for
 * arrival; ArriveNow skips the flight. isEnemyShot marks damage as dealt, so a launch hits its
 * target once.
 */
#include "game/killcam/Bullet.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "game/match/GameManager.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/player/ExplosiveProp.h"

namespace horde {

void Bullet::Reflect(Reflector& r) {
    r.Field("visualTransform", &Bullet::visualTransform);
    r.Field("hitTransform", &Bullet::hitTransform);
    r.Field("isEnemyShot", &Bullet::isEnemyShot);
    r.Field("shootingForce", &Bullet::shootingForce);
    r.Field("direction", &Bullet::direction);
    r.Field("hitPoint", &Bullet::hitPoint);
    r.Field("d", &Bullet::d);
}

void Bullet::Launch(float force, Transform* target, glm::vec3 point) {
    // The distance to the hit point that counts as arrived.
    d = 1.0f;
    const glm::vec3 toHit = point - transform().GetPosition();
    const float length = glm::length(toHit);
    // Launched at its hit point, the bullet stays there and arrives at once.
    direction = length > 0.0f ? toHit / length : glm::vec3(0.0f);
    shootingForce = force;
    hitTransform = target;
    hitPoint = point;
    // Cleared so that a bullet launched again can deal damage again.
    isEnemyShot = false;
}

void Bullet::OnUpdate() {
    const float deltaTime = gameObject().GetWorld().time.deltaTime;
    // shootingForce acts as a speed in units per second. The spin below turns the visual alone and
    // leaves the course as it is.
    transform().Translate(direction * shootingForce * deltaTime, Space::World);
    if (Transform* visual = visualTransform.Get()) {
        visual->Rotate(glm::vec3(0.0f, 0.0f, spinSpeed * deltaTime), Space::Self);
    }
    CheckArrival();
}

void Bullet::ArriveNow() {
    // At the hit point the distance is 0, so the check succeeds unless the damage was already
    // dealt.
    transform().SetPosition(hitPoint);
    CheckArrival();
}

void Bullet::CheckArrival() {
    const glm::vec3 toHit = hitPoint - transform().GetPosition();
    // A step longer than the arrival distance (a fast bullet, a long frame) may carry the bullet past
    // its hit point without ever coming that close: having passed it is arriving too.
    const bool passed = glm::dot(direction, direction) > 0.0f && glm::dot(toHit, direction) < 0.0f;
    if (isEnemyShot || (glm::length(toHit) > d && !passed)) {
        return;
    }
    Log::Info("Closing Enemy");
    if (AudioSource* sound = GetComponent<AudioSource>()) {
        sound->Stop();
    }
    const Transform* target = hitTransform.Get();
    if (target == nullptr) {
        return;
    }
    EnemyAgent* agent = target->GetComponent<EnemyAgent>();
    if (ExplosiveProp* prop = target->GetComponent<ExplosiveProp>()) {
        // Raised before the damage, so an arrival check made during ApplyDamage returns at once.
        isEnemyShot = true;
        prop->ApplyDamage(propDamage);
    }
    if (agent != nullptr) {
        ShootAgent(*agent);
    }
}

void Bullet::ShootAgent(EnemyAgent& agent) {
    Log::Info("shooting");
    isEnemyShot = true;
    if (GameManager::instance.Get() != nullptr) {
        Log::Info("Gamemanager");
    }
    Log::Info("Killed");
    agent.Damage(agentDamage, AttackerKind::Player, nullptr, ragdollForce, false);
}

}  // namespace horde
