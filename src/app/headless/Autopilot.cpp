#include "app/headless/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/headless/SceneOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiDriver.h"
#include "game/hud/UIManager.h"
#include "game/match/GameManager.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/EnemyRoster.h"
#include "platform/player/LookController.h"
#include "platform/player/PlayerController.h"
#include "platform/player/Weapon.h"

namespace horde {

namespace {

/// Where to aim at an enemy: the middle of its collider, else a little above its feet.
glm::vec3 AimPointOf(const GameObject& enemy) {
    if (const Collider* collider = enemy.GetComponent<Collider>()) {
        return enemy.transform().TransformPoint(collider->center);
    }
    return enemy.transform().GetPosition() + glm::vec3(0.0f, 1.0f, 0.0f);
}

const EnemyAgent* LivingEnemyHit(const std::optional<RaycastHit>& hit) {
    if (!hit || hit->object == nullptr) {
        return nullptr;
    }
    const EnemyAgent* agent = hit->object->GetComponentInParent<EnemyAgent>();
    return agent != nullptr && !agent->IsDead() ? agent : nullptr;
}

/// Works the control the player bound to `action` (the keyboard's or mouse's, else the pad's), so the
/// autopilot plays by the player's bindings. A wheel cannot be held, so an action bound only to one is
/// left alone.
void Work(Input& input, InputAction action, bool down) {
    for (const BindingSlot slot : {BindingSlot::KeyboardMouse, BindingSlot::Gamepad}) {
        const InputBinding& control = input.Bindings().Binding(action, slot);
        switch (control.kind) {
            case InputBinding::Kind::Key:
                down ? input.Press(static_cast<Key>(control.code))
                     : input.Release(static_cast<Key>(control.code));
                return;
            case InputBinding::Kind::MouseButton:
                down ? input.PressMouse(control.code) : input.ReleaseMouse(control.code);
                return;
            case InputBinding::Kind::GamepadButton:
                down ? input.PressGamepad(static_cast<GamepadButton>(control.code))
                     : input.ReleaseGamepad(static_cast<GamepadButton>(control.code));
                return;
            case InputBinding::Kind::WheelUp:
            case InputBinding::Kind::WheelDown:
            case InputBinding::Kind::None:
                break;
        }
    }
}

}  // namespace

Autopilot::Autopilot(AutopilotMode autopilotMode, float frameDuration)
    : mode(autopilotMode), frameSeconds(frameDuration) {
    nearest.reserve(256);  // a horde's worth: no growth while it plays
}

void Autopilot::BeforeFrame(World& world) {
    if (mode == AutopilotMode::Idle) {
        return;
    }
    ReleaseTaps(world);
    const GameManager* gm = GameManager::instance.Get();
    PlayerController* player = gm ? gm->player.Get() : nullptr;
    if (player == nullptr || !MayAct(*player)) {
        LetGo(world);
        return;
    }
    LookController* look = player->gameObject().GetComponentInChildren<LookController>();
    Camera* view = look ? look->gameObject().GetComponent<Camera>() : nullptr;
    Weapon* weapon = player->CurrentWeapon();
    if (view == nullptr || weapon == nullptr) {
        LetGo(world);
        return;
    }
    const glm::vec3 eye = view->transform().GetPosition();
    const std::optional<Target> target = ChooseTarget(world, eye, weapon->hitMask);
    const bool outOfAmmo = weapon->AmmoInMagazine() == 0 && weapon->ReserveAmmo() == 0;
    // Near a shrinking zone's edge the player heads back in first; enemies outside come to it. One at
    // close quarters is fought first: it is striking already and may stand in the way.
    std::optional<glm::vec3> wayBack = zoneKeeper.WayBack(world, eye);
    if (target && target->inSight && glm::distance(target->aimPoint, eye) < closeQuarters) {
        wayBack.reset();
    }
    const std::optional<glm::vec3> walkTo =
        wayBack ? std::nullopt : route.NextPoint(world, *player, outOfAmmo);
    if (wayBack) {
        TurnTowards(world, *look, *view, *wayBack);
    } else if (target) {
        TurnTowards(world, *look, *view, target->aimPoint);
    } else if (walkTo) {
        TurnTowards(world, *look, *view, glm::vec3(walkTo->x, eye.y, walkTo->z));
    }
    // A level's route is walked while fighting on the way; otherwise an enemy out of sight is sought
    // out: walking near enough lets it notice the player too.
    if (walkTo) {
        Work(world.input, InputAction::MoveForward, false);
        WalkTowards(world, *player, *walkTo);
    } else {
        StandStill(world);
        if (wayBack || (target && !target->inSight && zoneKeeper.IsSafe(world, target->aimPoint))) {
            Work(world.input, InputAction::MoveForward, true);
        } else {
            Work(world.input, InputAction::MoveForward, false);
        }
    }
    SetTrigger(world, OnTarget(world, *view, weapon->range, weapon->hitMask), weapon->automatic);
    if (weapon->AmmoInMagazine() == 0 && weapon->ReserveAmmo() > 0 && !weapon->IsReloading()) {
        Work(world.input, InputAction::Reload, true);
        reloadTapped = true;
    }
}

void Autopilot::ReleaseTaps(World& world) {
    if (reloadTapped) {
        Work(world.input, InputAction::Reload, false);
        reloadTapped = false;
    }
}

void Autopilot::LetGo(World& world) {
    Work(world.input, InputAction::Fire, false);
    Work(world.input, InputAction::MoveForward, false);
    StandStill(world);
}

void Autopilot::WalkTowards(World& world, const PlayerController& player, glm::vec3 point) {
    // The movement axes are the body's own: right and forward across the ground.
    const Transform& body = player.transform();
    glm::vec3 way = point - body.GetPosition();
    way.y = 0.0f;
    if (glm::length(way) < 1e-3f) {
        StandStill(world);
        return;
    }
    way = glm::normalize(way);
    const glm::vec3 right = body.Right();
    const glm::vec3 forward = body.Forward();
    world.input.SetAxis("Horizontal", glm::dot(way, glm::normalize(glm::vec3(right.x, 0.0f, right.z))));
    world.input.SetAxis("Vertical", glm::dot(way, glm::normalize(glm::vec3(forward.x, 0.0f, forward.z))));
}

void Autopilot::StandStill(World& world) {
    world.input.SetAxis("Horizontal", 0.0f);
    world.input.SetAxis("Vertical", 0.0f);
}

void Autopilot::SetTrigger(World& world, bool pull, bool automatic) {
    if (!pull) {
        Work(world.input, InputAction::Fire, false);
        return;
    }
    // A gun that fires once per press needs a fresh press for every shot.
    if (!automatic) {
        Work(world.input, InputAction::Fire, false);
    }
    Work(world.input, InputAction::Fire, true);
}

bool Autopilot::MayAct(const PlayerController& player) {
    if (!player.AcceptsInput()) {
        return false;
    }
    if (const UIManager* ui = UIManager::instance.Get(); ui != nullptr && ui->IsGameFinish()) {
        return false;
    }
    const GameManager* gm = GameManager::instance.Get();
    const GameObject* cinematic = gm ? gm->GetCinematicCameraObject().Get() : nullptr;
    return cinematic == nullptr || !cinematic->IsActiveInHierarchy();
}

std::optional<Autopilot::Target> Autopilot::ChooseTarget(World& world, glm::vec3 eye, LayerMask sightMask) {
    const Scene* scene = world.ActiveScene();
    nearest.clear();
    const auto& entries = EnemyRoster::In(world).Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EnemyAgent* agent = entries[i].agent;
        const GameObject& enemy = agent->gameObject();
        if (agent->IsDead() || &enemy.GetScene() != scene) {
            continue;
        }
        const glm::vec3 aim = AimPointOf(enemy);
        const float distance = glm::length(aim - eye);
        if (!(distance >= 1e-3f)) {
            continue;  // at the eye (or nowhere): no way to look at it
        }
        nearest.push_back({agent, aim, distance, i});
    }
    if (nearest.empty()) {
        return std::nullopt;
    }
    // Nearer first; of two as near, the first in scene order. The first of them in sight is the one;
    // with none in sight, the nearest. So the view is cast only as far down the list as needed.
    std::sort(nearest.begin(), nearest.end(), [](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        const GameObject& objectA = a.agent->gameObject();
        const GameObject& objectB = b.agent->gameObject();
        if (ComesBefore(objectA, objectB) != ComesBefore(objectB, objectA)) {
            return ComesBefore(objectA, objectB);
        }
        return a.rosterIndex < b.rosterIndex;
    });
    const PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
    for (const Candidate& candidate : nearest) {
        const glm::vec3 way = (candidate.aimPoint - eye) / candidate.distance;
        if (LivingEnemyHit(physics.Raycast(eye, way, candidate.distance + 1.0f, sightMask)) ==
            candidate.agent) {
            return Target{candidate.agent, candidate.aimPoint, true};
        }
    }
    return Target{nearest.front().agent, nearest.front().aimPoint, false};
}

