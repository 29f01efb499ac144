#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "app/headless/RouteWalker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/SimpleTrigger.h"
#include "platform/player/PlayerController.h"

namespace horde::test {
namespace {

GameObject& Object(World& world, const std::string& path) {
    GameObject* object = world.ActiveScene()->FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
}

GameObject& TriggerAt(World& world, const std::string& name, glm::vec3 position) {
    GameObject& object = world.CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<SimpleTrigger>();
    return object;
}

struct LevelChange {
    const char* name;
    /// What happens between two frames; `frame` lets a frame go by in the middle of it.
    std::function<void(World&, const std::function<void()>& frame)> change;
    std::optional<glm::vec3> then;
};

void PrintTo(const LevelChange& levelChange, std::ostream* out) {
    *out << levelChange.name;
}

/// The walker keeps the level's candidates, and which of them are live, from frame to frame. After each
/// change it must head where a walker that never saw the level before heads: the nearest objective
/// that is there and live now. Triggers 5 m and 20 m away, one 3 m away on an object that is off; the
/// player stands at the origin with no navigation grid, so the point is the objective's centre.
class RouteWalkerTest : public ::testing::TestWithParam<LevelChange> {
protected:
    RouteWalkerTest() {
        world.RegisterScene("Level", [](Scene&) { return true; });
        EXPECT_TRUE(world.LoadSceneNow("Level"));
        player = &world.CreateObject("Player").AddComponent<PlayerController>();
        player->SetEnabled(false);  // frames go by without it moving
        TriggerAt(world, "Near", {5.0f, 0.0f, 0.0f});
        TriggerAt(world, "Far", {20.0f, 0.0f, 0.0f});
        TriggerAt(world, "Hidden", {3.0f, 0.0f, 0.0f}).SetActive(false);
    }

    std::optional<glm::vec3> NewcomersPoint() {
        RouteWalker newcomer;
        return newcomer.NextPoint(world, *player, false);
    }

    World world;
    PlayerController* player = nullptr;
    RouteWalker walker;
};

TEST_P(RouteWalkerTest, HeadsForTheNearestLiveObjectiveAfterTheLevelChanged) {
    ASSERT_EQ(walker.NextPoint(world, *player, false), std::optional(glm::vec3(5.0f, 0.0f, 0.0f)));
    GetParam().change(world, [this] { walker.NextPoint(world, *player, false); });
    EXPECT_EQ(walker.NextPoint(world, *player, false), GetParam().then);
    EXPECT_EQ(NewcomersPoint(), GetParam().then);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RouteWalkerTest,
    ::testing::Values(LevelChange{"NothingChanged", [](World&, const auto&) {}, glm::vec3(5.0f, 0.0f, 0.0f)},
                      LevelChange{"ANearerOneSwitchedOn",
                                  [](World& world, const auto&) { Object(world, "/Hidden").SetActive(true); },
                                  glm::vec3(3.0f, 0.0f, 0.0f)},
                      LevelChange{"TheNearestSwitchedOff",
                                  [](World& world, const auto&) { Object(world, "/Near").SetActive(false); },
                                  glm::vec3(20.0f, 0.0f, 0.0f)},
                      LevelChange{"TheNearestsComponentDisabled",
                                  [](World& world, const auto&) {
                                      Object(world, "/Near").GetComponent<SimpleTrigger>()->SetEnabled(false);
                                  },
                                  glm::vec3(20.0f, 0.0f, 0.0f)},
                      LevelChange{"TheNearestDestroyed",
                                  [](World& world, const auto&) {
                                      world.Destroy(Object(world, "/Near"));
                                      world.Step(0.02f);
                                  },
                                  glm::vec3(20.0f, 0.0f, 0.0f)},
                      LevelChange{"ANearerOneMade",
                                  [](World& world, const auto&) {
                                      TriggerAt(world, "Newcomer", {2.0f, 0.0f, 0.0f});
                                  },
                                  glm::vec3(2.0f, 0.0f, 0.0f)},
                      LevelChange{"ANearerOneMadeAfterAFrameThatMadeSomethingElse",
                                  [](World& world, const auto& frame) {
                                      world.CreateObject("Wall").AddComponent<BoxCollider>();
                                      frame();
                                      TriggerAt(world, "Newcomer", {2.0f, 0.0f, 0.0f});
                                  },
                                  glm::vec3(2.0f, 0.0f, 0.0f)},
                      LevelChange{"EverythingSwitchedOff",
                                  [](World& world, const auto&) {
                                      Object(world, "/Near").SetActive(false);
                                      Object(world, "/Far").SetActive(false);
                                  },
                                  std::nullopt}),
    [](const ::testing::TestParamInfo<LevelChange>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace horde::test
