#pragma once

// Private to engine/physics.

#include <optional>

#include "engine/physics/VolumeOverlap.h"

namespace horde {

/// How far apart Bullet's GJK finds two volumes (EPA's depth, negated, when they overlap), or nothing
/// when it cannot tell. Boxes are given no margin, so that the shapes are the ones VolumesOverlap
/// tests. About 20 times the cost of the exact tests: the reference they are checked and benchmarked
/// against, not a path the engine takes.
std::optional<float> GjkSeparation(const PlacedVolume& a, const PlacedVolume& b);

}  // namespace horde
