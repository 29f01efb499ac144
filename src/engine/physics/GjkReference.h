#pragma once

// Private to engine/physics.

#include <memory>
#include <optional>

#include "engine/physics/VolumeOverlap.h"

namespace horde {

/// Bullet's GJK (and EPA) on two volumes: the slow reference the exact overlap tests are checked and
/// benchmarked against, not a path the engine takes. Boxes are given no margin, so that the shapes
/// are the ones VolumesOverlap tests.
class GjkReference {
public:
    GjkReference(const PlacedVolume& a, const PlacedVolume& b);
    ~GjkReference();
    GjkReference(GjkReference&&) noexcept;
    GjkReference& operator=(GjkReference&&) noexcept;

    /// How far apart GJK finds them (EPA's depth, negated, when they overlap), or nothing when it
    /// cannot tell; GJK run from several starting directions.
    std::optional<float> Separation() const;
    /// Whether one GJK run, from the centres' offset, finds them within their margins or its cores
    /// overlapping: an overlap test as the engine did it by GJK, for its cost.
    bool OverlapsAtFirstTry() const;

private:
    struct Shapes;
    std::unique_ptr<Shapes> shapes;
};

}  // namespace horde
