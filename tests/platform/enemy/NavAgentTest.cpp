/*
 * Checks how far a nudge moves an agent beside a wall, by calling Nudge directly with a start and
 * a push rather than playing frames. The agent serves only as the caller: its own position at z =
 * -10 plays no part in the expected results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EnemyTestLevel.h"

namespace horde::test {
namespace {

TEST(NavAgentTest, NudgesSlideAlongBlockedCellsAxisByAxis) {
    EnemyTestLevel level;
    // Cells from z = 4 to 6 are blocked: the wall spans 4.5 to 5.5, and agents keep 0.4 m clear of it.
    level.Wall({0.0f, 0.0f, 5.0f}, {10.0f, 0.0f, 1.0f});
    NavAgent& walker = level.MakeAgent({0.0f, 0.0f, -10.0f}).navAgent;
    ASSERT_NE(walker.GridAt({0.0f, 0.0f, 0.0f}), nullptr);
    const glm::vec3 open(0.2f, 0.0f, 3.7f);
    const glm::vec3 inMargin(0.2f, 0.0f, 4.2f);
    // The two starts must lie on either side of the blocked edge at z = 4, or the cases below
    // would test something else.
    ASSERT_TRUE(level.Grid().IsWalkable(open));
    ASSERT_FALSE(level.Grid().IsWalkable(inMargin));
    struct Case {
        const char* name;
        glm::vec3 from;
        glm::vec3 push;
        glm::vec3 expected;
    };
    const std::vector<Case> cases = {
        {"no push", open, {0.0f, 0.0f, 0.0f}, open},
        {"along the wall", open, {0.3f, 0.0f, 0.0f}, {0.2f + 0.3f, 0.0f, 3.7f}},
        {"into the wall", open, {0.0f, 0.0f, 0.5f}, open},
        {"along and into the wall", open, {0.3f, 0.0f, 0.5f}, {0.2f + 0.3f, 0.0f, 3.7f}},
        {"away from the wall", open, {0.0f, 0.0f, -0.5f}, {0.2f, 0.0f, 3.7f - 0.5f}},
        {"up and down do not move it", open, {0.0f, 2.0f, 0.0f}, open},
        {"out of the margin it was pushed into", inMargin, {0.0f, 0.0f, -0.3f}, {0.2f, 0.0f, 4.2f - 0.3f}},
        {"deeper into the margin", inMargin, {0.0f, 0.0f, 0.3f}, {0.2f, 0.0f, 4.2f + 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared exactly, which is why the expected positions are written as float sums such as
        // 0.2f + 0.3f.
        EXPECT_EQ(walker.Nudge(c.from, c.push), c.expected);
    }
}

}  // namespace
}  // namespace horde::test
