#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace horde {

/// A walkability grid over a flat level area, in the XZ plane: square cells of `cellSize` metres,
/// each walkable or blocked. A cell is blocked when any part of it is within the agents' clearance of
/// an obstacle, so an agent's centre may stand anywhere on a walkable cell and walk any straight line
/// of walkable cells without coming closer to an obstacle than that.
/// Cells are addressed by index (z × width + x); -1 stands for "outside the grid".
class NavGrid {
public:
    /// `minCorner` is the corner of cell 0; its y is the floor height agents walk at.
    NavGrid(glm::vec3 minCorner, int width, int depth, float cellSize, float clearance);

    int Width() const { return width; }
    int Depth() const { return depth; }
    int CellCount() const { return width * depth; }
    float CellSize() const { return cellSize; }
    float Clearance() const { return clearance; }
    glm::vec3 MinCorner() const { return minCorner; }
    glm::vec3 MaxCorner() const;

    /// The cell under a world position, or -1 when it is outside the grid.
    int IndexOf(glm::vec3 position) const;
    int IndexOf(int x, int z) const;
    int XOf(int index) const { return index % width; }
    int ZOf(int index) const { return index / width; }
    /// The centre of a cell, at floor height.
    glm::vec3 CenterOf(int index) const;

    bool IsWalkable(int index) const { return index >= 0 && blocked[index] == 0; }
    bool IsWalkable(glm::vec3 position) const { return IsWalkable(IndexOf(position)); }
    void SetBlocked(int index, bool value) { blocked[index] = value ? 1 : 0; }
    /// Blocks every cell that overlaps the box (XZ only) grown by the clearance.
    void BlockBox(glm::vec3 boxMin, glm::vec3 boxMax);

    /// Whether every cell the straight segment crosses is walkable (both ends included).
    bool IsLineWalkable(glm::vec3 from, glm::vec3 to) const;
    /// Whether the cells between the ends are walkable, whatever the ends stand on: an obstacle's
    /// margin around a body standing by a wall does not hide it.
    bool IsSightClear(glm::vec3 from, glm::vec3 to) const;
    /// The walkable cell nearest to `index` within `maxRings` rings around it, or -1.
    int NearestWalkable(int index, int maxRings) const;

private:
    bool IsTraversable(glm::vec3 from, glm::vec3 to, bool endsMustBeWalkable) const;

    glm::vec3 minCorner;
    int width;
    int depth;
    float cellSize;
    float clearance;
    std::vector<std::uint8_t> blocked;
};

}  // namespace horde
