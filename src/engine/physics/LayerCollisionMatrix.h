#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/PhysicsQuery.h"

namespace horde {

/// Which pairs of layers collide and meet in trigger volumes: 32 × 32, symmetric, all on by default.
class LayerCollisionMatrix {
public:
    static constexpr int layerCount = 32;

    LayerCollisionMatrix();

    /// Layers outside 0 to 31 are refused with a log line.
    void Set(int layerA, int layerB, bool collide);
    /// False for a layer outside 0 to 31.
    bool Collides(int layerA, int layerB) const;
    /// The layers that `layer` collides with.
    LayerMask MaskOf(int layer) const;

private:
    std::array<LayerMask, layerCount> rows;
};

}  // namespace horde
