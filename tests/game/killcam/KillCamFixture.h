#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/killcam/Bullet.h"
#include "game/killcam/BulletTimeController.h"
#include "game/killcam/BulletTrackPathController.h"
#include "game/killcam/CameraCartController.h"
#include "game/killcam/EnemyTrackPathController.h"
#include "game/killcam/TimeScaleController.h"
#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/DollyCart.h"
#include "platform/camrig/SmoothTrack.h"
#include "platform/camrig/VirtualCamera.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/player/PlayerController.h"
#include "platform/player/PlayerKitHooks.h"

namespace horde::test {

/// The player the kill-cam director takes the view from: its controller, a camera-control object and
/// a weapon-camera object.
struct KillCamPlayer {
    PlayerController* controller = nullptr;
    GameObject* cameraControl = nullptr;
    GameObject* weaponCamera = nullptr;
};

/// A world with an empty loaded scene, the game's types, and builders for the kill camera's pieces:
/// agents to shoot at, bullets, track and dolly templates, and the director with its camera brain.
class KillCamTest : public ::testing::Test {
protected:
    KillCamTest() {
        PlayerKitHooks::Get().Reset();
        GameTypes::Register();
        Random::Seed(7);
        world.RegisterScene("Test", [](Scene&) { return true; });
        world.LoadSceneNow("Test");
    }
    ~KillCamTest() override { PlayerKitHooks::Get().Reset(); }

    /// A standing enemy with its collider, on the character layer at `position`.
    EnemyAgent& Agent(const std::string& name, glm::vec3 position, int faction = 0) {
        GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        object.SetLayer(13);
        object.SetTag("Flesh");
        object.transform().SetPosition(position);
        CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
        capsule.center = glm::vec3(0.0f, 0.9f, 0.0f);
        EnemyAgent& agent = object.AddComponent<EnemyAgent>();
        agent.wanderMode = WanderMode::Stationary;
        agent.hostileToPlayer = false;
        agent.currentFaction = faction;
        object.SetActive(true);
        return agent;
    }

    /// A bullet with its visual child, at `position`, not launched.
    Bullet& MakeBullet(glm::vec3 position) {
        GameObject& object = world.CreateObject("Bullet");
        object.transform().SetPosition(position);
        Bullet& bullet = object.AddComponent<Bullet>();
        bullet.visualTransform = world.CreateObject("Visual", &object).transform();
        return bullet;
    }

    /// A bullet at `from`, launched at `target` (whose position is the hit point).
    Bullet& Launched(glm::vec3 from, Transform& target, float force) {
        Bullet& bullet = MakeBullet(from);
        bullet.Launch(force, &target, target.GetPosition());
        return bullet;
    }

    /// A bullet-phase track template whose path runs through `waypoints`, placed at `placement`.
    BulletTrackPathController& BulletTrack(const std::string& name, std::vector<glm::vec3> waypoints,
                                           glm::vec3 placement = glm::vec3(0.0f)) {
        GameObject& root = world.CreateTemplate(name);
        root.transform().SetPosition(placement);
        SmoothTrack& path = root.AddComponent<SmoothTrack>();
        path.waypoints = std::move(waypoints);
        BulletTrackPathController& track = root.AddComponent<BulletTrackPathController>();
        track.path = path;
        return track;
    }

    /// A target-phase track template with its room: a box of `size` whose centre is `center` off the
    /// target, clear of every layer in `excluded`.
    EnemyTrackPathController& TargetTrack(const std::string& name, glm::vec3 center, glm::vec3 size,
                                          std::vector<int> excluded) {
        GameObject& root = world.CreateTemplate(name);
        SmoothTrack& path = root.AddComponent<SmoothTrack>();
        path.waypoints = {{-3.0f, 1.5f, 3.0f}, {3.0f, 1.5f, 3.0f}};
        BoxCollider& box = root.AddComponent<BoxCollider>();
        box.SetEnabled(false);
        box.center = center;
        box.size = size;
        EnemyTrackPathController& track = root.AddComponent<EnemyTrackPathController>();
        track.path = path;
        track.boxCollider = box;
        track.excludedMasks = std::move(excluded);
        return track;
    }

    CameraCartController& Dolly(const std::string& name, float speed = 2.0f) {
        GameObject& root = world.CreateTemplate(name);
        root.AddComponent<DollyCart>().speed = speed;
        root.AddComponent<CameraCartController>().followTarget = true;
        root.AddComponent<VirtualCamera>();
        return *root.GetComponent<CameraCartController>();
    }

    static BulletTrackingSetup Candidate(TrackPathController& track, CameraCartController& dolly,
                                         float minDistance, float maxDistance) {
        BulletTrackingSetup setup;
        setup.avaliableTrack = track;
        setup.avaliableDolly = dolly;
        setup.minDistance = minDistance;
        setup.maxDistance = maxDistance;
        return setup;
    }

    static TargetTrackingSetup Candidate(TrackPathController& track, CameraCartController& dolly) {
        TargetTrackingSetup setup;
        setup.avaliableTrack = track;
        setup.avaliableDolly = dolly;
        return setup;
    }

    KillCamPlayer MakePlayer() {
        KillCamPlayer player;
        GameObject& body = world.CreateObject("Player");
        player.controller = &body.AddComponent<PlayerController>();
        player.cameraControl = &world.CreateObject("Head", &body);
        player.weaponCamera = &world.CreateObject("WeaponCamera", player.cameraControl);
        player.controller->cameraControl = player.cameraControl;
        player.controller->weaponCamera = player.weaponCamera;
        return player;
    }

    /// The director with the given candidate lists (placeholders first), a TimeScaleController at
    /// `slowTimeScale`, an inactive camera brain, and `player` as the shooting controller.
    BulletTimeController& Director(std::vector<BulletTrackingSetup> bulletSetups,
                                   std::vector<TargetTrackingSetup> targetSetups, const KillCamPlayer& player,
                                   float slowTimeScale = 0.2f) {
        GameObject& object = world.CreateObject("KillCam");
        object.SetActive(false);
        object.AddComponent<TimeScaleController>().slowTimeScale = slowTimeScale;
        BulletTimeController& director = object.AddComponent<BulletTimeController>();
        GameObject& brain = world.CreateObject("Brain", &object);
        brain.SetActive(false);
        brain.AddComponent<Camera>();
        director.cameraBrain = brain.AddComponent<CameraBrain>();
        director.bulletTackingSetup = std::move(bulletSetups);
        director.enemyTrackingSetup = std::move(targetSetups);
        director.shootingController = player.controller;
        director.distanceToChangeCamera = 10.0f;
        director.finishingCameraDuration = 3.0f;
        object.SetActive(true);
        return director;
    }

    void Step(float dt = 1.0f / 60.0f) { world.Step(dt); }
    /// Frames of `dt` real seconds until `seconds` have passed.
    void StepFor(float seconds, float dt = 1.0f / 60.0f) {
        for (float passed = 0.0f; passed < seconds - dt / 2.0f; passed += dt) {
            world.Step(dt);
        }
    }

    /// Root objects of the scene with this name.
    std::vector<GameObject*> Roots(std::string_view name) const {
        std::vector<GameObject*> found;
        for (const auto& root : world.ActiveScene()->GetRoots()) {
            if (root->GetName() == name) {
                found.push_back(root.get());
            }
        }
        return found;
    }

    LogCapture log;
    World world;
};

}  // namespace horde::test
