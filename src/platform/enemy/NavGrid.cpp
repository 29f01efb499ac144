/*
 * Keeps one byte per square cell of a flat rectangle and answers three kinds of question: which
 * cell holds a position, whether a straight segment meets blocked cells, and which walkable cell
 * is close to a blocked one. Positions turn into cell indices through IndexOf, and its -1 makes
 * the line queries answer false. BlockBox grows an obstacle by the clearance as it marks cells, so
 * the queries can treat an agent as a point. Both line queries share one cell walk and differ only
 * in how they treat the end cells.
 */
#include "platform/enemy/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace horde {

// Members are initialised in declaration order, so `blocked` is sized from the clamped width and
// depth and holds at least one cell. The cell size is taken as given and must be above zero,
// because IndexOf and BlockBox divide by it.
NavGrid::NavGrid(glm::vec3 corner, int cellsWide, int cellsDeep, float size, float agentClearance)
    : minCorner(corner),
      width(std::max(1, cellsWide)),
      depth(std::max(1, cellsDeep)),
      cellSize(size),
      clearance(agentClearance),
      blocked(static_cast<std::size_t>(width) * static_cast<std::size_t>(depth), 0) {}

glm::vec3 NavGrid::MaxCorner() const {
    return minCorner +
           glm::vec3(static_cast<float>(width) * cellSize, 0.0f, static_cast<float>(depth) * cellSize);
}

int NavGrid::IndexOf(glm::vec3 position) const {
    const float fx = (position.x - minCorner.x) / cellSize;
    const float fz = (position.z - minCorner.z) / cellSize;
    // Compare as floats first: a far or non-finite position must not overflow the int conversion. Within
    // the grid the cell numbers are not negative, so truncating them is flooring them.
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(width) && fz < static_cast<float>(depth))) {
        return -1;
    }
    // With width 10 and cells of 0.5, a point 1.2 along x and 0.7 along z from the corner gives fx
    // 2.4 and fz 1.4, so the index is 1 * 10 + 2 = 12.
    return static_cast<int>(fz) * width + static_cast<int>(fx);
}

int NavGrid::IndexOf(int x, int z) const {
    // Both axes need their own check: x == width would otherwise yield the first cell of the next
    // row.
    if (x < 0 || z < 0 || x >= width || z >= depth) {
        return -1;
    }
    return z * width + x;
}

glm::vec3 NavGrid::CenterOf(int index) const {
    return {minCorner.x + (static_cast<float>(XOf(index)) + 0.5f) * cellSize, minCorner.y,
            minCorner.z + (static_cast<float>(ZOf(index)) + 0.5f) * cellSize};
}

void NavGrid::BlockBox(glm::vec3 boxMin, glm::vec3 boxMax) {
    const float lowX = std::min(boxMin.x, boxMax.x) - clearance;
    const float highX = std::max(boxMin.x, boxMax.x) + clearance;
    const float lowZ = std::min(boxMin.z, boxMax.z) - clearance;
    const float highZ = std::max(boxMin.z, boxMax.z) + clearance;
    // Cells whose square overlaps [low, high]: corner + i * size < high and corner + (i + 1) * size > low.
    const auto firstCell = [this](float low, float corner) {
        return std::max(0, static_cast<int>(std::floor((low - corner) / cellSize)));
    };
    const auto lastCell = [this](float high, float corner, int count) {
        return std::min(count - 1, static_cast<int>(std::ceil((high - corner) / cellSize)) - 1);
    };
    // Edges that only touch do not count. With the corner at 0 and cells of 0.5, a grown range of
    // 1.0 to 1.5 gives first cell 2 and last cell 3 - 1 = 2. A box beside the grid gives a last
    // cell below the first, so the loops do nothing.
    const int x0 = firstCell(lowX, minCorner.x);
    const int x1 = lastCell(highX, minCorner.x, width);
    const int z0 = firstCell(lowZ, minCorner.z);
    const int z1 = lastCell(highZ, minCorner.z, depth);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            blocked[static_cast<std::size_t>(z * width + x)] = 1;
        }
    }
}