void Autopilot::TurnTowards(World& world, const LookController& look, const Camera& view,
                            glm::vec3 aimPoint) const {
    const glm::vec3 toTarget = aimPoint - view.transform().GetPosition();
    if (glm::length(toTarget) < 1e-3f || look.sensitivityX <= 0.0f || look.sensitivityY <= 0.0f) {
        return;
    }
    const glm::quat current = view.transform().GetRotation();
    const glm::quat wanted = Transform::LookRotation(glm::normalize(toTarget));
    const float angle = glm::degrees(glm::angle(glm::inverse(current) * wanted));
    const float step = turnSpeed * frameSeconds;
    const glm::quat next = angle <= step ? wanted : glm::slerp(current, wanted, step / angle);
    // The turn goes through the mouse, as a person's does, so that a recording of the input holds it.
    const glm::vec3 euler = Transform::EulerFromQuat(next);
    const float pitch = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    const float yawTurn = std::remainder(euler.y - look.Yaw(), 360.0f);
    const float tilt = look.invertY ? pitch - look.Pitch() : look.Pitch() - pitch;
    world.input.SetAxis("Mouse X", yawTurn / look.sensitivityX);
    world.input.SetAxis("Mouse Y", tilt / look.sensitivityY);
}

bool Autopilot::OnTarget(World& world, const Camera& view, float range, LayerMask mask) {
    const Transform& pose = view.transform();
    return LivingEnemyHit(world.GetSystem<PhysicsWorld>().Raycast(pose.GetPosition(), pose.Forward(), range,
                                                                  mask)) != nullptr;
}

