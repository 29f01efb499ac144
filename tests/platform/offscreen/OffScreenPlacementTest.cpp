#include <gtest/gtest.h>

#include <vector>

#include "platform/offscreen/OffScreenPlacement.h"

namespace horde::test {
namespace {

TEST(OffScreenPlacementTest, ArrowsSitAtTheEdgePointingTowardsTheMarker) {
    struct Case {
        const char* name;
        glm::vec3 viewport;
        bool onScreen;
        glm::vec2 position;
        float angle;
    };
    // A 2:1 viewport with a margin of 0.1 of its height: arrows stay within x 0.05..0.95, y 0.1..0.9.
    const std::vector<Case> cases = {
        {"in view", {0.3f, 0.6f, 10.0f}, true, {0.3f, 0.6f}, 0.0f},
        {"right", {1.5f, 0.5f, 10.0f}, false, {0.95f, 0.5f}, 0.0f},
        {"left", {-2.0f, 0.5f, 10.0f}, false, {0.05f, 0.5f}, 180.0f},
        {"above", {0.5f, -3.0f, 10.0f}, false, {0.5f, 0.1f}, -90.0f},
        {"below", {0.5f, 4.0f, 10.0f}, false, {0.5f, 0.9f}, 90.0f},
        // Twice as far right as up, on a viewport twice as wide: atan(1 / 2) above the horizontal.
        {"up and right", {1.5f, -0.5f, 10.0f}, false, {0.9f, 0.1f}, -26.56505f},
        {"behind, seen mirrored on the left", {0.2f, 0.5f, -5.0f}, false, {0.95f, 0.5f}, 0.0f},
        {"straight behind", {0.5f, 0.5f, -5.0f}, false, {0.5f, 0.9f}, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OffScreenPlacement::Arrow arrow = OffScreenPlacement::Place(c.viewport, 2.0f, 0.1f);
        EXPECT_EQ(arrow.onScreen, c.onScreen);
        EXPECT_NEAR(arrow.position.x, c.position.x, 1e-4f);
        EXPECT_NEAR(arrow.position.y, c.position.y, 1e-4f);
        if (!c.onScreen) {
            EXPECT_NEAR(arrow.angle, c.angle, 1e-3f);
        }
    }
}

}  // namespace
}  // namespace horde::test
