#include "platform/enemy/PathFinder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/enemy/NavGrid.h"

namespace horde {

namespace {
constexpr float diagonalCost = 1.41421356f;
// Slightly favouring cells near the goal breaks the many ties of open ground, so a search on an
// empty grid expands little more than the cells of its path.
constexpr float heuristicWeight = 1.001f;
}  // namespace

void PathFinder::Prepare(int cellCount) {
    // Room for the largest grid seen: a smaller one uses part of it, since the stamps of earlier
    // searches never match a new one.
    const auto cells = static_cast<std::size_t>(cellCount);
    if (cost.size() < cells) {
        cost.assign(cells, 0.0f);
        parent.assign(cells, -1);
        reached.assign(cells, 0);
        closed.assign(cells, 0);
        open.reserve(cells);  // a search seldom holds more, so later ones allocate nothing
        searchId = 0;
    }
}

void PathFinder::Begin(const NavGrid& searched, int start, int target, int maxExpansions) {
    grid = &searched;
    goal = target;
    goalX = searched.XOf(target);
    goalZ = searched.ZOf(target);
    expansionsLeft = maxExpansions;
    Prepare(searched.CellCount());
    if (++searchId == 0) {  // the stamps wrapped: forget every old search
        std::fill(reached.begin(), reached.end(), 0);
        std::fill(closed.begin(), closed.end(), 0);
        searchId = 1;
    }
    open.clear();
    cost[start] = 0.0f;
    parent[start] = -1;
    reached[start] = searchId;
    open.push_back({Heuristic(searched.XOf(start), searched.ZOf(start)), start});
    status = Status::Searching;
}

int PathFinder::Continue(int budget) {
    int expanded = 0;
    while (status == Status::Searching && expanded < budget) {
        if (open.empty() || expansionsLeft <= 0) {
            status = Status::NoPath;
            break;
        }
        std::pop_heap(open.begin(), open.end(), std::greater<>());
        const int cell = open.back().cell;
        open.pop_back();
        if (closed[cell] == searchId) {
            continue;  // a stale entry of a cell reached again more cheaply
        }
        if (cell == goal) {
            status = Status::Found;
            break;
        }
        closed[cell] = searchId;
        Expand(cell);
        ++expanded;
        --expansionsLeft;
    }
    return expanded;
}

float PathFinder::Heuristic(int x, int z) const {
    const float dx = static_cast<float>(std::abs(x - goalX));
    const float dz = static_cast<float>(std::abs(z - goalZ));
    return heuristicWeight * (dx + dz + (diagonalCost - 2.0f) * std::min(dx, dz));
}

void PathFinder::Relax(int cell, int neighbour, int x, int z, float stepCost) {
    if (closed[neighbour] == searchId) {
        return;
    }
    const float candidate = cost[cell] + stepCost;
    if (reached[neighbour] == searchId && cost[neighbour] <= candidate) {
        return;
    }
    reached[neighbour] = searchId;
    cost[neighbour] = candidate;
    parent[neighbour] = cell;
    open.push_back({candidate + Heuristic(x, z), neighbour});
    std::push_heap(open.begin(), open.end(), std::greater<>());
}

void PathFinder::Expand(int cell) {
    const int x = grid->XOf(cell);
    const int z = grid->ZOf(cell);
    const int east = grid->IndexOf(x + 1, z);
    const int west = grid->IndexOf(x - 1, z);
    const int north = grid->IndexOf(x, z + 1);
    const int south = grid->IndexOf(x, z - 1);
    const bool eastOpen = grid->IsWalkable(east);
    const bool westOpen = grid->IsWalkable(west);
    const bool northOpen = grid->IsWalkable(north);
    const bool southOpen = grid->IsWalkable(south);
    if (eastOpen) {
        Relax(cell, east, x + 1, z, 1.0f);
    }
    if (westOpen) {
        Relax(cell, west, x - 1, z, 1.0f);
    }
    if (northOpen) {
        Relax(cell, north, x, z + 1, 1.0f);
    }
    if (southOpen) {
        Relax(cell, south, x, z - 1, 1.0f);
    }
    // A diagonal step needs both cells beside it free, or it would clip the corner between them.
    const auto diagonal = [&](bool sideA, bool sideB, int dx, int dz) {
        const int corner = grid->IndexOf(x + dx, z + dz);
        if (sideA && sideB && grid->IsWalkable(corner)) {
            Relax(cell, corner, x + dx, z + dz, diagonalCost);
        }
    };
    diagonal(eastOpen, northOpen, 1, 1);
    diagonal(eastOpen, southOpen, 1, -1);
    diagonal(westOpen, northOpen, -1, 1);
    diagonal(westOpen, southOpen, -1, -1);
}

void PathFinder::CollectPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& out) const {
    out.clear();
    for (int cell = parent[goal]; cell >= 0 && parent[cell] >= 0; cell = parent[cell]) {
        out.push_back(grid->CenterOf(cell));
    }
    std::reverse(out.begin(), out.end());
    out.push_back(to);
    Straighten(*grid, from, out);
}

void PathFinder::Straighten(const NavGrid& walkable, glm::vec3 from, std::vector<glm::vec3>& points) {
    if (points.size() < 2) {
        return;
    }
    std::size_t kept = 0;
    glm::vec3 anchor = from;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (!walkable.IsLineWalkable(anchor, points[i])) {
            anchor = points[i - 1];
            points[kept++] = anchor;
        }
    }
    points[kept++] = points.back();
    points.resize(kept);
}

}  // namespace horde
