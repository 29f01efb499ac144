/*
 * Checks the system that owns the grids and answers path requests. A request is queued with a
 * requester, a grid and a callback, and world steps work through the queue within a budget of
 * expanded cells per frame; the fixture's callback collects the answers in the order they arrive.
 * The last tests cover finding grids by position and when a grid's bake function runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/reflect/TypeRegistry.h"

#include "platform/enemy/NavGrid.h"
#include "platform/enemy/NavigationSystem.h"

namespace horde::test {
namespace {

// Does nothing itself; a request needs a component to belong to, and its object can be
// deactivated.
class Requester : public Component {
public:
    static void Reflect(Reflector&) {}
};

struct Answer {
    bool found = false;
    std::vector<glm::vec3> waypoints;
};

class NavigationSystemTest : public ::testing::Test {
protected:
    // The type is registered before the component is added. With no clearance the wall blocks just
    // row 30 from column 0 to 55, which leaves columns 56 to 59 as the only way through.
    void SetUp() override {
        TypeRegistry::Global().Register<Requester>("TestPathRequester");
        world.RegisterScene("Level", [](Scene&) { return true; });
        world.LoadSceneNow("Level");
        requester = &world.CreateObject("Agent").AddComponent<Requester>();
        // 60 × 60 cells of 1 m, a long wall across z = 30 with a gap at its east end.
        grid = std::make_shared<NavGrid>(glm::vec3(0, 0, 0), 60, 60, 1.0f, 0.0f);
        grid->BlockBox({0.0f, 0, 30.1f}, {55.9f, 2, 30.9f});
        navigation.AddGrid(grid);
    }

    NavigationSystem::RequestId Ask(glm::vec3 from, glm::vec3 to) {
        // The callback gets the points by reference, so they are copied into the answer to be kept
        // for the checks.
        return navigation.RequestPath(Ref<Component>(requester), grid, from, to,
                                      [this](bool found, std::vector<glm::vec3>& points) {
                                          answers.push_back({found, points});
                                      });
    }

    World world;
    // Initialised from `world`, so it must stay declared after it.
    NavigationSystem& navigation = world.GetSystem<NavigationSystem>();
    Requester* requester = nullptr;
    std::shared_ptr<NavGrid> grid;
    std::vector<Answer> answers;
};

TEST_F(NavigationSystemTest, ALongSearchCarriesOnOverFramesWithinTheBudget) {
    navigation.SetExpansionBudget(100);
    Ask({2.5f, 0, 2.5f}, {2.5f, 0, 57.5f});
    int frames = 0;
    // The limit of 1000 frames makes a search that never ends fail at the check below instead of
    // hanging the test.
    while (answers.empty() && frames < 1000) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].found);
    // More than 5 frames at 100 cells each means over 500 cells expanded: the way leads east to
    // the gap and back again.
    EXPECT_GT(frames, 5) << "a budget of 100 cells cannot take it in one frame";
    EXPECT_EQ(answers[0].waypoints.back(), glm::vec3(2.5f, 0, 57.5f));
    EXPECT_EQ(navigation.PendingRequests(), 0u);
}

TEST_F(NavigationSystemTest, RequestsAreAnsweredInTurnAndCancelledOnesNever) {
    Ask({2.5f, 0, 2.5f}, {10.5f, 0, 2.5f});
    const auto cancelled = Ask({2.5f, 0, 2.5f}, {20.5f, 0, 2.5f});
    Ask({2.5f, 0, 2.5f}, {30.5f, 0, 2.5f});
    // The middle request is cancelled before any step, so the test also shows that the ones around
    // it keep their order. The goals differ in x, which tells the answers apart.
    navigation.CancelRequest(cancelled);
    world.Step(1.0f / 60.0f);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].waypoints.back().x, 10.5f);
    EXPECT_EQ(answers[1].waypoints.back().x, 30.5f);
}

TEST_F(NavigationSystemTest, ARequesterThatWentInactiveGetsNoAnswer) {
    Ask({2.5f, 0, 2.5f}, {2.5f, 0, 57.5f});
    // Deactivated while the request is still waiting. It must also leave the queue, not just go
    // unanswered.
    requester->gameObject().SetActive(false);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(navigation.PendingRequests(), 0u);
}

TEST_F(NavigationSystemTest, BlockedEndsMoveToTheNearestWalkableCell) {
    // The goal lies in the wall; the start a cell into it from the other side.
    Ask({10.5f, 0, 30.5f}, {40.2f, 0, 30.4f});
    world.Step(1.0f / 60.0f);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].found);
    const std::vector<glm::vec3>& points = answers[0].waypoints;
    EXPECT_TRUE(grid->IsWalkable(points.front())) << "first, off the wall";
    EXPECT_TRUE(grid->IsWalkable(points.back()));
    // The goal's cell has its centre at (40.5, 30.5) and the wall is one row thick, so the nearest
    // free centre is exactly 1 m away, in row 29 or 31.
    EXPECT_LE(glm::distance(points.back(), glm::vec3(40.5f, 0, 30.5f)), 1.0f) << "beside the asked goal";
}

TEST_F(NavigationSystemTest, AGoalFarFromWalkableGroundIsNotFound) {
    // The goal is in row 49 of a block covering rows 40 to 57, so walkable ground is at least 9
    // cells away.
    grid->BlockBox({20.0f, 0, 40.0f}, {40.0f, 2, 58.0f});
    Ask({2.5f, 0, 2.5f}, {30.5f, 0, 49.5f});
    world.Step(1.0f / 60.0f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].found);
}

TEST_F(NavigationSystemTest, ABudgetBelowOneCellIsRefused) {
    LogCapture log;
    navigation.SetExpansionBudget(0);
    // A refused value leaves the budget as it was, here still the default.
    EXPECT_EQ(navigation.ExpansionBudget(), NavigationSystem::defaultExpansionBudget);
    EXPECT_TRUE(log.Contains("an expansion budget of 0 cells a frame is refused"));
}

TEST_F(NavigationSystemTest, GridsAreFoundByPositionAndBakedWhenFirstAskedFor) {
    auto later = std::make_shared<NavGrid>(glm::vec3(100, 0, 0), 10, 10, 1.0f, 0.0f);
    int bakes = 0;
    // Blocking cell 0 leaves a mark on the grid, so the test sees that the function ran on this
    // very grid.
    navigation.AddGrid(later, [&bakes](NavGrid& baked) {
        ++bakes;
        baked.SetBlocked(0, true);
    });
    EXPECT_EQ(bakes, 0);
    EXPECT_EQ(navigation.GridAt({5, 0, 5}), grid);
    EXPECT_EQ(navigation.GridAt({105, 0, 5}), later);
    // A second request for the same grid must not bake it again; the count below stays at 1.
    EXPECT_EQ(navigation.GridAt({105, 0, 5}), later);
    EXPECT_EQ(bakes, 1);
    EXPECT_FALSE(later->IsWalkable(0));
    // The grids span x from 0 to 60 and from 100 to 110, so 80 falls between them.
    EXPECT_EQ(navigation.GridAt({80, 0, 5}), nullptr);
    navigation.RemoveGrid(*later);
    EXPECT_EQ(navigation.GridAt({105, 0, 5}), nullptr);
}

TEST_F(NavigationSystemTest, AGridNobodyAskedForIsBakedOnceAtTheEndOfTheFrameItWasAddedIn) {
    // A level's grid is baked with its load, so that no frame in the middle of play pays for it.
    auto level = std::make_shared<NavGrid>(glm::vec3(100, 0, 0), 10, 10, 1.0f, 0.0f);
    int bakes = 0;
    navigation.AddGrid(level, [&bakes](NavGrid& baked) {
        ++bakes;
        baked.SetBlocked(0, true);
    });
    EXPECT_EQ(bakes, 0);
    // Nothing has asked for the grid yet, so the bake counted here comes from the step alone.
    world.Step(0.02f);
    EXPECT_EQ(bakes, 1);
    EXPECT_FALSE(level->IsWalkable(0));
    world.Step(0.02f);
    // Neither the second step nor this first request may bake it again, which would also throw
    // away later changes to its cells.
    EXPECT_EQ(navigation.GridAt({105, 0, 5}), level);
    EXPECT_EQ(bakes, 1);
}

}  // namespace
}  // namespace horde::test