std::string_view Autopilot::ButtonName(EndScreenButton button) {
    switch (button) {
        case EndScreenButton::Next:
            return "NextButton";
        case EndScreenButton::Restart:
            return "RestartButton";
        case EndScreenButton::Home:
            return "HomeButton";
        case EndScreenButton::None:
            break;
    }
    return "";
}

std::optional<std::string> Autopilot::Press(World& world, EndScreenButton button) {
    const UIManager* ui = UIManager::instance.Get();
    if (ui == nullptr) {
        return std::string("there is no match interface to press a button on");
    }
    const GameObject* panel = nullptr;
    for (const Ref<GameObject>* candidate : {&ui->gameWinPanel, &ui->gameLosePanel}) {
        if (const GameObject* shown = candidate->Get(); shown != nullptr && shown->IsActiveInHierarchy()) {
            panel = shown;
        }
    }
    if (panel == nullptr) {
        return std::string("no end screen is shown");
    }
    const GameObject* control = panel->FindChild(ButtonName(button));
    if (control == nullptr) {
        return fmt::format("{} has no {}", panel->Path(), ButtonName(button));
    }
    const UiResult result = UiDriver(world).Click(control->Path());
    if (!result) {
        return result.message;
    }
    return std::nullopt;
}

}  // namespace horde
