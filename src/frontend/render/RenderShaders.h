#pragma once

namespace horde {

/// GLSL 3.30 sources of the scene's two programs: lit, instanced meshes, and unlit coloured triangles
/// (lines and particles). Both fade into the fog with distance.
struct RenderShaders {
    static constexpr int maxDirectionalLights = 4;
    static constexpr int maxPointLights = 8;

    static const char* const litVertex;
    static const char* const litFragment;
    static const char* const unlitVertex;
    static const char* const unlitFragment;
};

}  // namespace horde
