#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace horde {

class CharacterMover;
class GameObject;
class Image;
class Reflector;
class Weapon;
class WeaponSwitcher;

/// The first-person player: walks, sprints and jumps on its object's CharacterMover from the axes
/// "Horizontal" and "Vertical" (or W, A, S, D), Space and LeftShift; carries health and dies once.
///
/// Designer notes: put it on the object tagged "Player" with the CapsuleCollider and the
/// CharacterMover; the camera child carries the LookController, the weapons hang under a
/// WeaponSwitcher (found in the children when `weaponSwitcher` is not set). Disabling the component
/// freezes the player's movement and its weapons' input. When it starts, the time scale returns to 1.
class PlayerController final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // Health.
    float GetHealth() const { return health; }
    float GetMaxHealth() const { return maxHealth; }
    bool IsDead() const { return dead; }
    /// Raises health by `amount`, up to the maximum; does nothing while health is below 1, so the
    /// dead stay dead. The kit keeps no hunger or thirst, so `hungerOrThirst` changes nothing.
    void Heal(float amount, bool hungerOrThirst);
    /// Lowers health by `amount` (no floor: a fatal hit may leave it below 0); the first time it
    /// reaches 0 or below, the player dies.
    void TakeDamage(float amount);

    // Weapons and the kit's scene objects.
    WeaponSwitcher* GetWeaponSwitcher() const;
    /// The weapon in the hands, or nullptr when unarmed or without a switcher.
    Weapon* CurrentWeapon() const;
    /// Shows the injector object, whose own components then run; bound to a control of the HUD.
    void ActivateInjector();
    /// Records now (scaled time) as the last moment the player's shot damaged a character.
    void RefreshLastHitTime();
    /// Scaled time of the last refresh; -1 before the first.
    double LastHitTime() const { return lastHitTime; }

    // Movement state.
    /// Whether input moves the player and its weapons now: alive, active and enabled, time running.
    bool AcceptsInput() const;
    glm::vec2 MoveInput() const { return moveInput; }
    bool IsSprinting() const { return sprinting; }
    bool IsGrounded() const { return grounded; }
    float VerticalSpeed() const { return verticalSpeed; }
    void CancelSprint() { sprinting = false; }

    // Bullet time: the kit's own slow motion, at `bulletTimeScale`.
    void StartBulletTime();
    /// Back to time scale 1, when bullet time was on.
    void EndBulletTime();
    bool IsBulletTime() const { return bulletTime; }

    /// Set by water volumes; a player who dies while drowning plays the drowning death sound.
    void SetDrowning(bool value) { drowning = value; }
    bool IsDrowning() const { return drowning; }

    float maxHealth = 100.0f;
    float health = 100.0f;
    float walkSpeed = 4.0f;    ///< metres per second
    float sprintSpeed = 7.0f;  ///< metres per second, while LeftShift is held and moving forwards
    float jumpSpeed = 5.0f;    ///< metres per second upwards at take-off
    float gravity = 20.0f;     ///< metres per second squared
    float bulletTimeScale = 0.3f;
    std::string deathSound = "player_death";
    std::string drowningDeathSound = "player_drown";

    Ref<WeaponSwitcher> weaponSwitcher;
    Ref<Image> crosshair;
    Ref<GameObject> cameraControl;
    Ref<GameObject> weaponCamera;
    Ref<GameObject> injector;

private:
    void ReadMoveInput();
    void Move(float deltaTime);
    void Die();

    Input::AxisLookup horizontalAxis{"Horizontal"};
    Input::AxisLookup verticalAxis{"Vertical"};
    glm::vec2 moveInput{0.0f};
    float verticalSpeed = 0.0f;
    bool sprinting = false;
    bool grounded = false;
    bool dead = false;
    bool drowning = false;
    bool bulletTime = false;
    double lastHitTime = -1.0;
    bool reportedMissingMover = false;
};

}  // namespace horde
