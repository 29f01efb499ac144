#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

// The kinds a scene file names for what is drawn and how it is lit.

namespace horde {

/// The primitive meshes a MeshRenderer can show, each of unit size about its object's origin (the
/// plane is 10 × 10 and faces up, the quad 1 × 1 and faces -Z, towards a camera looking along +Z).
enum class MeshKind { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// The names scene files use, in the enum's order.
template <>
struct EnumNames<MeshKind> {
    static constexpr std::array<std::string_view, 6> names{"Cube",     "Sphere", "Capsule",
                                                           "Cylinder", "Plane",  "Quad"};
};

/// Directional light shines along its object's forward axis from infinitely far; a point light
/// shines in all directions up to its range; a spot light in a cone along forward.
enum class LightType { Directional, Point, Spot };

/// The names scene files use, in the enum's order.
template <>
struct EnumNames<LightType> {
    static constexpr std::array<std::string_view, 3> names{"Directional", "Point", "Spot"};
};

}  // namespace horde
