#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "engine/render/LineRenderer.h"

namespace horde::test {

/// A loaded empty scene with a zone object "Level/Zone" (a LineRenderer, the zone component added
/// by the test) and a wall "Level/Zone/Wall" tagged "ZoneWall". Frames are a quarter second, which
/// adds up without rounding; the shared random generator is seeded.
class ZoneFixture : public ::testing::Test {
protected:
    static constexpr float frame = 0.25f;

    ZoneFixture() {
        Random::Seed(21);
        world.RegisterScene("Zone", [](Scene&) { return true; });
        world.LoadSceneNow("Zone");
        wall.SetTag("ZoneWall");
    }

    /// Adds a zone component of type T, inactive until `Begin`, so its fields can be set first.
    template <typename T>
    T& AddZone() {
        zone.SetActive(false);
        return zone.AddComponent<T>();
    }
    /// Shows the zone and runs its first frame (its start).
    void Begin() {
        zone.SetActive(true);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(frame);
        }
    }
    glm::vec3 WallScale() const { return wall.transform().GetLocalScale(); }

    LogCapture log;
    World world;
    GameObject& level = world.CreateObject("Level");
    GameObject& zone = world.CreateObject("Zone", &level);
    LineRenderer& line = zone.AddComponent<LineRenderer>();
    GameObject& wall = world.CreateObject("Wall", &zone);
};

}  // namespace horde::test
