#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "platform/PlatformTypes.h"
#include "platform/player/LookController.h"
#include "platform/player/PlayerController.h"
#include "platform/player/PlayerKitHooks.h"
#include "platform/player/Weapon.h"
#include "platform/player/WeaponHitHandler.h"
#include "platform/player/WeaponSwitcher.h"

namespace horde::test {

/// Names a parameterised case after the `name` of its parameter.
struct CaseName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& tested) const {
        return tested.param.name;
    }
};

/// Prints a parameterised case as its name, so a failure says which case it was.
template <typename Case>
requires std::is_convertible_v<decltype(Case::name), const char*>
void PrintTo(const Case& tested, std::ostream* out) {
    *out << tested.name;
}

/// The player as the kit's template lays it out: a capsule body tagged "Player", a camera head with
/// the look, and a switcher of 22 slots under it: 0 unarmed, 20 a rifle, 21 a sniper rifle, the
/// others empty.
struct PlayerRig {
    static constexpr int unarmedSlot = 0;
    static constexpr int rifleSlot = 20;
    static constexpr int sniperSlot = 21;
    static constexpr int slotCount = 22;

    GameObject* body = nullptr;
    PlayerController* player = nullptr;
    CharacterMover* mover = nullptr;
    GameObject* head = nullptr;
    Camera* camera = nullptr;
    LookController* look = nullptr;
    WeaponSwitcher* switcher = nullptr;
    WeaponHitHandler* hitHandler = nullptr;
    Weapon* rifle = nullptr;
    Weapon* sniper = nullptr;
};

/// A world with a loaded empty scene, the kit's types, empty hooks, a recording audio backend that
/// knows the kit's clips, and a log capture. Frames are 1/64 s, which adds up without rounding.
class PlayerKitTest : public ::testing::Test {
protected:
    static constexpr float frameTime = 1.0f / 64.0f;

    World world;
    LogCapture log;
    RecordingAudioBackend* audio = nullptr;

    PlayerKitTest() {
        PlatformTypes::Register();
        PlayerKitHooks::Get().Reset();
        world.RegisterScene("Test", [](Scene&) { return true; });
        world.LoadSceneNow("Test");
        auto backend = std::make_unique<RecordingAudioBackend>();
        audio = backend.get();
        AudioSystem& sound = AudioSystem::In(world);
        sound.SetBackend(std::move(backend));
        for (const char* clip : {"player_death", "player_drown", "weapon_fire", "weapon_reload",
                                 "weapon_empty", "weapon_draw", "explosion"}) {
            sound.Clips().Add(AudioClip(clip, 0.5f));
        }
    }
    ~PlayerKitTest() override { PlayerKitHooks::Get().Reset(); }

    void Step(int frames = 1, float dt = frameTime) {
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
        }
    }
    /// Steps until `seconds` of scaled time have passed (at the current time scale).
    void StepFor(float seconds) { Step(static_cast<int>(seconds / frameTime + 0.5f)); }

    int PlayCount(const std::string& clip) const {
        int count = 0;
        for (const std::string& played : audio->PlayedClips()) {
            count += played == clip ? 1 : 0;
        }
        return count;
    }

    /// A solid box on `layer`, `size` long, centred at `position`.
    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0) {
        GameObject& box = world.CreateObject(name);
        box.SetLayer(layer);
        box.transform().SetPosition(position);
        box.AddComponent<BoxCollider>().size = size;
        return box;
    }

    /// A weapon object under `parent`, aiming with `camera`.
    static Weapon& AddWeapon(World& world, GameObject& parent, const std::string& name, Camera& camera) {
        GameObject& object = world.CreateObject(name, &parent);
        Weapon& weapon = object.AddComponent<Weapon>();
        weapon.viewCamera = &camera;
        return weapon;
    }

    /// The player rig standing with its feet at `feet`. Built inactive and then shown, as a template
    /// copy is, so every field is set before any component is created.
    PlayerRig BuildPlayer(glm::vec3 feet = glm::vec3(0.0f)) {
        PlayerRig rig;
        rig.body = &world.CreateObject("Player");
        rig.body->SetActive(false);
        rig.body->SetTag("Player");
        rig.body->transform().SetPosition(feet + glm::vec3(0.0f, 0.9f, 0.0f));
        CapsuleCollider& capsule = rig.body->AddComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        rig.mover = &rig.body->AddComponent<CharacterMover>();
        rig.player = &rig.body->AddComponent<PlayerController>();

        rig.head = &world.CreateObject("Head", rig.body);
        rig.head->SetTag(Camera::mainCameraTag);
        rig.head->transform().SetLocalPosition(glm::vec3(0.0f, 0.7f, 0.0f));
        rig.camera = &rig.head->AddComponent<Camera>();
        rig.look = &rig.head->AddComponent<LookController>();
        rig.player->cameraControl = rig.head;

        GameObject& weapons = world.CreateObject("Weapons", rig.head);
        rig.switcher = &weapons.AddComponent<WeaponSwitcher>();
        rig.hitHandler = &weapons.AddComponent<WeaponHitHandler>();
        rig.rifle = &AddWeapon(world, weapons, "Rifle", *rig.camera);
        rig.sniper = &AddWeapon(world, weapons, "Sniper", *rig.camera);
        rig.sniper->automatic = false;
        rig.sniper->magazineSize = rig.sniper->ammoInMagazine = 5;
        rig.sniper->unzoomOnFire = true;
        rig.switcher->slots.resize(PlayerRig::slotCount);
        rig.switcher->slots[PlayerRig::rifleSlot] = &rig.rifle->gameObject();
        rig.switcher->slots[PlayerRig::sniperSlot] = &rig.sniper->gameObject();
        rig.switcher->unarmedIndex = PlayerRig::unarmedSlot;
        rig.switcher->startIndex = PlayerRig::rifleSlot;

        rig.body->SetActive(true);
        return rig;
    }
};

}  // namespace horde::test
