/*
 * Moves a character by input and gravity once a frame and keeps its health up to a single death.
 * Reading input and moving are separate steps: a dead player's input is ignored, but the move
 * still runs, so the body goes on falling. The ground contact found by one move decides whether
 * the next frame's input may jump, and the vertical speed carries over between frames. Bullet time
 * changes the time scale of the whole world, so dying has to end it.
 */
#include "platform/player/PlayerController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/CharacterMover.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"
#include "platform/player/PlayerKitHooks.h"
#include "platform/player/PositionalAudio.h"
#include "platform/player/Weapon.h"
#include "platform/player/WeaponSwitcher.h"

namespace horde {

namespace {
// Downward speed kept while standing, so the capsule follows the ground down slopes and steps.
constexpr float groundStickSpeed = 2.0f;

// Opposite actions held together cancel out to 0.
float ActionAxis(const Input& input, InputAction positive, InputAction negative) {
    return (input.GetAction(positive) ? 1.0f : 0.0f) - (input.GetAction(negative) ? 1.0f : 0.0f);
}

// Restoring the unit length keeps a tilted direction from slowing the walk. A nearly vertical one
// has no usable heading and gives zero, which also avoids dividing by almost nothing.
glm::vec3 Flattened(glm::vec3 direction) {
    direction.y = 0.0f;
    const float length = glm::length(direction);
    return length > 1e-5f ? direction / length : glm::vec3(0.0f);
}
}  // namespace

void PlayerController::Reflect(Reflector& r) {
    r.Field("maxHealth", &PlayerController::maxHealth);
    r.Field("health", &PlayerController::health);
    r.Field("walkSpeed", &PlayerController::walkSpeed);
    r.Field("sprintSpeed", &PlayerController::sprintSpeed);
    r.Field("jumpSpeed", &PlayerController::jumpSpeed);
    r.Field("gravity", &PlayerController::gravity);
    r.Field("bulletTimeScale", &PlayerController::bulletTimeScale);
    r.Field("deathSound", &PlayerController::deathSound);
    r.Field("drowningDeathSound", &PlayerController::drowningDeathSound);
    r.Field("weaponSwitcher", &PlayerController::weaponSwitcher);
    r.Field("crosshair", &PlayerController::crosshair);
    r.Field("cameraControl", &PlayerController::cameraControl);
    r.Field("weaponCamera", &PlayerController::weaponCamera);
    r.Field("injector", &PlayerController::injector);
    r.Operation("ActivateInjector", &PlayerController::ActivateInjector);
    r.Operation("TakeDamage", &PlayerController::TakeDamage);
    r.Operation("RefreshLastHitTime", &PlayerController::RefreshLastHitTime);
    r.Operation("StartBulletTime", &PlayerController::StartBulletTime);
    r.Operation("EndBulletTime", &PlayerController::EndBulletTime);
}

void PlayerController::OnCreate() {
    if (!weaponSwitcher) {
        weaponSwitcher = gameObject().GetComponentInChildren<WeaponSwitcher>(true);
    }
}

void PlayerController::OnStart() {
    // The end screens of the previous match leave the time frozen.
    gameObject().GetWorld().SetTimeScale(1.0f);
}

void PlayerController::OnUpdate() {
    if (AcceptsInput()) {
        ReadMoveInput();
    }
    Move(gameObject().GetWorld().time.deltaTime);
}

bool PlayerController::AcceptsInput() const {
    return IsActiveAndEnabled() && !dead && gameObject().GetWorld().time.timeScale > 0.0f;
}

void PlayerController::ReadMoveInput() {
    const Input& input = gameObject().GetWorld().input;
    // Axis and keys add up, so the clamp keeps a stick at 0.6 plus the key for the same direction
    // at 1 instead of 1.6.
    moveInput.x = std::clamp(
        input.GetAxis(horizontalAxis) + ActionAxis(input, InputAction::MoveRight, InputAction::MoveLeft),
        -1.0f, 1.0f);
    moveInput.y = std::clamp(
        input.GetAxis(verticalAxis) + ActionAxis(input, InputAction::MoveForward, InputAction::MoveBack),
        -1.0f, 1.0f);

    const bool wantsSprint = input.GetAction(InputAction::Sprint) && moveInput.y > 0.0f;
    // Needed only as the sprint begins: Weapon::ZoomIn refuses a new zoom while `sprinting` is
    // set, and ZoomOut also drops a zoom still waiting for its delay.
    if (wantsSprint && !sprinting) {
        // A sprinting player holds the gun down, so a zoom ends.
        if (Weapon* weapon = CurrentWeapon()) {
            weapon->ZoomOut();
        }
    }
    sprinting = wantsSprint;

    // Uses the ground contact of the last move. A press in the air is not stored for the landing.
    if (grounded && input.GetActionDown(InputAction::Jump)) {
        verticalSpeed = jumpSpeed;
        grounded = false;
    }
}

void PlayerController::Move(float deltaTime) {
    // With no time elapsed, the ground contact and the vertical speed stay as they were.
    if (deltaTime <= 0.0f) {
        return;
    }
    CharacterMover* mover = GetComponent<CharacterMover>();
    if (mover == nullptr) {
        if (!reportedMissingMover) {
            Log::Error("PlayerController at {}: no CharacterMover on the object; the player cannot move",
                       gameObject().Path());
            reportedMissingMover = true;
        }
        return;
    }

    glm::vec2 direction = moveInput;
    // Full forward and full right together have length 1.41, which would make diagonals faster.
    // Shorter inputs are left alone, so a half-pushed stick walks at half speed.
    if (glm::length(direction) > 1.0f) {
        direction = glm::normalize(direction);
    }
    const float speed = sprinting ? sprintSpeed : walkSpeed;
    const glm::vec3 horizontal =
        (Flattened(transform().Right()) * direction.x + Flattened(transform().Forward()) * direction.y) *
        speed;

    // Without this reset gravity would add up while standing, and stepping off a ledge would start
    // with a very fast fall. Testing for a negative speed leaves the upward speed of a jump alone.
    if (grounded && verticalSpeed < 0.0f) {
        verticalSpeed = -groundStickSpeed;
    }
    // With the default values a jump rises for 5 / 20 = 0.25 s and peaks at about 0.6 m.
    verticalSpeed -= gravity * deltaTime;

    const glm::vec3 wanted = (horizontal + glm::vec3(0.0f, verticalSpeed, 0.0f)) * deltaTime;
    const glm::vec3 moved = mover->Move(wanted);
    grounded = mover->IsGrounded();
    // Asked to rise 0.1 m but moved only 0.03 m, the player is blocked from above. Dropping the
    // speed starts the fall at once, instead of leaving the player pressed to the ceiling until
    // gravity has used it up.
    if (verticalSpeed > 0.0f && moved.y < wanted.y * 0.5f) {
        verticalSpeed = 0.0f;  // head against a ceiling
    }
}

void PlayerController::Heal(float amount, bool /*hungerOrThirst*/) {
    // Written as a negated comparison so that NaN is refused too; `amount < 0` would let it
    // through.
    if (!(amount >= 0.0f)) {
        Log::Warning("PlayerController at {}: heal by {} refused; healing takes an amount of 0 or more",
                     gameObject().Path(), amount);
        return;
    }
    if (health < 1.0f) {
        return;
    }
    // 95 healed by 10 stops at a maximum of 100. The outer max keeps a health already above the
    // maximum: 120 stays 120, where the inner min alone would cut it to 100.
    health = std::max(health, std::min(health + amount, maxHealth));
}

void PlayerController::TakeDamage(float amount) {
    if (!(amount >= 0.0f)) {
        Log::Warning("PlayerController at {}: damage of {} refused; damage is an amount of 0 or more",
                     gameObject().Path(), amount);
        return;
    }
    if (dead) {
        return;
    }
    health -= amount;
    if (health <= 0.0f) {
        Die();
    }
}

void PlayerController::Die() {
    // Set first, so that damage or a start of bullet time coming from the death hook is turned
    // away.
    dead = true;
    EndBulletTime();
    const std::string& sound = drowning ? drowningDeathSound : deathSound;
    if (!sound.empty()) {
        PositionalAudio::PlayClipAt(sound, transform().GetPosition(), 1.0f, 0.0f, 1.0f, 1.0f, 500.0f);
    }
    // Input is no longer read after death, so the last values would otherwise stay and keep the
    // body walking.
    moveInput = glm::vec2(0.0f);
    CancelSprint();
    if (const auto& hook = PlayerKitHooks::Get().onPlayerDeath) {
        hook();
    }
}

WeaponSwitcher* PlayerController::GetWeaponSwitcher() const {
    return weaponSwitcher.Get();
}

Weapon* PlayerController::CurrentWeapon() const {
    const WeaponSwitcher* switcher = weaponSwitcher.Get();
    return switcher != nullptr ? switcher->CurrentWeapon() : nullptr;
}

void PlayerController::ActivateInjector() {
    GameObject* object = injector.Get();
    if (object == nullptr) {
        Log::Error("PlayerController at {}: no injector object set; ActivateInjector does nothing",
                   gameObject().Path());
        return;
    }
    object->SetActive(true);
}

void PlayerController::RefreshLastHitTime() {
    lastHitTime = gameObject().GetWorld().time.time;
}

void PlayerController::StartBulletTime() {
    if (dead) {
        return;
    }
    bulletTime = true;
    gameObject().GetWorld().SetTimeScale(bulletTimeScale);
}

void PlayerController::EndBulletTime() {
    // Die calls this whether or not bullet time is on; without the check it would overwrite a time
    // scale set by something else, such as a pause.
    if (!bulletTime) {
        return;
    }
    bulletTime = false;
    gameObject().GetWorld().SetTimeScale(1.0f);
}

}  // namespace horde
