/*
 * Builds the vertices and triangle indices of the primitive meshes around the origin. Make picks a
 * tessellation and then a builder: flat shapes are put together from AddQuad, round ones by
 * Revolve, which turns a profile curve about Y, with AddDisc closing the cylinder. The helpers
 * append to a mesh and offset their indices by the vertices already there, so they can be called
 * one after another on the same mesh.
 */
#include "frontend/render/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace horde {

namespace {

/// Steps around (segments) and from pole to pole (rings) of the round meshes.
struct Tessellation {
    int segments;
    int rings;
};

// `rings` must be at least 2: Capsule divides by a value made from rings / 2, which would be zero
// below that.
Tessellation TessellationFor(MeshGeometry::Detail detail) {
    switch (detail) {
        case MeshGeometry::Detail::Full:
            return {16, 8};
        case MeshGeometry::Detail::Low:
            return {6, 3};
        case MeshGeometry::Detail::Tiny:
            return {4, 2};
    }
    return {16, 8};
}

// `right` and `up` are half extents, so the quad spans twice their length. Their cross product
// sets both the normal and the winding, so swapping them or negating one turns the face over. The
// four vertices are not shared with neighbouring faces, which keeps the shading flat.
void AddQuad(MeshGeometry& mesh, glm::vec3 center, glm::vec3 right, glm::vec3 up) {
    const glm::vec3 normal = glm::normalize(glm::cross(right, up));
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        mesh.vertices.push_back({center + right * corner.x + up * corner.y, normal});
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshGeometry Cube() {
    MeshGeometry mesh;
    // Half edges of the unit cube. In each call below, right × up points the same way as the
    // centre, for example x × y = z, so the faces look outward.
    const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
    AddQuad(mesh, z, x, y);
    AddQuad(mesh, -z, -x, y);
    AddQuad(mesh, x, -z, y);
    AddQuad(mesh, -x, z, y);
    AddQuad(mesh, y, x, -z);
    AddQuad(mesh, -y, x, z);
    return mesh;
}

/// A surface of revolution about Y: `profile(t)` gives (radius, height, normal's radial and vertical
/// parts) for t from 0 (bottom) to 1 (top).
template <typename Profile>
MeshGeometry Revolve(int steps, int segments, Profile profile) {
    MeshGeometry mesh;
    for (int ring = 0; ring <= steps; ++ring) {
        const auto [radius, height, normalOut, normalUp] = profile(static_cast<float>(ring) / steps);
        // Runs to `segments` inclusive: the last vertex of a ring lies on the first, so a row
        // holds segments + 1 vertices and the quads need no wrap-around. A full sphere has 9 × 17
        // = 153 vertices.
        for (int segment = 0; segment <= segments; ++segment) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / segments;
            const glm::vec3 around(std::sin(angle), 0.0f, std::cos(angle));
            mesh.vertices.push_back({around * radius + glm::vec3(0, height, 0),
                                     glm::normalize(around * normalOut + glm::vec3(0, normalUp, 0))});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(steps); ++ring) {
        for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
            // `a` and `b` are neighbours on one ring, `c` and `d` the ones above them. At a pole
            // the ring shrinks to a point and one triangle of each quad has no area.
            const std::uint32_t a = ring * row + segment, b = a + 1, c = a + row, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
        }
    }
    return mesh;
}

// Revolve unpacks these by position, so the order of the fields matters.
struct ProfilePoint {
    float radius, height, normalOut, normalUp;
};

// The normal swaps the two scales because a squashed sphere's normal leans towards its flattened
// axis. With radius 0.5 and height scale 0.25, the 45° point has a normal in the ratio 0.25 out to
// 0.5 up, about 63° above the horizontal.
ProfilePoint SpherePoint(float t, float radius, float heightScale, float centre) {
    const float polar = std::numbers::pi_v<float> * (t - 0.5f);  // -90° at the bottom to 90° at the top
    return {radius * std::cos(polar), centre + heightScale * std::sin(polar), std::cos(polar) * heightScale,
            std::sin(polar) * radius};
}

MeshGeometry Sphere(Tessellation steps) {
    return Revolve(steps.rings, steps.segments, [](float t) { return SpherePoint(t, 0.5f, 0.5f, 0.0f); });
}

MeshGeometry Capsule(Tessellation steps) {
    // Two squashed half spheres of height 0.25 on a tube of height 0.5; rings 0..n/2 are the bottom cap.
    const int rings = steps.rings;
    // The extra step is the tube. With 8 rings there are 9 steps and `half` is 4/9: rings 0 to 4
    // form the bottom cap, 5 to 9 the top one. With 3 rings, `half` is 1/4 and one ring falls
    // mid-tube at height 0. The pieces agree where they meet, so rounding at a boundary does no
    // harm.
    return Revolve(rings + 1, steps.segments, [rings](float t) {
        const float half = static_cast<float>(rings / 2) / static_cast<float>(rings + 1);
        if (t <= half) {
            return SpherePoint(0.5f * t / half, 0.5f, 0.25f, -0.25f);
        }
        const float upper = 1.0f - half;
        if (t >= upper) {
            return SpherePoint(0.5f + 0.5f * (t - upper) / half, 0.5f, 0.25f, 0.25f);
        }
        return ProfilePoint{0.5f, -0.25f + 0.5f * (t - half) / (upper - half), 1.0f, 0.0f};
    });
}

// `facing` is 1 or -1, used as the normal's Y and to choose the winding. The rim gets its own
// vertices, since those of the side have normals pointing outward.
void AddDisc(MeshGeometry& mesh, float height, float facing, int segments) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 normal(0, facing, 0);
    mesh.vertices.push_back({glm::vec3(0, height, 0), normal});
    for (int segment = 0; segment <= segments; ++segment) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / segments;
        mesh.vertices.push_back({glm::vec3(0.5f * std::sin(angle), height, 0.5f * std::cos(angle)), normal});
    }
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
        const std::uint32_t a = centre + 1 + segment, b = a + 1;
        if (facing > 0) {
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        }
    }
}

