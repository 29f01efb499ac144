#include "platform/enemy/EnemyAgent.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "platform/enemy/AgentSeeds.h"
#include "platform/enemy/EnemyRoster.h"
#include "platform/enemy/NavGrid.h"
#include "platform/enemy/NavigationSystem.h"
#include "platform/enemy/PlayerTracker.h"
#include "platform/player/PlayerController.h"

namespace horde {

namespace {
// Agents decide ten times a second, each at its own moment, so a horde spreads its thinking over
// frames; moving and striking happen every frame.
constexpr float thinkInterval = 0.1f;
// After finding no way to the player, the agent waits or wanders this long before planning again.
constexpr float noPathRetryDelay = 2.0f;
// A strike reaches a player standing this much higher or lower.
constexpr float attackHeight = 2.0f;
// Beyond this the agent's position changed by the game rather than by its own moves.
constexpr float externalMoveTolerance = 0.01f;
// Of the overlap with its neighbours, the share an agent steps out of each frame; all at once jitters.
constexpr float separationShare = 0.5f;
// A ragdoll loses this share of its speed and of its spin each second, and sleeps once it has lain
// still this long.
constexpr float ragdollDrag = 0.3f;
constexpr float ragdollAngularDrag = 0.8f;
constexpr float ragdollSleepDelay = 0.5f;

glm::vec3 Horizontal(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool SameBits(glm::quat a, glm::quat b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

/// The turn by `angle` radians the other way round where that is shorter, as std::remainder gives it;
/// an angle of at most half a turn is that already, and the usual one, so it skips the library call.
float ShortestTurn(float angle) {
    constexpr float fullTurn = 6.2831853f;
    return std::abs(angle) <= 0.5f * fullTurn ? angle : std::remainder(angle, fullTurn);
}

}  // namespace

void EnemyAgent::Reflect(Reflector& r) {
    r.Field("maxHealth", &EnemyAgent::maxHealth);
    r.Field("deathAnimationTime", &EnemyAgent::deathAnimationTime);
    r.Field("ragdollImpulseScale", &EnemyAgent::ragdollImpulseScale);
    r.Field("blastRagdollForce", &EnemyAgent::blastRagdollForce);
    r.Field("onDeath", &EnemyAgent::onDeath);
    r.Field("hostileToPlayer", &EnemyAgent::hostileToPlayer);
    r.Field("sightRange", &EnemyAgent::sightRange);
    r.Field("sightAngle", &EnemyAgent::sightAngle);
    r.Field("hearingRange", &EnemyAgent::hearingRange);
    r.Field("chaseRange", &EnemyAgent::chaseRange);
    r.Field("walkSpeed", &EnemyAgent::walkSpeed);
    r.Field("runSpeed", &EnemyAgent::runSpeed);
    r.Field("turnSpeed", &EnemyAgent::turnSpeed);
    r.Field("radius", &EnemyAgent::radius);
    r.Field("wanderMode", &EnemyAgent::wanderMode);
    r.Field("wanderRadius", &EnemyAgent::wanderRadius);
    r.Field("idleTime", &EnemyAgent::idleTime);
    r.Field("routePoints", &EnemyAgent::routePoints);
    r.Field("attackRange", &EnemyAgent::attackRange);
    r.Field("attackDamage", &EnemyAgent::attackDamage);
    r.Field("attackInterval", &EnemyAgent::attackInterval);
    r.Field("attackWindup", &EnemyAgent::attackWindup);
    r.Field("factions", &EnemyAgent::factions);
    r.Field("currentFaction", &EnemyAgent::currentFaction);
    r.Operation("Freeze", &EnemyAgent::Freeze);
}

// ---- Lifecycle -----------------------------------------------------------------------------------

void EnemyAgent::OnCreate() {
    health = maxHealth;
    // The seed tells the agent apart in the crowd too: it follows the world's order of creation,
    // where a handle's slot follows whatever else the process made before.
    crowdId = gameObject().GetWorld().GetSystem<AgentSeeds>().Next();
    random.seed(crowdId);
    if (factions.empty()) {
        Log::Error("{}: EnemyAgent has no factions; its faction reads as -1", gameObject().Path());
        currentFaction = -1;
    } else if (currentFaction < 0 || currentFaction >= static_cast<int>(factions.size())) {
        Log::Error("{}: EnemyAgent faction index {} is outside its {} factions; it uses 0",
                   gameObject().Path(), currentFaction, factions.size());
        currentFaction = 0;
    }
}

void EnemyAgent::OnEnable() {
    World& world = gameObject().GetWorld();
    EnemyRoster::In(world).Join(*this);
    navigation = &world.GetSystem<NavigationSystem>();
    navAgent.Attach(*this, *navigation);
    lastPosition = transform().GetPosition();
    if (dead) {
        return;  // a dead agent woken again stays dead and silent
    }
    home = lastPosition;
    homeRotation = transform().GetRotation();
    routeIndex = 0;
    target.Reset();
    state = EnemyState::Idle;
    const double now = world.time.time;
    nextThinkTime = now + RandomFloat(0.0f, thinkInterval);
    idleUntil = now + RandomFloat(0.0f, idleTime);
    chaseAllowedAt = now;
}

void EnemyAgent::OnDisable() {
    EnemyRoster::In(gameObject().GetWorld()).Leave(*this);
    navAgent.Detach();
}

void EnemyAgent::OnUpdate() {
    if (dead) {
        return;
    }
    World& world = gameObject().GetWorld();
    FollowExternalMoves();
    if (world.time.time >= nextThinkTime) {
        nextThinkTime = world.time.time + thinkInterval;
        Think(world);
    }
    if (state == EnemyState::Attack) {
        Strike(world.time.time);
    }
    Move(world.time.deltaTime);
}

// ---- Damage and death ----------------------------------------------------------------------------

void EnemyAgent::Damage(int amount, std::optional<AttackerKind> kind, Transform* attacker, int ragdollForce,
                        bool critical) {
    if (dead) {
        return;
    }
    if (amount < 0) {
        Log::Error("{}: EnemyAgent refuses a negative damage of {}", gameObject().Path(), amount);
        return;
    }
    lastHit = EnemyHit{amount, kind, ragdollForce, critical};
    health -= static_cast<float>(amount);
    if (health <= 0.0f) {
        Die(kind, attacker, ragdollForce);
        return;
    }
    if (kind == AttackerKind::Player) {
        TurnOnPlayer();
    }
}

void EnemyAgent::ReceiveWeaponDamage(float /*amount*/, const glm::vec3& /*point*/) {
    TurnOnPlayer();
}

void EnemyAgent::ReceiveBlastDamage(float amount, const glm::vec3& /*point*/) {
    Damage(static_cast<int>(amount), std::nullopt, nullptr, blastRagdollForce, false);
}

void EnemyAgent::TurnOnPlayer() {
    if (dead || !IsActiveAndEnabled() || state == EnemyState::Chase || state == EnemyState::Attack) {
        return;
    }
    World& world = gameObject().GetWorld();
    GameObject* player = hostileToPlayer ? world.GetSystem<PlayerTracker>().Player(world) : nullptr;
    if (player != nullptr && KeepsChasing(*player)) {
        target = player;
        StartChase();
    }
}

void EnemyAgent::Die(std::optional<AttackerKind> kind, Transform* attacker, int ragdollForce) {
    health = 0.0f;
    dead = true;
    state = EnemyState::Dead;
    // The death event is the first thing the dead state does; listeners see the agent dead.
    onDeath.Invoke(gameObject().Path() + ": EnemyAgent.onDeath");
    deathListeners.Raise(*this);
    navAgent.ResetPath();
    if (IsActiveAndEnabled()) {
        const glm::vec3 direction = FallDirection(kind, attacker);
        Rigidbody* body = GetComponent<Rigidbody>();
        if (body != nullptr && body->IsActiveAndEnabled()) {
            body->isKinematic = false;
            // A corpse slides and rolls to a stop instead of spinning on the ground, and lies still
            // (asleep, free for the simulation) soon after it stops.
            body->drag = ragdollDrag;
            body->angularDrag = ragdollAngularDrag;
            body->sleepDelay = ragdollSleepDelay;
            // It turns about the middle of its shape, not about its feet: a body heavy at the feet
            // would stand itself up again like a tumbler toy.
            if (const Collider* shape = GetComponent<Collider>(); shape != nullptr && !shape->isTrigger) {
                body->centerOfMass = shape->center;
            }
            StartSequence(Ragdoll(Ref<Rigidbody>(body),
                                  direction * (static_cast<float>(ragdollForce) * ragdollImpulseScale)));
        } else if (deathAnimationTime > 0.0f) {
            StartSequence(Fall(direction));
        }
    }
    target.Reset();
}

Sequence EnemyAgent::Ragdoll(Ref<Rigidbody> body, glm::vec3 impulse) {
    // Physics takes up the body's new dynamic state at its next fixed step; push it after that.
    const Time& time = gameObject().GetWorld().time;
    const double fixedTimeAtDeath = time.fixedTime;
    while (time.fixedTime == fixedTimeAtDeath) {
        co_await NextFrame();
    }
    if (Rigidbody* pushed = body.Get(); pushed != nullptr && pushed->IsActiveAndEnabled()) {
        pushed->AddImpulse(impulse);
    }
}

glm::vec3 EnemyAgent::FallDirection(std::optional<AttackerKind> kind, const Transform* attacker) const {
    const glm::vec3 position = transform().GetPosition();
    glm::vec3 away(0.0f);
    if (attacker != nullptr) {
        away = Horizontal(position - attacker->GetPosition());
    } else if (kind == AttackerKind::Player && Target() != nullptr) {
        away = Horizontal(position - Target()->transform().GetPosition());
    }
    if (glm::length(away) < 1e-4f) {
        away = -HorizontalForward();  // struck from the front
    }
    return glm::length(away) < 1e-4f ? glm::vec3(0.0f, 0.0f, -1.0f) : glm::normalize(away);
}

Sequence EnemyAgent::Fall(glm::vec3 direction) {
    // Tips the body over, away from the blow, faster and faster, as a falling body does.
    const glm::quat upright = transform().GetRotation();
    const glm::vec3 axis = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), direction));
    const glm::quat fallen = glm::angleAxis(glm::radians(90.0f), axis) * upright;
    const Time& time = gameObject().GetWorld().time;
    float elapsed = 0.0f;
    while (elapsed < deathAnimationTime) {
        co_await NextFrame();
        elapsed += time.deltaTime;
        const float progress = std::min(1.0f, elapsed / deathAnimationTime);
        transform().SetRotation(glm::slerp(upright, fallen, progress * progress));
    }
}

