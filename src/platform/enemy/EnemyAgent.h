#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/EditorEvent.h"
#include "platform/enemy/Atan2Memo.h"
#include "platform/enemy/DeathListeners.h"
#include "platform/enemy/EnemyValues.h"
#include "platform/enemy/NavAgent.h"
#include "platform/player/CharacterDamageReceiver.h"

namespace horde {

class GameObject;
class NavigationSystem;
class PlayerController;
class Reflector;
class Rigidbody;
class Transform;
class World;

/// An enemy: it idles or wanders until it perceives the player, chases it along the level's
/// navigation grid, strikes it when in reach, and dies when its health runs out.
///
/// Designer notes: put it on the enemy's root object, tagged "Flesh" on layer 13 with its collider.
/// The player is perceived within `sightRange` inside a cone of `sightAngle` degrees around the
/// agent's forward axis when no obstacle of the grid stands between them, or within `hearingRange`
/// in any direction, or when it damages the agent; the chase goes on while the player stays within
/// `chaseRange`. Bind `onDeath` to the enemy's ZombieDead.Dead. Bosses and sniper targets are the
/// same agent with other values. An agent moved by the game (teleported, or moved with its parent)
/// plans again from where it is; one that finds no way to the player waits or wanders and tries
/// again a little later.
class EnemyAgent final : public Component, public CharacterDamageReceiver {
public:
    static void Reflect(Reflector& r);

    EnemyAgent() = default;
    EnemyAgent(const EnemyAgent& other) = default;
    EnemyAgent& operator=(const EnemyAgent&) = delete;

    /// Takes `amount` of health; at 0 the agent dies, raising its death event once. A dead agent
    /// ignores every hit; a negative amount is refused with a log line. A hit of the player alerts
    /// the agent to the player.
    void Damage(int amount, std::optional<AttackerKind> kind, Transform* attacker, int ragdollForce,
                bool critical);
    /// Shots of the player kit. Health is taken by the game's hit handling through Damage, so this
    /// only makes the agent react: it turns on the player.
    void ReceiveWeaponDamage(float amount, const glm::vec3& point) override;
    /// Blasts of explosive props: the agent loses the blast's damage (truncated, as a hit's is) with
    /// no attacker and a ragdoll push of `blastRagdollForce`.
    void ReceiveBlastDamage(float amount, const glm::vec3& point) override;

    float GetHealth() const { return health; }
    /// The agent's own generator, for comparing runs.
    const std::minstd_rand& RandomStream() const { return random; }
    bool IsDead() const { return dead; }
    EnemyState State() const { return state; }
    const std::optional<EnemyHit>& LastHit() const { return lastHit; }

    /// Index into `factions`; -1 when the list is empty.
    int CurrentFaction() const { return currentFaction; }
    /// Refused, with a log line, for an index outside `factions`.
    bool SetFaction(int index);

    WanderMode GetWanderMode() const { return wanderMode; }
    void SetWanderMode(WanderMode mode);
    /// Holds the agent where it stands: stationary, and its navigation stopped.
    void Freeze();

