/*
 * Keeps one mask of partner layers per layer and stores each pair in both rows, so a lookup needs
 * one row whichever layer comes first.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include "engine/log/Log.h"

namespace horde {

namespace {
bool IsLayer(int layer) {
    return layer >= 0 && layer < LayerCollisionMatrix::layerCount;
}
}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() {
    rows.fill(allLayers);
}

void LayerCollisionMatrix::Set(int layerA, int layerB, bool collide) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        Log::Error("layer collision ({}, {}) refused: layers run from 0 to 31", layerA, layerB);
        return;
    }
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    // Both rows change together to stay symmetric: Set(3, 5, false) clears layer 5 in row 3 and
    // layer 3 in row 5.
    if (collide) {
        rows[a] |= LayerBit(layerB);
        rows[b] |= LayerBit(layerA);
    } else {
        rows[a] &= ~LayerBit(layerB);
        rows[b] &= ~LayerBit(layerA);
    }
}

bool LayerCollisionMatrix::Collides(int layerA, int layerB) const {
    return IsLayer(layerA) && (MaskOf(layerA) & LayerBit(layerB)) != 0;
}

LayerMask LayerCollisionMatrix::MaskOf(int layer) const {
    // A layer out of range gets an empty mask instead of indexing outside the rows.
    return IsLayer(layer) ? rows[static_cast<std::size_t>(layer)] : LayerMask{0};
}

}  // namespace horde