// ---- Factions and wandering ----------------------------------------------------------------------

bool EnemyAgent::SetFaction(int index) {
    if (index < 0 || index >= static_cast<int>(factions.size())) {
        Log::Error("{}: EnemyAgent faction index {} is outside its {} factions; it stays {}",
                   gameObject().Path(), index, factions.size(), currentFaction);
        return false;
    }
    currentFaction = index;
    return true;
}

void EnemyAgent::SetWanderMode(WanderMode mode) {
    wanderMode = mode;
    if (mode == WanderMode::Stationary && state == EnemyState::Wander) {
        navAgent.ResetPath();
        state = EnemyState::Idle;
    }
}

void EnemyAgent::Freeze() {
    SetWanderMode(WanderMode::Stationary);
    navAgent.isStopped = true;
}

// ---- Deciding ------------------------------------------------------------------------------------

GameObject* EnemyAgent::Target() const {
    return target.Get();
}

PlayerController* EnemyAgent::TargetController() const {
    GameObject* object = Target();
    return object != nullptr ? object->GetComponentInParent<PlayerController>() : nullptr;
}

void EnemyAgent::Think(World& world) {
    const double now = world.time.time;
    GameObject* player = hostileToPlayer ? world.GetSystem<PlayerTracker>().Player(world) : nullptr;
    if (player != nullptr) {
        const auto* controller = player->GetComponentInParent<PlayerController>();
        if (controller != nullptr && controller->IsDead()) {
            player = nullptr;
        }
    }
    switch (state) {
        case EnemyState::Chase:
        case EnemyState::Attack:
            if (player == nullptr || !KeepsChasing(*player)) {
                GoIdle(now);
            } else if (navAgent.LastPlanFailed()) {
                chaseAllowedAt = now + noPathRetryDelay;
                GoIdle(now);
            } else {
                target = player;
                UpdateChase(*player);
            }
            break;
        case EnemyState::Idle:
        case EnemyState::Wander:
            if (player != nullptr && now >= chaseAllowedAt && Perceives(*player)) {
                target = player;
                StartChase();
            } else if (state == EnemyState::Idle && now >= idleUntil) {
                StartWander();
            } else if (state == EnemyState::Wander && !navAgent.HasPath() && !navAgent.IsPlanPending()) {
                if (!navAgent.LastPlanFailed()) {
                    ++routeIndex;  // arrived; after a failed plan it tries the same point again later
                }
                GoIdle(now);
            }
            break;
        case EnemyState::Dead:
            break;
    }
}

