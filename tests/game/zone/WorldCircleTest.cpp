/*
 * Builds circles on a LineRenderer and reads the points back from the line to check them against
 * sines and cosines worked out here. A WorldCircle writes its points when it is constructed and
 * again on each Draw, and it keeps the radii it was last given. The tests share one line per
 * fixture, so a later circle replaces the points of an earlier one.
 */
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/render/LineRenderer.h"
#include "game/zone/WorldCircle.h"

namespace horde::test {
namespace {

// The tolerance of 0.01 allows for expected values rounded to two decimals. The height is compared
// exactly, since the circle lies flat in its local plane.
void ExpectPoint(const LineRenderer& line, std::size_t index, glm::vec3 expected) {
    const glm::vec3 point = line.GetPosition(index);
    EXPECT_NEAR(point.x, expected.x, 0.01f) << "point " << index;
    EXPECT_EQ(point.y, 0.0f) << "point " << index;
    EXPECT_NEAR(point.z, expected.z, 0.01f) << "point " << index;
}

/// The point at `degrees` of an ellipse with radii `x` (local x) and `z` (local z).
glm::vec3 On(float degrees, float x, float z) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::sin(radians) * x, 0.0f, std::cos(radians) * z};
}

class WorldCircleTest : public ::testing::Test {
protected:
    WorldCircleTest() {
        world.RegisterScene("Zone", [](Scene&) { return true; });
        world.LoadSceneNow("Zone");
    }

    LogCapture log;
    World world;
    GameObject& zone = world.CreateObject("Zone");
    // Members are initialised in the order they are declared, so the world must stay above the
    // zone and the zone above this line.
    LineRenderer& line = zone.AddComponent<LineRenderer>();
};

TEST_F(WorldCircleTest, FourSegmentsOfRadiusTenStartAtTwentyDegreesAndCloseTheLoop) {
    const WorldCircle circle(&line, 4, 10.0f, 10.0f);

    ASSERT_EQ(line.PositionCount(), 5u);
    EXPECT_FALSE(line.useWorldSpace) << "the circle moves with the zone's object";
    // The first point is at 20 degrees: 10 * sin 20 = 3.42 and 10 * cos 20 = 9.40. Each further
    // point adds 360 / 4 = 90 degrees, and the fifth repeats the first.
    const std::vector<glm::vec3> expected{{3.42f, 0.0f, 9.40f},
                                          {9.40f, 0.0f, -3.42f},
                                          {-3.42f, 0.0f, -9.40f},
                                          {-9.40f, 0.0f, 3.42f},
                                          {3.42f, 0.0f, 9.40f}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ExpectPoint(line, i, expected[i]);
    }
    EXPECT_EQ(circle.radii(), (std::array<float, 2>{10.0f, 10.0f}));
}

TEST_F(WorldCircleTest, EachConstructorStoresItsValuesAndDrawsAtOnce) {
    struct Case {
        const char* name;
        std::size_t points;
        std::array<float, 2> radii;
    };
    // The default of 256 segments gives 257 points, because the closing point is counted too.
    const Case onlyRenderer{"renderer only", 257, {5.0f, 5.0f}};
    const Case withSegments{"renderer and segments", 9, {5.0f, 5.0f}};
    const Case withArray{"renderer, segments and radii", 7, {3.0f, 7.0f}};
    const Case withBoth{"renderer, segments and both radii", 4, {2.0f, 6.0f}};

    const auto check = [this](const Case& c, const WorldCircle& circle) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(line.PositionCount(), c.points);
        EXPECT_EQ(circle.radii(), c.radii);
        ExpectPoint(line, 0, On(20.0f, c.radii[0], c.radii[1]));
        ExpectPoint(line, c.points - 1, On(20.0f, c.radii[0], c.radii[1]));
    };
    // Each temporary circle lives until its check returns, and the changing point count shows that
    // each constructor drew again.
    check(onlyRenderer, WorldCircle(&line));
    check(withSegments, WorldCircle(&line, 8));
    check(withArray, WorldCircle(&line, 6, std::array<float, 2>{3.0f, 7.0f}));
    check(withBoth, WorldCircle(&line, 3, 2.0f, 6.0f));
}

TEST_F(WorldCircleTest, DrawStoresTheRadiiAndDrawsAnEllipse) {
    WorldCircle circle(&line, 4, 10.0f, 10.0f);
    circle.Draw(4, std::array<float, 2>{2.0f, 8.0f});

    EXPECT_EQ(circle.radii(), (std::array<float, 2>{2.0f, 8.0f}));
    ASSERT_EQ(line.PositionCount(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // The last index gives 380 degrees, which is the 20 degree point again.
        ExpectPoint(line, i, On(20.0f + 90.0f * static_cast<float>(i), 2.0f, 8.0f));
    }
}

TEST_F(WorldCircleTest, ANegativeSegmentCountDrawsNothing) {
    const WorldCircle circle(&line, -3, 4.0f, 4.0f);
    EXPECT_EQ(line.PositionCount(), 0u);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST_F(WorldCircleTest, WithoutARendererTheCircleKeepsItsRadii) {
    // The fixture's line is not handed to this circle, so it must stay empty.
    WorldCircle circle(nullptr, 8, 4.0f, 4.0f);
    circle.Draw(8, 3.0f, 2.0f);
    EXPECT_EQ(circle.radii(), (std::array<float, 2>{3.0f, 2.0f}));
    EXPECT_EQ(line.PositionCount(), 0u);
}

}  // namespace
}  // namespace horde::test
