#pragma once

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "platform/PlatformTypes.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/NavGrid.h"
#include "platform/enemy/NavGridArea.h"
#include "platform/player/PlayerController.h"

namespace horde::test {

/// A flat level for enemy tests, in a world of its own: a 40 × 40 m navigation area centred on the
/// origin, and a player at (0, 0, 10) standing still (its controller disabled: only its health counts).
class EnemyTestLevel {
public:
    static constexpr float frame = 1.0f / 60.0f;

    EnemyTestLevel() {
        PlatformTypes::Register();
        world.RegisterScene("Level", [](Scene&) { return true; });
        world.LoadSceneNow("Level");
        GameObject& ground = world.CreateObject("Ground");
        ground.SetActive(false);  // the area lays out its grid as it is enabled
        area = &ground.AddComponent<NavGridArea>();
        area->size = {40.0f, 40.0f};
        ground.SetActive(true);
        player = &world.CreateObject("Player");
        player->SetTag("Player");
        player->SetLayer(13);
        controller = &player->AddComponent<PlayerController>();
        controller->SetEnabled(false);
        PlacePlayer({0.0f, 0.0f, 10.0f});
    }

    NavGrid& Grid() { return *area->Grid(); }
    void PlacePlayer(glm::vec3 position) { player->transform().SetPosition(position); }

    /// A solid box of the level, 2 m high, standing on the ground; agents learn of it from physics.
    void Wall(glm::vec3 centre, glm::vec3 size) {
        GameObject& wall = world.CreateObject("Wall");
        wall.SetActive(false);  // physics takes a collider's size as it is when it becomes active
        wall.transform().SetPosition({centre.x, 1.0f, centre.z});
        wall.AddComponent<BoxCollider>().size = {size.x, 2.0f, size.z};
        wall.SetActive(true);
    }

    /// An agent at `position` facing +z, with `configure` applied before it is activated.
    EnemyAgent& MakeAgent(glm::vec3 position, const std::function<void(EnemyAgent&)>& configure = {}) {
        GameObject& object = world.CreateObject("Zombie");
        object.SetActive(false);
        object.SetTag("Flesh");
        object.SetLayer(13);
        object.transform().SetPosition(position);
        EnemyAgent& agent = object.AddComponent<EnemyAgent>();
        if (configure) {
            configure(agent);
        }
        object.SetActive(true);
        return agent;
    }

    /// An agent that hears the player anywhere on the level, so walls do not hide it.
    EnemyAgent& Hunter(glm::vec3 position) {
        return MakeAgent(position, [](EnemyAgent& a) {
            a.hearingRange = 60.0f;
            a.chaseRange = 60.0f;
        });
    }

    void Play(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) {
            world.Step(frame);
        }
    }

    /// Steps until `done` holds or `seconds` have passed; whether it held.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames && !done(); ++i) {
            world.Step(frame);
        }
        return done();
    }

    static float Horizontal(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
    float DistanceToPlayer(const EnemyAgent& agent) const {
        return Horizontal(agent.transform().GetPosition(), player->transform().GetPosition());
    }
    bool OnWalkableGround(const EnemyAgent& agent) {
        return Grid().IsWalkable(agent.transform().GetPosition());
    }
    static bool IsChasing(const EnemyAgent& agent) {
        return agent.State() == EnemyState::Chase || agent.State() == EnemyState::Attack;
    }

    World world;
    NavGridArea* area = nullptr;
    GameObject* player = nullptr;
    PlayerController* controller = nullptr;
};

}  // namespace horde::test