bool EnemyAgent::Perceives(const GameObject& player) const {
    const glm::vec3 position = transform().GetPosition();
    const glm::vec3 playerPosition = player.transform().GetPosition();
    const float distance = glm::length(playerPosition - position);
    if (distance <= hearingRange) {
        return true;
    }
    if (distance > sightRange) {
        return false;
    }
    const glm::vec3 toPlayer = Horizontal(playerPosition - position);
    const glm::vec3 forward = HorizontalForward();
    if (sightAngle < 360.0f && glm::length(toPlayer) > 1e-4f && glm::length(forward) > 1e-4f) {
        const float cosine = glm::dot(glm::normalize(toPlayer), glm::normalize(forward));
        if (cosine < std::cos(glm::radians(sightAngle * 0.5f))) {
            return false;
        }
    }
    const NavGrid* grid = navigation != nullptr ? navigation->GridAt(position).get() : nullptr;
    return grid == nullptr || grid->IsSightClear(position, playerPosition);
}

bool EnemyAgent::KeepsChasing(const GameObject& player) const {
    return glm::length(player.transform().GetPosition() - transform().GetPosition()) <= chaseRange;
}

bool EnemyAgent::InReach(const GameObject& player) const {
    const glm::vec3 offset = player.transform().GetPosition() - transform().GetPosition();
    return glm::length(Horizontal(offset)) <= attackRange && std::abs(offset.y) <= attackHeight;
}

