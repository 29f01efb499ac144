/*
 * Steps a ChangeCircle in the zone fixture, presses simulated mouse buttons and checks its radius,
 * its line, the wall's scale and the log. Fields are set while the zone is inactive, and Begin
 * then runs the first frame. Later frames are either the fixture's 0.25 s or a finer step that
 * times the shrinking.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "game/zone/ChangeCircle.h"
#include "game/zone/ZoneFixture.h"

namespace horde::test {
namespace {

class ChangeCircleTest : public ZoneFixture {
protected:
    // Sixteen segments give 17 line points, as the last point closes the loop.
    ChangeCircle& Simple(float radius) {
        ChangeCircle& simple = AddZone<ChangeCircle>();
        simple.Segments = 16;
        simple.XRadius = simple.YRadius = radius;
        return simple;
    }
};

TEST_F(ChangeCircleTest, WaitsForTheFirstPressOfThePrimaryPointerAndLogsItsRadiusEachFrame) {
    ChangeCircle& simple = Simple(40.0f);
    Begin();
    EXPECT_EQ(line.PositionCount(), 17u);
    world.input.PressMouse(1);  // not the primary pointer
    Step(8);
    EXPECT_FALSE(simple.Shrinking);
    EXPECT_EQ(simple.XRadius, 40.0f);
    // Begin ran one frame and Step eight more, hence nine lines.
    EXPECT_EQ(log.Count("40"), 9);
    EXPECT_EQ(log.Lines().size(), 9u) << "one line a frame, the radius alone";

    world.input.PressMouse(0);
    Step();
    EXPECT_TRUE(simple.Shrinking);
    EXPECT_LT(simple.XRadius, 40.0f);
}

TEST_F(ChangeCircleTest, OncePressedItHalvesAboutEveryOnePointFourSecondsForGood) {
    ChangeCircle& simple = Simple(40.0f);
    Begin();
    world.input.PressMouse(0);
    constexpr float smallFrame = 0.02f;
    std::vector<float> halvings;
    float elapsed = 0.0f;
    float half = simple.XRadius / 2.0f;
    // Three halvings of 1.4 s take about 210 frames; the limit of 1000 ends the loop if the radius
    // stops shrinking.
    for (int i = 0; i < 1000 && halvings.size() < 3; ++i) {
        world.Step(smallFrame);
        world.input.ReleaseMouse(0);
        elapsed += smallFrame;
        if (simple.XRadius <= half) {
            halvings.push_back(elapsed);
            elapsed = 0.0f;
            // The thresholds run 20, 10, 5.
            half /= 2.0f;
        }
    }
    ASSERT_EQ(halvings.size(), 3u);
    for (const float seconds : halvings) {
        EXPECT_NEAR(seconds, 1.4f, 0.05f);
    }
    EXPECT_TRUE(simple.Shrinking) << "it never stops";
    EXPECT_NEAR(WallScale().x, simple.XRadius * 0.01f, 1e-6f);
    const float first = 20.0f * std::numbers::pi_v<float> / 180.0f;
    EXPECT_NEAR(line.GetPosition(0).x, std::sin(first) * simple.XRadius, 1e-4f);
    EXPECT_EQ(log.Lines().back().text, fmt::format("{}", simple.XRadius));
}

}  // namespace
}  // namespace horde::test