    /// Code listeners, called after `onDeath`'s configured calls.
    int AddDeathListener(DeathListeners::Listener listener) {
        return deathListeners.Add(std::move(listener));
    }
    void RemoveDeathListener(int id) { deathListeners.Remove(id); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Health and death.
    float maxHealth = 100.0f;
    /// Seconds of scaled time the body takes to tip over, when it has no Rigidbody.
    float deathAnimationTime = 1.5f;
    /// Newton seconds of impulse per unit of a hit's ragdoll force. With a Rigidbody on its object
    /// (kinematic while alive) the dead body becomes dynamic and is pushed away from the attacker.
    float ragdollImpulseScale = 1.5f;
    /// The ragdoll force a fatal blast pushes the body with.
    int blastRagdollForce = 100;
    EditorEvent onDeath;

    // Perception.
    bool hostileToPlayer = true;
    float sightRange = 30.0f;   ///< metres
    float sightAngle = 120.0f;  ///< degrees, the whole cone
    float hearingRange = 4.0f;  ///< metres, in any direction
    float chaseRange = 45.0f;   ///< metres: beyond it the agent gives up the chase

    // Movement.
    float walkSpeed = 1.2f;    ///< metres per second, wandering
    float runSpeed = 3.5f;     ///< metres per second, chasing
    float turnSpeed = 360.0f;  ///< degrees per second
    float radius = 0.4f;       ///< metres other agents keep clear of
    /// Set before activation; at run time SetWanderMode also ends a walk that the new mode forbids.
    WanderMode wanderMode = WanderMode::Wander;
    float wanderRadius = 8.0f;  ///< metres around the spot where the agent was activated
    float idleTime = 3.0f;      ///< seconds of pause between wanders, on average
    /// Points walked in FollowRoute mode, relative to the agent's position and facing when activated.
    std::vector<glm::vec3> routePoints;

    // Attack.
    float attackRange = 1.6f;     ///< metres between the agent's and the player's positions, horizontally
    float attackDamage = 10.0f;   ///< health taken from the player per strike
    float attackInterval = 1.5f;  ///< seconds between strikes
    float attackWindup = 0.5f;    ///< seconds from coming into reach to the first strike

    // Factions: the crosshair and auto-aim of the game read the index.
    std::vector<std::string> factions{"Hostile", "Neutral", "Friendly"};
    int currentFaction = 0;

    NavAgent navAgent;

private:
    friend class EnemyRoster;
    static constexpr std::size_t noSlot = static_cast<std::size_t>(-1);

    void Think(World& world);
    bool Perceives(const GameObject& player) const;
    bool KeepsChasing(const GameObject& player) const;
    bool InReach(const GameObject& player) const;
    void TurnOnPlayer();
    void StartChase();
    void GoIdle(double now);
    void StartWander();
    void UpdateChase(const GameObject& player);
    void Strike(double now);
    void Move(float deltaTime);
    void Face(glm::vec3 direction, float deltaTime);
    void TurnTo(float yaw);
    /// The forward axis, flattened onto the ground.
    glm::vec3 HorizontalForward() const;
    void FollowExternalMoves();
    PlayerController* TargetController() const;
    GameObject* Target() const;

    void Die(std::optional<AttackerKind> kind, Transform* attacker, int ragdollForce);
    glm::vec3 FallDirection(std::optional<AttackerKind> kind, const Transform* attacker) const;
    Sequence Fall(glm::vec3 direction);
    Sequence Ragdoll(Ref<Rigidbody> body, glm::vec3 impulse);
    float RandomFloat(float low, float high);

    float health = 100.0f;
    bool dead = false;
    EnemyState state = EnemyState::Idle;
    std::optional<EnemyHit> lastHit;
    std::optional<glm::vec3> lastHitPoint;
    DeathListeners deathListeners;

    Ref<GameObject> target;
    glm::vec3 home{0.0f};
    glm::quat homeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 lastPosition{0.0f};
    std::size_t routeIndex = 0;
    double nextThinkTime = 0.0;
    double idleUntil = 0.0;
    double chaseAllowedAt = 0.0;  ///< after a failed plan, the chase waits until then
    double nextStrikeTime = 0.0;
    NavigationSystem* navigation = nullptr;  ///< a service of the world, which outlives the agent
    std::uint32_t crowdId = 0;               ///< the agent's number in the world's crowd
    std::size_t rosterSlot = noSlot;         ///< place in the world's EnemyRoster while enabled
    std::minstd_rand random;
    Atan2Memo forwardYaw;
    Atan2Memo directionYaw;
    // The last turn: its yaw, the parent's rotation then, and the local rotation it left.
    bool facedKnown = false;
    float facedYaw = 0.0f;
    bool facedUnderParent = false;
    glm::quat facedParentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat facedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace horde