void EnemyAgent::StartChase() {
    state = EnemyState::Chase;
    if (const GameObject* player = Target()) {
        UpdateChase(*player);
    }
}

void EnemyAgent::UpdateChase(const GameObject& player) {
    if (InReach(player)) {
        if (state != EnemyState::Attack) {
            state = EnemyState::Attack;
            navAgent.ResetPath();
            const double now = gameObject().GetWorld().time.time;
            nextStrikeTime = std::max(nextStrikeTime, now + attackWindup);
        }
        return;
    }
    state = EnemyState::Chase;
    navAgent.SetDestination(transform().GetPosition(), player.transform().GetPosition());
}

void EnemyAgent::GoIdle(double now) {
    navAgent.ResetPath();
    target.Reset();
    state = EnemyState::Idle;
    idleUntil = now + RandomFloat(0.5f, 1.5f) * idleTime;
}

void EnemyAgent::StartWander() {
    const glm::vec3 position = transform().GetPosition();
    if (wanderMode == WanderMode::FollowRoute && routeIndex < routePoints.size()) {
        state = EnemyState::Wander;
        navAgent.SetDestination(position, home + homeRotation * routePoints[routeIndex]);
        return;
    }
    if (wanderMode != WanderMode::Wander) {
        idleUntil = gameObject().GetWorld().time.time + idleTime;
        return;
    }
    // Only points in straight walkable line: wandering never costs a plan.
    const NavGrid* grid = navAgent.GridAt(position);
    constexpr int attempts = 4;
    for (int i = 0; i < attempts; ++i) {
        const float angle = RandomFloat(0.0f, 6.2831853f);
        const float distance = wanderRadius * std::sqrt(RandomFloat(0.0f, 1.0f));
        const glm::vec3 point = home + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * distance;
        if (grid == nullptr || grid->IsLineWalkable(position, point)) {
            state = EnemyState::Wander;
            navAgent.SetDestination(position, point);
            return;
        }
    }
    idleUntil = gameObject().GetWorld().time.time + idleTime;
}

// ---- Acting --------------------------------------------------------------------------------------

void EnemyAgent::Strike(double now) {
    GameObject* player = Target();
    if (player == nullptr || now < nextStrikeTime || !InReach(*player)) {
        return;
    }
    nextStrikeTime = now + attackInterval;
    if (PlayerController* controller = TargetController()) {
        controller->TakeDamage(attackDamage);
    }
}

