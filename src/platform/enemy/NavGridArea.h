#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace horde {

class NavGrid;
class Reflector;

/// The ground enemy agents walk on in one level: a flat rectangle `size` metres wide (x) and deep
/// (z), centred on its object, at the object's height. While active, its grid serves every agent
/// standing on it; agents elsewhere walk straight at their goals.
///
/// Designer notes: place one on each level's floor, large enough for the whole play area. Cells of
/// `cellSize` metres are blocked where an obstacle stands within `clearance` of their centre.
class NavGridArea final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnEnable() override;
    void OnDisable() override;

    /// The grid while the area is active, else null. Code may block cells of it.
    std::shared_ptr<NavGrid> Grid() const { return grid; }

    glm::vec2 size{100.0f, 100.0f};  ///< metres along x and z
    float cellSize = 0.5f;           ///< metres
    float clearance = 0.4f;          ///< metres kept between an agent's centre and obstacles

    /// Grids larger than this many cells are refused: a typo in a size must not eat the memory.
    static constexpr long long maximumCells = 4'000'000;

private:
    std::shared_ptr<NavGrid> grid;
};

}  // namespace horde
