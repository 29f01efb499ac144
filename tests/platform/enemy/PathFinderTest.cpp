/*
 * Builds small flat grids of 1 m cells, runs searches over them and checks the resulting ways. A
 * search is begun once with two cell indices and a limit on expansions, then continued in slices
 * until its status is no longer Searching; the waypoints are collected only after Found. Most
 * tests go through one helper that does this loop, and a second helper checks that the straight
 * legs between waypoints stay on open ground.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "platform/enemy/NavGrid.h"
#include "platform/enemy/PathFinder.h"

namespace horde::test {
namespace {

/// 30 × 30 cells of 1 m with a wall across the middle (z = 15) from x = 0 to 24: the way from the
/// south to the north side leads round its east end.
NavGrid WalledGround() {
    // The box is inset by 0.1 m from the cell borders, so it lies within row 15 and columns 0 to
    // 24. Columns 25 to 29 stay open, a gap 5 m wide.
    NavGrid grid({0, 0, 0}, 30, 30, 1.0f, 0.0f);
    grid.BlockBox({0.0f, 0, 15.1f}, {24.9f, 2, 15.9f});
    return grid;
}

std::vector<glm::vec3> Search(const NavGrid& grid, glm::vec3 from, glm::vec3 to, int budgetPerStep,
                              PathFinder::Status& status, int& steps) {
    PathFinder finder;
    finder.Begin(grid, grid.IndexOf(from), grid.IndexOf(to), grid.CellCount());
    steps = 0;
    while (finder.GetStatus() == PathFinder::Status::Searching) {
        EXPECT_LE(finder.Continue(budgetPerStep), budgetPerStep);
        ++steps;
    }
    status = finder.GetStatus();
    std::vector<glm::vec3> path;
    // On any other outcome the path stays empty, which the walled-in test relies on.
    if (status == PathFinder::Status::Found) {
        finder.CollectPath(from, to, path);
    }
    return path;
}

void ExpectWalkable(const NavGrid& grid, glm::vec3 from, const std::vector<glm::vec3>& path) {
    // The first leg runs from the start itself to the first waypoint, so a bad first turn is
    // caught too.
    glm::vec3 at = from;
    for (glm::vec3 next : path) {
        EXPECT_TRUE(grid.IsLineWalkable(at, next))
            << "(" << at.x << ", " << at.z << ") to (" << next.x << ", " << next.z << ")";
        at = next;
    }
}

TEST(PathFinderTest, TheWayLeadsRoundTheWallAndEndsAtTheGoal) {
    const NavGrid grid = WalledGround();
    const glm::vec3 from(5.2f, 0, 5.7f);
    const glm::vec3 to(5.5f, 0, 25.3f);
    PathFinder::Status status{};
    int steps = 0;
    const std::vector<glm::vec3> path = Search(grid, from, to, 1'000'000, status, steps);
    ASSERT_EQ(status, PathFinder::Status::Found);
    ASSERT_FALSE(path.empty());
    // Exact equality: the way ends at the point asked for, z = 25.3, not at its cell's centre, z =
    // 25.5.
    EXPECT_EQ(path.back(), to);
    ExpectWalkable(grid, from, path);
    EXPECT_LE(path.size(), 4u) << "straightened to a few turns";
    float length = 0.0f;
    glm::vec3 at = from;
    for (glm::vec3 next : path) {
        length += glm::distance(at, next);
        at = next;
    }
    // Round the wall's end the legs are about 21.9 m to (25, 15), 1 m past the wall and 21.6 m to
    // the goal, 44.5 m in all.
    EXPECT_LT(length, 46.0f) << "close to the shortest way round (about 44 m)";
}

TEST(PathFinderTest, ASearchSplitIntoSmallBudgetsFindsTheSameWay) {
    const NavGrid grid = WalledGround();
    const glm::vec3 from(5.5f, 0, 5.5f);
    const glm::vec3 to(5.5f, 0, 25.5f);
    PathFinder::Status whole{};
    PathFinder::Status split{};
    int wholeSteps = 0;
    int splitSteps = 0;
    const auto inOneGo = Search(grid, from, to, 1'000'000, whole, wholeSteps);
    const auto inPieces = Search(grid, from, to, 7, split, splitSteps);
    EXPECT_EQ(whole, PathFinder::Status::Found);
    EXPECT_EQ(split, PathFinder::Status::Found);
    EXPECT_EQ(inOneGo, inPieces);
    EXPECT_GT(splitSteps, 10) << "it did spread over many calls";
}

TEST(PathFinderTest, AGoalWalledInIsNotFound) {
    NavGrid grid({0, 0, 0}, 20, 20, 1.0f, 0.0f);
    // The four boxes form a closed ring of cells along rows and columns 8 and 12; the goal's cell
    // (10, 10) lies in the 3 × 3 cells inside.
    grid.BlockBox({8.1f, 0, 8.1f}, {12.9f, 2, 8.9f});
    grid.BlockBox({8.1f, 0, 12.1f}, {12.9f, 2, 12.9f});
    grid.BlockBox({8.1f, 0, 8.1f}, {8.9f, 2, 12.9f});
    grid.BlockBox({12.1f, 0, 8.1f}, {12.9f, 2, 12.9f});
    PathFinder::Status status{};
    int steps = 0;
    EXPECT_TRUE(Search(grid, {2.5f, 0, 2.5f}, {10.5f, 0, 10.5f}, 50, status, steps).empty());
    EXPECT_EQ(status, PathFinder::Status::NoPath);
}

TEST(PathFinderTest, ADiagonalStepNeverCutsABlockedCorner) {
    // Two blocked cells touching at a corner: the diagonal between them is closed.
    NavGrid grid({0, 0, 0}, 6, 6, 1.0f, 0.0f);
    grid.SetBlocked(grid.IndexOf(3, 2), true);
    grid.SetBlocked(grid.IndexOf(2, 3), true);
    PathFinder finder;
    finder.Begin(grid, grid.IndexOf(2, 2), grid.IndexOf(3, 3), grid.CellCount());
    while (finder.GetStatus() == PathFinder::Status::Searching) {
        finder.Continue(100);
    }
    ASSERT_EQ(finder.GetStatus(), PathFinder::Status::Found);
    std::vector<glm::vec3> path;
    finder.CollectPath(grid.CenterOf(grid.IndexOf(2, 2)), grid.CenterOf(grid.IndexOf(3, 3)), path);
    EXPECT_GT(path.size(), 1u) << "not straight across the corner";
    ExpectWalkable(grid, grid.CenterOf(grid.IndexOf(2, 2)), path);
}

TEST(PathFinderTest, AnExpansionLimitEndsAHopelessSearch) {
    const NavGrid grid({0, 0, 0}, 50, 50, 1.0f, 0.0f);
    PathFinder finder;
    // The goal is 49 cells away even by diagonal steps, so 10 expansions cannot reach it. The
    // budget of 1000 below is larger, which leaves the limit given here to end the search.
    finder.Begin(grid, grid.IndexOf(0, 0), grid.IndexOf(49, 49), 10);
    finder.Continue(1000);
    EXPECT_EQ(finder.GetStatus(), PathFinder::Status::NoPath);
}

}  // namespace
}  // namespace horde::test
