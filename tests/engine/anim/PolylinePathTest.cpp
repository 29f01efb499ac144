/*
 * Checks the point PolylinePath gives for a fraction of its whole length, with one parameterised
 * test run over a table of paths. The cases cover legs of unequal length, fractions outside 0 to 1
 * and paths too short to have a leg.
 */
#include "engine/anim/PolylinePath.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace horde::test {
namespace {

struct PathCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::vector<glm::vec3> points;
    float fraction;
    glm::vec3 expected;
};

class PolylinePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PolylinePathTest, TravelsAtConstantSpeedAlongItsSegments) {
    const PathCase& c = GetParam();
    EXPECT_LT(glm::distance(PolylinePath(c.points).PointAt(c.fraction), c.expected), 1e-4f);
}

// IntoTheLongLeg: 0.6 of 10 m is 6 m, which is the 2 m leg and 4 m up the next. An empty path
// yields the origin.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolylinePathTest,
    ::testing::Values(
        // Legs of 2 m and 8 m: a fifth of the way is the corner, not halfway along the first leg.
        PathCase{"UnequalLegs", {{0, 0, 0}, {2, 0, 0}, {2, 8, 0}}, 0.2f, {2, 0, 0}},
        PathCase{"IntoTheLongLeg", {{0, 0, 0}, {2, 0, 0}, {2, 8, 0}}, 0.6f, {2, 4, 0}},
        PathCase{"RepeatedPoint", {{0, 0, 0}, {0, 0, 0}, {0, 0, 4}}, 0.5f, {0, 0, 2}},
        PathCase{"ClampedPastTheEnd", {{0, 0, 0}, {0, 0, 4}}, 1.5f, {0, 0, 4}},
        PathCase{"ClampedBeforeTheStart", {{1, 1, 1}, {0, 0, 4}}, -1.0f, {1, 1, 1}},
        PathCase{"OnePoint", {{3, 3, 3}}, 0.7f, {3, 3, 3}}, PathCase{"Empty", {}, 0.5f, {0, 0, 0}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace horde::test
