/*
 * Checks in which space a line's points are read and what an index past its end does. The fixture
 * puts a two-point line on an object ten units along x, so that object space and world space give
 * different results.
 */
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"

namespace horde::test {
namespace {

class LineRendererTest : public ::testing::Test {
protected:
    LineRendererTest() {
        world.RegisterScene("Render", [](Scene&) { return true; });
        world.LoadSceneNow("Render");
        line = &world.CreateObject("Zone").AddComponent<LineRenderer>();
        line->transform().SetPosition({10, 0, 0});
        line->SetPositionCount(2);
        line->SetPosition(0, {0, 0, 0});
        line->SetPosition(1, {0, 0, 5});
    }

    World world;
    LineRenderer* line = nullptr;
};

TEST_F(LineRendererTest, PointsInTheObjectsSpaceMoveWithIt) {
    EXPECT_EQ(line->WorldPositions(), (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 5}}));
    // The stored point (0, 0, 5) now comes out as (10, 0, 5), without the points being set again.
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPositions(), (std::vector<glm::vec3>{{10, 0, 0}, {10, 0, 5}}));
}

TEST_F(LineRendererTest, AnIndexPastTheEndIsRefusedWithALogLine) {
    LogCapture log;
    // Index 2 equals the count, so it is the first one refused: the line does not grow to hold it.
    // A read past the end gives a zero vector.
    line->SetPosition(2, {1, 1, 1});
    EXPECT_EQ(line->GetPosition(5), glm::vec3(0.0f));
    EXPECT_EQ(line->PositionCount(), 2u);
    EXPECT_EQ(log.Count("/Zone: LineRenderer position 2 is past its 2 positions"), 1);
    EXPECT_EQ(log.Count("/Zone: LineRenderer position 5 is past its 2 positions"), 1);
}

}  // namespace
}  // namespace horde::test
