#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/RenderValues.h"

namespace horde {

/// The triangles of a primitive mesh, sized as MeshKind says. Each triangle winds counter-clockwise about
/// its outward normal by the right-hand rule, which the left-handed world shows clockwise on screen.
/// The cube, sphere, cylinder and capsule fill the unit box about the origin (the capsule's caps are
/// a quarter of its height each), the plane is 10 × 10 facing up, the quad 1 × 1 facing -Z.
struct MeshGeometry {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };

    /// Round meshes come in levels of detail: full, low for meshes some pixels across, tiny for specks.
    enum class Detail { Full, Low, Tiny };
    static constexpr std::size_t detailCount = 3;

    static MeshGeometry Make(MeshKind kind, Detail detail = Detail::Full);

    /// Distance from the origin to the farthest vertex, for culling.
    float BoundingRadius() const;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace horde