MeshGeometry Cylinder(Tessellation steps) {
    MeshGeometry mesh = Revolve(1, steps.segments, [](float t) {
        return ProfilePoint{0.5f, t - 0.5f, 1.0f, 0.0f};
    });
    AddDisc(mesh, 0.5f, 1.0f, steps.segments);
    AddDisc(mesh, -0.5f, -1.0f, steps.segments);
    return mesh;
}

MeshGeometry Plane() {
    MeshGeometry mesh;
    // Half extents of 5 make 10 × 10, and X × -Z gives the upward normal.
    AddQuad(mesh, glm::vec3(0), glm::vec3(5, 0, 0), glm::vec3(0, 0, -5));
    return mesh;
}

MeshGeometry Quad() {
    MeshGeometry mesh;
    AddQuad(mesh, glm::vec3(0), glm::vec3(-0.5f, 0, 0), glm::vec3(0, 0.5f, 0));
    return mesh;
}

}  // namespace

MeshGeometry MeshGeometry::Make(MeshKind kind, Detail detail) {
    const Tessellation steps = TessellationFor(detail);
    switch (kind) {
        case MeshKind::Cube:
            return Cube();
        case MeshKind::Sphere:
            return Sphere(steps);
        case MeshKind::Capsule:
            return Capsule(steps);
        case MeshKind::Cylinder:
            return Cylinder(steps);
        case MeshKind::Plane:
            return Plane();
        case MeshKind::Quad:
            return Quad();
    }
    return Cube();
}

// Measured from the origin, before any scaling: about 0.866 for the cube, 0 for a mesh without
// vertices.
float MeshGeometry::BoundingRadius() const {
    float farthest = 0.0f;
    for (const Vertex& vertex : vertices) {
        farthest = std::max(farthest, glm::length(vertex.position));
    }
    return farthest;
}

}  // namespace horde