bool NavGrid::IsLineWalkable(glm::vec3 from, glm::vec3 to) const {
    return IsTraversable(from, to, true);
}

bool NavGrid::IsSightClear(glm::vec3 from, glm::vec3 to) const {
    return IsTraversable(from, to, false);
}

bool NavGrid::IsTraversable(glm::vec3 from, glm::vec3 to, bool endsMustBeWalkable) const {
    const int index = IndexOf(from);
    const int last = IndexOf(to);
    if (index < 0 || last < 0) {
        return false;
    }
    if (endsMustBeWalkable && (!IsWalkable(index) || !IsWalkable(last))) {
        return false;
    }
    // Walks the cells the segment crosses, one boundary at a time (Amanatides and Woo).
    int x = XOf(index);
    int z = ZOf(index);
    const int lastX = XOf(last);
    const int lastZ = ZOf(last);
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const int stepX = dx > 0.0f ? 1 : -1;
    const int stepZ = dz > 0.0f ? 1 : -1;
    constexpr float never = std::numeric_limits<float>::infinity();
    const float deltaX = dx != 0.0f ? cellSize / std::abs(dx) : never;
    const float deltaZ = dz != 0.0f ? cellSize / std::abs(dz) : never;
    const float localX = (from.x - minCorner.x) / cellSize - static_cast<float>(x);
    const float localZ = (from.z - minCorner.z) / cellSize - static_cast<float>(z);
    // nextX and nextZ are fractions of the segment, 0 at `from` and 1 at `to`, where it crosses
    // the next boundary on that axis. With cells of 1, going from x 0.25 to 2.25 gives deltaX 0.5
    // and nextX 0.75 * 0.5 = 0.375, which is x = 1. An axis without movement gets infinity.
    float nextX = dx != 0.0f ? (stepX > 0 ? 1.0f - localX : localX) * deltaX : never;
    float nextZ = dz != 0.0f ? (stepZ > 0 ? 1.0f - localZ : localZ) * deltaZ : never;
    const int steps = std::abs(lastX - x) + std::abs(lastZ - z);
    // Every step goes towards the last cell, so the walk stays inside the grid.
    int cell = index;
    for (int i = 0; i < steps; ++i) {
        // Rounding may favour an axis that has already reached its last cell; never step past it.
        const bool moveX = z == lastZ || (x != lastX && nextX < nextZ);
        if (moveX) {
            x += stepX;
            cell += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            cell += stepZ * width;
            nextZ += deltaZ;
        }
        // The start cell is not tested in this loop: a walk has checked it above, and a sight line
        // ignores both end cells.
        if (blocked[static_cast<std::size_t>(cell)] != 0 && (endsMustBeWalkable || cell != last)) {
            return false;
        }
    }
    return true;
}

int NavGrid::NearestWalkable(int index, int maxRings) const {
    if (index < 0 || IsWalkable(index)) {
        return index;
    }
    const int cx = XOf(index);
    const int cz = ZOf(index);
    // The first square ring holding a walkable cell ends the search. Within a ring the smallest
    // squared distance wins, so a straight neighbour (1) beats a diagonal one (2), and on a tie
    // the first one met stays. Positions off the grid become -1, which IsWalkable rejects.
    for (int ring = 1; ring <= maxRings; ++ring) {
        int best = -1;
        int bestDistance = std::numeric_limits<int>::max();
        for (int z = cz - ring; z <= cz + ring; ++z) {
            for (int x = cx - ring; x <= cx + ring; ++x) {
                const bool onRing = std::abs(x - cx) == ring || std::abs(z - cz) == ring;
                const int candidate = IndexOf(x, z);
                const int distance = (x - cx) * (x - cx) + (z - cz) * (z - cz);
                if (onRing && IsWalkable(candidate) && distance < bestDistance) {
                    best = candidate;
                    bestDistance = distance;
                }
            }
        }
        if (best >= 0) {
            return best;
        }
    }
    return -1;
}

}  // namespace horde