void EnemyAgent::Move(float deltaTime) {
    if (deltaTime <= 0.0f) {
        return;
    }
    const glm::vec3 position = transform().GetPosition();
    const bool walking = state == EnemyState::Chase || state == EnemyState::Wander;
    glm::vec3 next = position;
    if (!navAgent.isStopped) {
        navAgent.speed = state == EnemyState::Chase ? runSpeed : walkSpeed;
        if (walking) {
            next = navAgent.Advance(position, deltaTime);
        }
        const glm::vec3 push = navigation->Crowd().Separation(crowdId, next, radius);
        const float pushLength = glm::length(push);
        const float maxPush = runSpeed * deltaTime;
        const float share = pushLength * separationShare > maxPush ? maxPush / pushLength : separationShare;
        next = navAgent.Nudge(next, push * share);
    }
    const GameObject* player = Target();
    const glm::vec3 heading = Horizontal(next - position);
    if (walking && glm::length(heading) > 1e-5f && state != EnemyState::Attack) {
        Face(heading, deltaTime);
    } else if (player != nullptr) {
        Face(Horizontal(player->transform().GetPosition() - position), deltaTime);
    }
    if (next != position) {
        transform().SetPosition(next);
    }
    lastPosition = next;
    navigation->Crowd().Submit(crowdId, next, radius);
}

void EnemyAgent::Face(glm::vec3 direction, float deltaTime) {
    if (glm::length(direction) < 1e-5f) {
        return;
    }
    const glm::vec3 forward = HorizontalForward();
    const float currentYaw = forwardYaw.Atan2(forward.x, forward.z);
    const float wantedYaw = directionYaw.Atan2(direction.x, direction.z);
    float turn = ShortestTurn(wantedYaw - currentYaw);
    const float maxTurn = glm::radians(turnSpeed) * deltaTime;
    turn = std::clamp(turn, -maxTurn, maxTurn);
    TurnTo(currentYaw + turn);
}

void EnemyAgent::TurnTo(float yaw) {
    Transform& self = transform();
    const GameObject* parent = gameObject().GetParent();
    const glm::quat parentRotation =
        parent != nullptr ? parent->transform().GetRotation() : glm::quat(1, 0, 0, 0);
    // What SetRotation would store follows from the yaw and the parent's rotation alone, and it keeps a
    // rotation equal to that: with both as at the last turn and the rotation still what it left, the
    // call would change nothing.
    const bool asLastTurn = facedKnown && SameBits(yaw, facedYaw) &&
                            (parent != nullptr) == facedUnderParent &&
                            SameBits(parentRotation, facedParentRotation);
    if (asLastTurn && self.GetLocalRotation() == facedRotation) {
        return;
    }
    self.SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    facedKnown = true;
    facedYaw = yaw;
    facedUnderParent = parent != nullptr;
    facedParentRotation = parentRotation;
    facedRotation = self.GetLocalRotation();
}

glm::vec3 EnemyAgent::HorizontalForward() const {
    // A root's world rotation is its local one: reading that does not rebuild the world matrix.
    const Transform& self = transform();
    const glm::quat rotation =
        gameObject().GetParent() == nullptr ? self.GetLocalRotation() : self.GetRotation();
    return Horizontal(rotation * glm::vec3(0.0f, 0.0f, 1.0f));
}

void EnemyAgent::FollowExternalMoves() {
    const glm::vec3 position = transform().GetPosition();
    if (glm::length(position - lastPosition) <= externalMoveTolerance) {
        return;
    }
    // The game moved the agent: its wandering ground moves along, and its path starts over from here.
    home += position - lastPosition;
    lastPosition = position;
    navAgent.ResetPath();
    const double now = gameObject().GetWorld().time.time;
    nextThinkTime = now;
    if (state == EnemyState::Wander) {
        state = EnemyState::Idle;  // and set out again at once, for the same route point
        idleUntil = now;
    }
}

float EnemyAgent::RandomFloat(float low, float high) {
    const float unit = static_cast<float>(random() - std::minstd_rand::min()) /
                       static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return low + (high - low) * unit;
}

}  // namespace horde
