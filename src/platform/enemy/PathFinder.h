#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace horde {

class NavGrid;

/// A* over a NavGrid's walkable cells (eight neighbours, no cutting of blocked corners), that can be
/// paused and resumed: each Continue expands at most a budget of cells, so a long search spreads over
/// frames. One search runs at a time; its scratch memory is reused from one search to the next.
class PathFinder {
public:
    enum class Status { Idle, Searching, Found, NoPath };

    /// Makes room for searches of grids of up to `cellCount` cells now, rather than at the first search.
    void Prepare(int cellCount);
    /// Starts a search from cell `start` to cell `goal`, both walkable. A search that would expand
    /// more than `maxExpansions` cells ends with NoPath. The grid must stay alive until it ends.
    void Begin(const NavGrid& grid, int start, int goal, int maxExpansions);
    /// Expands up to `budget` cells and returns how many it expanded.
    int Continue(int budget);
    Status GetStatus() const { return status; }

    /// After Found: the way from `from` to `to` as a list of points to walk to (without `from`),
    /// through the centres of the cells found, straightened where the grid allows.
    void CollectPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& out) const;

    /// Drops every point the walker can skip because the line to a later one is walkable.
    static void Straighten(const NavGrid& grid, glm::vec3 from, std::vector<glm::vec3>& points);

private:
    struct OpenEntry {
        float priority;
        int cell;
        bool operator>(const OpenEntry& other) const { return priority > other.priority; }
    };

    /// Of the cell in column `x`, row `z`.
    float Heuristic(int x, int z) const;
    /// Offers the way through `cell` to `neighbour`, which lies in column `x`, row `z`.
    void Relax(int cell, int neighbour, int x, int z, float stepCost);
    void Expand(int cell);

    const NavGrid* grid = nullptr;
    Status status = Status::Idle;
    int goal = -1;
    int goalX = 0;  ///< the goal's column and row, which every heuristic compares with
    int goalZ = 0;
    int expansionsLeft = 0;
    std::uint32_t searchId = 0;
    std::vector<float> cost;
    std::vector<int> parent;
    std::vector<std::uint32_t> reached;  ///< searchId when the cell got a cost in this search
    std::vector<std::uint32_t> closed;   ///< searchId when the cell was expanded in this search
    std::vector<OpenEntry> open;         ///< a min-heap by priority; stale entries are skipped
};

}  // namespace horde
