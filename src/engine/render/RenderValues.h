#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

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

}  // namespace horde
