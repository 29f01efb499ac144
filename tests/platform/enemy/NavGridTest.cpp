/*
 * Checks the grid by itself, without a world or physics: which cell a position falls in, which
 * cells a box blocks, which lines are free for walking and for sight, and how the nearest walkable
 * cell is searched for. Most tests block boxes on the same open ground and compare with results
 * worked out by hand from its 1 m cells and 0.4 m clearance.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/enemy/NavGrid.h"

namespace horde::test {
namespace {

/// 20 × 20 cells of 1 m from (0, 0), agents kept 0.4 m clear of obstacles.
NavGrid OpenGround() {
    return NavGrid({0, 0, 0}, 20, 20, 1.0f, 0.4f);
}

TEST(NavGridTest, PositionsOutsideTheGridHaveNoCell) {
    const NavGrid grid = OpenGround();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // At 20 the position is just past the last cell, 1e30 does not fit an int, and NaN fails every
    // comparison, so a test of the form "below 0 or at least 20" would let it through.
    for (glm::vec3 outside : {glm::vec3(-0.01f, 0, 5), glm::vec3(20, 0, 5), glm::vec3(5, 0, 20),
                              glm::vec3(1e30f, 0, 5), glm::vec3(nan, 0, 5)}) {
        SCOPED_TRACE(outside.x);
        EXPECT_EQ(grid.IndexOf(outside), -1);
        EXPECT_FALSE(grid.IsWalkable(outside));
    }
    // Cells run from their low edge up to just short of the next one, and the grid's edges count so.
    const struct {
        glm::vec3 position;
        int index;
    } inside[] = {{{0.0f, 0, 0.0f}, 0},
                  {{-0.0f, 0, -0.0f}, 0},
                  {{0.999999f, 0, 0.0f}, 0},
                  {{1.0f, 0, 0.0f}, 1},
                  {{19.999998f, 0, 19.999998f}, 399},
                  {{0.5f, 0, 19.0f}, 380}};
    // Indices run along x first, then z: z = 19 with x = 0 gives 19 * 20 + 0 = 380.
    for (const auto& c : inside) {
        SCOPED_TRACE(c.position.x);
        EXPECT_EQ(grid.IndexOf(c.position), c.index);
    }
    // Converting to int alone would cut this to 0 and put it in the first cell.
    EXPECT_EQ(grid.IndexOf(glm::vec3(-1e-8f, 0, 0.5f)), -1) << "just below the edge";
    EXPECT_EQ(grid.IndexOf(glm::vec3(19.99f, 7, 0.5f)), 19) << "height does not matter";
    EXPECT_EQ(grid.CenterOf(grid.IndexOf(glm::vec3(3.2f, 0, 4.9f))), glm::vec3(3.5f, 0, 4.5f));
}

TEST(NavGridTest, ABoxBlocksTheCellsWithinTheClearanceOfIt) {
    NavGrid grid = OpenGround();
    grid.BlockBox({5.0f, 0, 5.0f}, {6.0f, 2, 6.0f});
    // Grown by the clearance of 0.4 it spans 4.6 to 6.4: cells 4, 5 and 6 reach into that.
    for (float x : {4.5f, 5.5f, 6.5f}) {
        EXPECT_FALSE(grid.IsWalkable(glm::vec3(x, 0, 5.5f))) << x;
    }
    EXPECT_TRUE(grid.IsWalkable(glm::vec3(3.5f, 0, 5.5f)));
    EXPECT_TRUE(grid.IsWalkable(glm::vec3(7.5f, 0, 5.5f)));
    EXPECT_TRUE(grid.IsWalkable(glm::vec3(5.5f, 0, 7.5f)));

    grid.BlockBox({10.2f, 0, 10.2f}, {10.3f, 2, 10.3f});  // a post thinner than a cell
    // With the clearance the post spans 9.8 to 10.7, which touches cells 9 and 10 but not 11.
    EXPECT_FALSE(grid.IsWalkable(glm::vec3(10.5f, 0, 10.5f)));
    EXPECT_FALSE(grid.IsWalkable(glm::vec3(9.5f, 0, 10.5f)));
    EXPECT_TRUE(grid.IsWalkable(glm::vec3(11.5f, 0, 10.5f)));
}

TEST(NavGridTest, LinesAreWalkableOnlyThroughWalkableCells) {
    NavGrid grid = OpenGround();
    grid.BlockBox({9.0f, 0, 4.0f}, {10.0f, 2, 16.0f});  // a wall blocking cells 8 to 10 across, 3 to 16 along
    struct Case {
        const char* name;
        glm::vec3 from;
        glm::vec3 to;
        bool walkable;
        // Sight is stopped by the wall itself, not by the clearance around it, so it can be clear
        // where walking is not.
        bool sightClear;
    };
    // The line around the end has a slope of 9 / 7.5 = 1.2, so it enters column 8 at z = 10 + 6 *
    // 1.2 = 17.2, just past the last blocked row, 16.
    const std::vector<Case> cases = {
        {"across the wall", {2, 0, 10}, {18, 0, 10}, false, false},
        {"diagonally across it", {2, 0, 5}, {18, 0, 15}, false, false},
        {"beside it", {2, 0, 2}, {18, 0, 2}, true, true},
        {"along it", {7.5f, 0, 1}, {7.5f, 0, 19}, true, true},
        {"into its end", {9.5f, 0, 1}, {9.5f, 0, 19}, false, false},
        {"just short of its end", {8.5f, 0, 1}, {11.5f, 0, 2.9f}, true, true},
        {"around its end", {2, 0, 10}, {9.5f, 0, 19}, true, true},
        {"within one cell", {3.1f, 0, 3.1f}, {3.9f, 0, 3.9f}, true, true},
        {"ending on its margin", {2, 0, 10}, {8.5f, 0, 10}, false, true},
        {"leaving the grid", {2, 0, 10}, {25, 0, 10}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid.IsLineWalkable(c.from, c.to), c.walkable);
        EXPECT_EQ(grid.IsLineWalkable(c.to, c.from), c.walkable) << "either way";
        EXPECT_EQ(grid.IsSightClear(c.from, c.to), c.sightClear);
    }
}

TEST(NavGridTest, TheNearestWalkableCellIsFoundWithinTheRingsAsked) {
    NavGrid grid = OpenGround();
    grid.BlockBox({4.6f, 0, 4.6f}, {8.4f, 2, 8.4f});  // cells 4 to 8 on both axes
    const int centre = grid.IndexOf(glm::vec3(6.5f, 0, 6.5f));
    // From cell 6 two rings reach cells 4 to 8, exactly the blocked ones; the third reaches 3 and
    // 9.
    EXPECT_EQ(grid.NearestWalkable(centre, 2), -1);
    const int found = grid.NearestWalkable(centre, 3);
    ASSERT_GE(found, 0);
    EXPECT_TRUE(grid.IsWalkable(found));
    // A corner of that ring would be about 4.24 m away, so the first free cell met is not good
    // enough.
    EXPECT_FLOAT_EQ(glm::length(grid.CenterOf(found) - grid.CenterOf(centre)), 3.0f)
        << "straight out: the nearest cell of the ring";
    const int open = grid.IndexOf(glm::vec3(1.5f, 0, 1.5f));
    // A cell that is walkable already is its own nearest.
    EXPECT_EQ(grid.NearestWalkable(open, 3), open);
}

}  // namespace
}  // namespace horde::test
